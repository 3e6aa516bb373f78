#include "emit/tmergebase.h"
#include "core/tsavefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

const char *const TMergeBase::Folder_Name = ".formwright";

TMergeBase::TMergeBase(const QString &project_folder, const QString &file_path)
    : project_folder(QDir(project_folder).absolutePath())
{
  path = this->project_folder + "/" + Folder_Name + "/" + QDir(this->project_folder).relativeFilePath(file_path);
}

// The first line of a base: its own name and the checksum of the bytes
// after it, so that a base edited or cut short by hand is known as such.
QByteArray TMergeBase::Check_Line(const QByteArray &bytes)
{
  return "formwright merge base sha256 " + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() +
         "\n";
}

// A link anywhere between the project folder and the base could lead the
// base out of the project, or make someone else's file read as one.
bool TMergeBase::Inside_Links() const
{
  const QString relative = QDir(project_folder).relativeFilePath(path);
  QString at = project_folder;
  for (const QString &part : relative.split('/')) {
    at += "/" + part;
    if (QFileInfo(at).isSymLink())
      return true;
  }
  return false;
}

bool TMergeBase::Read(QByteArray *bytes) const
{
  const QFileInfo info(path);
  if (Inside_Links() || !info.isFile() || info.size() > Size_Limit + 100)
    return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray all = file.readAll();
  const int line_end = all.indexOf('\n');
  if (line_end < 0)
    return false;
  const QByteArray text = all.mid(line_end + 1);
  if (all.left(line_end + 1) != Check_Line(text))
    return false;
  *bytes = text;
  return true;
}

bool TMergeBase::Write(const QByteArray &bytes, QString *error) const
{
  if (Inside_Links()) {
    *error = "a symbolic link on the way";
    return false;
  }
  // A run that changes nothing writes nothing, the base included.
  QByteArray kept;
  if (Read(&kept) && kept == bytes)
    return true;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    *error = "cannot make its folder";
    return false;
  }
  return TSaveFile::Write_File(path, Check_Line(bytes) + bytes, error);
}
