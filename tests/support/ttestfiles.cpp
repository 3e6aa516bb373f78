#include "ttestfiles.h"

#include <QDir>
#include <algorithm>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace Test_Files {

QByteArray Read_File_Or(const QString &path, const QByteArray &unreadable)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : unreadable;
}

QByteArray Read_File(const QString &path)
{
  return Read_File_Or(path, QByteArray());
}

bool Write_File(const QString &path, const QByteArray &bytes)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

namespace Marked_Missing {
QByteArray Read_File(const QString &path)
{
  return Read_File_Or(path, "<missing>");
}
}

namespace Marked_With_Path {
QByteArray Read_File(const QString &path)
{
  return Read_File_Or(path, "<cannot read " + path.toUtf8() + '>');
}
}

namespace Latin1_Text {
QString Read_File(const QString &path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return QString();
  return QString::fromLatin1(file.readAll());
}
}

namespace Checked {
void Write_File(const QString &path, const QByteArray &bytes)
{
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), qint64(bytes.size()));
}
}

namespace With_Folders {
bool Write_File(const QString &path, const QByteArray &bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  return Test_Files::Write_File(path, bytes);
}
}

QStringList Files_Under(const QString &folder)
{
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext())
    files.append(QDir(folder).relativeFilePath(it.next()));
  files.sort();
  return files;
}

QStringList Files_Without_Bases(const QString &folder)
{
  QStringList files = Files_Under(folder);
  files.erase(std::remove_if(files.begin(), files.end(),
                             [](const QString &file) { return file.startsWith(".formwright/"); }),
              files.end());
  return files;
}

void Make_Presets(const QString &folder, const QStringList &presets)
{
  for (const QString &preset : presets) {
    const int equals = preset.indexOf('=');
    const QString path = folder + '/' + (equals < 0 ? preset : preset.left(equals));
    if (equals < 0) {
      QVERIFY(QDir().mkpath(path));
      continue;
    }
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(preset.mid(equals + 1).replace("\\n", "\n").toUtf8());
  }
}

} // namespace Test_Files
