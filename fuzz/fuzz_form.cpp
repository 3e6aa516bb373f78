// The fuzz target: arbitrary bytes are read as a form by the translator and,
// when the translation succeeds, written out by the four writers into a
// scratch project. Besides the sanitizers it checks two promises of its own:
// nothing is ever written outside the project folder, and no text of the
// form ends up as code of its own in a generated statement.

#include "emit/temitter.h"
#include "run/tlogsink.h"
#include "run/trunsettings.h"
#include "ui/tformresult.h"
#include "ui/tformtranslator.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// root/form.ui is the input; root/a/b/project the project folder, so that a
// path that climbs out of the project lands in a folder we can watch.
struct TScratch
{
  QTemporaryDir root;
  QString form_path;
  QString project_path;

  TScratch()
  {
    form_path = root.path() + "/form.ui";
    project_path = root.path() + "/a/b/project";
  }
};

TScratch &Scratch()
{
  static TScratch scratch;
  return scratch;
}

void Expect_Only(const QString &folder, const QStringList &allowed)
{
  const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString &entry : entries) {
    if (!allowed.contains(entry)) {
      fprintf(stderr, "Written outside the project folder: %s/%s\n", qPrintable(folder), qPrintable(entry));
      abort();
    }
  }
}

void Check_Nothing_Outside(const TScratch &scratch)
{
  Expect_Only(scratch.root.path(), {"form.ui", "a"});
  Expect_Only(scratch.root.path() + "/a", {"b"});
  Expect_Only(scratch.root.path() + "/a/b", {"project"});
}

[[noreturn]] void Fail(const char *what, const QString &text)
{
  fprintf(stderr, "%s: %s\n", what, qPrintable(text));
  abort();
}

// The code of a generated text outside its string and character literals,
// read as a compiler in strict ISO mode would (the trigraph of two question
// marks and a slash is a backslash there); null when the text holds a
// comment, an unterminated literal or a backslash that splices no line.
QString Code_Of(const QString &text)
{
  const QString source = QString(text).replace(QLatin1String("?\?/"), QLatin1String("\\"));
  QString code;
  QChar quote;
  for (int i = 0; i < source.size(); ++i) {
    const QChar c = source.at(i);
    if (!quote.isNull()) {
      if (c == '\\')
        ++i;
      else if (c == quote)
        quote = QChar();
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '\\' && i + 1 < source.size() && source.at(i + 1) == '\n') {
      ++i;  // a line splice, as the split of a long literal writes it
    } else if (c == '\\' || (c == '/' && i + 1 < source.size() && (source.at(i + 1) == '/' || source.at(i + 1) == '*'))) {
      return QString();
    } else {
      code += c;
    }
  }
  return quote.isNull() ? code : QString();
}

// A statement is one call or assignment: at most one semicolon, at its
// end, and no braces or preprocessor lines.
void Check_Statement(const QString &statement)
{
  if (statement.isEmpty())
    return;
  const QString code = Code_Of(statement).trimmed();
  if (code.isNull() || code.contains('{') || code.contains('}') || code.contains('#') ||
      code.indexOf(';') != (code.endsWith(';') ? code.size() - 1 : -1) || code.count(';') > 1)
    Fail("Form text became code", statement);
}

// Declarations, signal and slot texts hold no statement of their own.
void Check_Part(const QString &part)
{
  const QString code = Code_Of(part);
  if (code.isNull() || code.contains(';') || code.contains('{') || code.contains('}') || code.contains('#'))
    Fail("Form text became code", part);
}

void Check_Generated(const TFormResult &result)
{
  for (const QStringList *list : {&result.Setup_Statements(), &result.Construction_Statements(),
                                  &result.Connection_Statements()})
    for (const QString &statement : *list)
      Check_Statement(statement);
  for (const TObjectDeclaration &declaration : result.Local_Objects() + result.member_objects)
    Check_Part(declaration.type + " " + declaration.name + declaration.suffix);
  for (const TFunctionSignature &function : result.signal_list + result.slot_list)
    Check_Part(function.name + "(" + function.parameters.join(',') + ")");
  for (const QString &name : result.Source_Classes() + result.Member_Classes())
    Check_Part(name);
}

void Write_All(const TFormResult &result, const QString &project_path)
{
  TRunSettings settings;
  settings.Output_Project_Path = project_path;
  TStringLogSink log;
  TEmitter emitter(settings, result, log);
  emitter.Write_Header();
  emitter.Write_Source();
  emitter.Write_Main(false);
  emitter.Write_Resource(false);
}

// Qt's warnings (an empty header data file name, ...) would only slow the
// run down; the sanitizers and the checks above report what matters.
void Quiet_Messages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
  qInstallMessageHandler(Quiet_Messages);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  TScratch &scratch = Scratch();
  {
    QFile form(scratch.form_path);
    if (!form.open(QIODevice::WriteOnly | QIODevice::Truncate))
      abort();
    form.write(reinterpret_cast<const char *>(data), qint64(size));
  }
  QDir().mkpath(scratch.project_path);

  TFormResult result;
  TFormTranslator translator(result);
  if (translator.Translate_Form(scratch.form_path)) {
    Check_Generated(result);
    Write_All(result, scratch.project_path);
  }

  Check_Nothing_Outside(scratch);
  QDir(scratch.project_path).removeRecursively();
  return 0;
}
