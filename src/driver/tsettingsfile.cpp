#include "driver/tsettingsfile.h"

#include "core/tregularfile.h"
#include "core/tsavefile.h"

#include <QFileInfo>
#include <QSettings>
#include <QVariant>

namespace {

bool Is_Table_Key(const QString &name)
{
  for (const TSettingsKey &key : Settings_Keys)
    if (name == QLatin1String(key.name))
      return true;
  return false;
}

// Names that stand in the file as they are.
bool Is_Plain_Key(const QString &name)
{
  if (name.isEmpty())
    return false;
  for (QChar c : name)
    if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != '_' && c != '-' && c != '.')
      return false;
  return true;
}

bool Is_Hex_Digit(QChar c)
{
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A value as the INI reader of QSettings reads it back: in double quotes
// (so that commas, semicolons, equal signs and outer blanks stay part of
// it), with '"' and '\' escaped, and every character outside printable
// ASCII as a \x escape of its UTF-16 unit. A hex digit right after such an
// escape would extend it, so it is escaped too. A leading "@" is doubled,
// as the reader takes "@..." for a typed value.
QByteArray Ini_Value(const QVariant &value)
{
  if (value.type() == QVariant::Bool)
    return value.toBool() ? "true" : "false";
  if (value.type() == QVariant::Int)
    return QByteArray::number(value.toInt());
  QString text = value.toString();
  if (text.startsWith('@'))
    text.prepend('@');
  QByteArray out = "\"";
  bool after_escape = false;
  for (QChar c : qAsConst(text)) {
    const ushort unit = c.unicode();
    if (unit < 0x20 || unit >= 0x7f || (after_escape && Is_Hex_Digit(c))) {
      out += "\\x" + QByteArray::number(unit, 16);
      after_escape = true;
      continue;
    }
    if (c == '"' || c == '\\')
      out += '\\';
    out += char(unit);
    after_escape = false;
  }
  return out + '"';
}

QByteArray Ini_Line(const QString &name, const QVariant &value)
{
  return name.toLatin1() + '=' + Ini_Value(value) + '\n';
}

// A first start leaves every field of the dialog's first thirteen in the
// file. Any other key stays out of a file that lacks it until it holds
// something else than its default.
bool Is_Written(const TSettingsKey &key, const QSettings &settings, const TRunSettings &values)
{
  return (key.In_Dialog() && key.saved_on_every_close) || settings.contains(key.name) ||
         key.Value(values) != key.Default_Value();
}

} // namespace

namespace TSettingsFile {

QString Open_Path(QDir *folder)
{
  QDir directory(QDir::homePath());
  if (!directory.exists(".Formwright"))
    directory.mkdir(".Formwright");
  // Never the home folder in its place: settings saved there would be
  // lost once the folder can be made. A path in a folder that cannot be
  // used can be neither read nor written, which Problem() reports.
  directory.setPath(directory.absoluteFilePath(".Formwright"));
  if (folder != nullptr)
    *folder = directory;
  const QString path = directory.absolutePath() + "/Settings.ini";
  // QSettings reads its file as it is made: a FIFO would hang it.
  return TRegularFile::Is_Special(path) ? QString() : path;
}

QString Problem()
{
  const QString folder = QDir(QDir::homePath()).absoluteFilePath(".Formwright");
  if (!QFileInfo(folder).isDir())
    return QString("Cannot use settings folder: %1").arg(folder);
  const QString path = folder + "/Settings.ini";
  if (TRegularFile::Is_Special(path))
    return QString("Settings file is not a regular file: %1").arg(path);
  return QString();
}

TRunSettings Load(QSettings &settings)
{
  TRunSettings values;
  for (const TSettingsKey &key : Settings_Keys)
    key.Set_Value(values, settings.value(key.name, key.Default_Value()));
  return values;
}

bool Save(QSettings &settings, const TRunSettings &values, QString *error)
{
  // Opened on no file: what stood in its place was said when it was opened.
  if (settings.fileName().isEmpty()) {
    if (error != nullptr)
      *error = Problem().isEmpty() ? QString("Cannot write settings file") : Problem();
    return false;
  }
  QByteArray text = "[General]\n";
  for (const TSettingsKey &key : Settings_Keys)
    if (Is_Written(key, settings, values))
      text += Ini_Line(key.name, key.Value(values));
  // Keys of the file that this table does not know stay as they were read.
  for (const QString &name : settings.childKeys())
    if (!Is_Table_Key(name) && Is_Plain_Key(name) && settings.value(name).type() == QVariant::String)
      text += Ini_Line(name, settings.value(name));
  // QSettings would write through the commit that reports success when
  // the disk is full; the checked save keeps the previous file instead.
  QString reason;
  if (!TSaveFile::Write_File(settings.fileName(), text, &reason, true)) {
    if (error != nullptr)
      *error = QString("Cannot write settings file: %1 (%2)").arg(settings.fileName(), reason);
    return false;
  }
  // Nothing is pending in the settings object, so this only reads the file
  // back, and the object shows what the file now holds.
  settings.sync();
  return true;
}

}
