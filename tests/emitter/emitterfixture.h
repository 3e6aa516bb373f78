#ifndef FORMWRIGHT_EMITTERFIXTURE_H
#define FORMWRIGHT_EMITTERFIXTURE_H

// Helpers of the emitter tests: a small case format that fills the settings
// and a translation result by hand, the writer dispatch by name, and a line
// diff for golden-file failures.
//
// A case file holds one directive per line ('#' starts a comment). Values
// take the escapes \t (tab), \s (space) and \\ (backslash); any other
// backslash stays as written. Fields of one directive are split at '|'.
//   prefix, object_prefix, column, tab, translate (0 or 1), complete (0 or 1), header_data,
//   source_path, resource_path        settings (header_data relative to the case)
//   write header source main resource  the writers to run, in order
//   form, base                         form name and base class
//   member T|name   local T|name       pointer declarations
//   value T|name|suffix                a local value object (pointer flag 0)
//   source C   memberclass C           class set entries
//   signal name|param...   slot name|param...
//   setup S   construct S   connect S  statement lines (empty: blank line)
//   custom C|header|local-or-global|extends

#include "emit/temitter.h"
#include "run/trunsettings.h"
#include "ui/tformresult.h"
#include "ttestfiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace Emitter_Fixture {

inline QString Unescape(const QString &text)
{
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    const QChar next = text.at(i + 1);
    if (next == 't')
      out += '\t';
    else if (next == 's')
      out += ' ';
    else if (next == '\\')
      out += '\\';
    else {
      out += c;
      continue;
    }
    ++i;
  }
  return out;
}

struct TCase
{
  TRunSettings settings;
  QStringList writers;
  QString error;  // a line the loader could not read
};

inline void Apply_Result_Directive(TFormResult &result, const QString &key, const QStringList &fields)
{
  const QString first = fields.value(0);
  if (key == "form") {
    result.form_name = first;
  } else if (key == "base") {
    result.base_class = first;
  } else if (key == "member") {
    result.member_objects.append(TObjectDeclaration{first, fields.value(1), 1, QString()});
  } else if (key == "local") {
    result.Add_Local_Object(TObjectDeclaration{first, fields.value(1), 1, QString()});
  } else if (key == "value") {
    result.Add_Local_Object(TObjectDeclaration{first, fields.value(1), 0, fields.value(2)});
  } else if (key == "source") {
    result.source_classes.insert(first);
  } else if (key == "memberclass") {
    result.member_classes.insert(first);
  } else if (key == "signal" || key == "slot") {
    TFunctionSignature signature{first, fields.mid(1)};
    (key == "signal" ? result.signal_list : result.slot_list).append(signature);
  } else if (key == "setup") {
    result.setup_statements.append(first);
  } else if (key == "construct") {
    result.construction_statements.append(first);
  } else if (key == "connect") {
    result.connection_statements.append(first);
  } else if (key == "custom") {
    TCustomWidget custom;
    custom.class_name = first;
    custom.header = fields.value(1);
    custom.global = fields.value(2) == "global";
    custom.extends = fields.value(3);
    result.custom_widgets.insert(first, custom);
  }
}

// Reads the case file of a folder into settings and result.
inline TCase Load_Case(const QString &folder, TFormResult &result)
{
  TCase loaded;
  QFile file(folder + "/case.txt");
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    loaded.error = "no case.txt";
    return loaded;
  }
  static const QStringList result_keys = {"form",   "base",   "member", "local",   "value",
                                          "source", "memberclass", "signal", "slot", "setup",
                                          "construct", "connect", "custom"};
  for (const QString &raw : QString::fromUtf8(file.readAll()).split('\n')) {
    if (raw.isEmpty() || raw.startsWith('#'))
      continue;
    const int space = raw.indexOf(' ');
    const QString key = space < 0 ? raw : raw.left(space);
    const QString value = space < 0 ? QString() : raw.mid(space + 1);
    QStringList fields;
    for (const QString &field : value.split('|'))
      fields.append(Unescape(field));
    TRunSettings &s = loaded.settings;
    if (key == "prefix")
      s.Option_Class_Prefix = fields.value(0);
    else if (key == "object_prefix")
      s.Option_Object_Prefix = fields.value(0);
    else if (key == "column")
      s.Option_Right_Column = value.toInt();
    else if (key == "tab")
      s.Option_Tab_Stop = value.toInt();
    else if (key == "translate")
      s.Option_Enable_Translate_Check = value != "0";
    else if (key == "complete")
      s.Option_Complete_Output = value != "0";
    else if (key == "header_data")
      s.Input_Header_Data_File = folder + "/" + value;
    else if (key == "source_path")
      s.Output_Source_Path = fields.value(0);
    else if (key == "resource_path")
      s.Output_Resource_Path = fields.value(0);
    else if (key == "write")
      loaded.writers = value.split(' ', Qt::SkipEmptyParts);
    else if (result_keys.contains(key))
      Apply_Result_Directive(result, key, fields);
    else
      loaded.error = "unknown directive: " + raw;
  }
  return loaded;
}

// Runs one writer by name; main and resource take the keep-existing flag.
inline bool Run_Writer(TEmitter &emitter, const QString &writer, bool keep_existing = false)
{
  if (writer == "header")
    return emitter.Write_Header();
  if (writer == "source")
    return emitter.Write_Source();
  if (writer == "main")
    return emitter.Write_Main(keep_existing);
  if (writer == "resource")
    return emitter.Write_Resource(keep_existing);
  return false;
}

// Tabs shown as "→" so that a wrong alignment is visible in the output.
inline QString Visible(const QString &line)
{
  QString shown = line;
  shown.replace('\t', QChar(0x2192));
  shown.replace('\r', "\\r");
  return shown;
}

// A longest-common-subsequence diff: "-" expected only, "+" actual only.
inline QStringList Line_Diff(const QStringList &expected, const QStringList &actual)
{
  const int n = expected.size(), m = actual.size();
  QVector<QVector<int>> common(n + 1, QVector<int>(m + 1, 0));
  for (int i = n - 1; i >= 0; --i)
    for (int j = m - 1; j >= 0; --j)
      common[i][j] = expected.at(i) == actual.at(j) ? common[i + 1][j + 1] + 1
                                                    : qMax(common[i + 1][j], common[i][j + 1]);
  QStringList out;
  int i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && expected.at(i) == actual.at(j)) {
      ++i, ++j;
    } else if (j < m && (i >= n || common[i][j + 1] >= common[i + 1][j])) {
      out += QString("+%1: %2").arg(j + 1).arg(Visible(actual.at(j)));
      ++j;
    } else {
      out += QString("-%1: %2").arg(i + 1).arg(Visible(expected.at(i)));
      ++i;
    }
  }
  return out;
}

using Test_Files::Read_File;
using Test_Files::With_Folders::Write_File;

} // namespace Emitter_Fixture

#endif
