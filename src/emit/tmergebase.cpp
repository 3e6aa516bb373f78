#include "emit/tmergebase.h"

#include <QDir>
#include <QFileInfo>

const char *const TMergeBase::Folder_Name = ".formwright";

namespace {

constexpr qint64 Block_Size = 1 << 20;

const char Check_Prefix[] = "formwright merge base sha256 ";

} // namespace

TMergeBase::TMergeBase(const QString &project_folder, const QString &file_path)
    : project_folder(QDir(project_folder).absolutePath())
{
  path = this->project_folder + "/" + Folder_Name + "/" + QDir(this->project_folder).relativeFilePath(file_path);
}

// The first line of a base: its own name and the checksum of the bytes
// after it, so that a base edited or cut short by hand is known as such.
QByteArray TMergeBase::Check_Line(const QByteArray &digest)
{
  return Check_Prefix + digest.toHex() + "\n";
}

// A link anywhere between the project folder and the base could lead the
// base out of the project, or make someone else's file read as one.
QString TMergeBase::Inside_Links() const
{
  const QString relative = QDir(project_folder).relativeFilePath(path);
  QString at = project_folder;
  const QStringList parts = relative.split('/');
  for (int i = 0; i < parts.size(); ++i) {
    at += "/" + parts[i];
    const QFileInfo info(at);
    if (info.isSymLink())
      return i + 1 == parts.size() ? "it is a symbolic link" : QString("%1 is a symbolic link").arg(at);
    if (i + 1 < parts.size() && info.exists() && !info.isDir())
      return QString("%1 is not a folder").arg(at);
  }
  return QString();
}

QString TMergeBase::Problem() const
{
  const QString links = Inside_Links();
  if (!links.isEmpty())
    return links;
  const QFileInfo info(path);
  if (!info.exists())
    return QString();
  if (!info.isFile())
    return "it is not a plain file";
  return QString();
}

bool TMergeBase::Read(QByteArray *bytes, QString *reason) const
{
  return Read_At(path, bytes, reason);
}

bool TMergeBase::Read_At(const QString &path, QByteArray *bytes, QString *reason) const
{
  QString problem = Problem();
  const QFileInfo info(path);
  if (problem.isEmpty() && info.isSymLink())
    problem = "it is a symbolic link";
  else if (problem.isEmpty() && info.exists() && !info.isFile())
    problem = "it is not a plain file";
  if (problem.isEmpty() && !info.exists())
    problem = "there is none";
  else if (problem.isEmpty() && info.size() > Size_Limit + Check_Line_Size)
    problem = "it is over the size limit";
  QFile file(path);
  if (problem.isEmpty() && !file.open(QIODevice::ReadOnly))
    problem = "it cannot be read: " + file.errorString();
  if (problem.isEmpty()) {
    const QByteArray check = file.read(Check_Line_Size);
    const QByteArray text = file.readAll();
    if (check != Check_Line(QCryptographicHash::hash(text, QCryptographicHash::Sha256)))
      problem = "it fails its checksum (cut short or edited)";
    else
      *bytes = text;
  }
  if (reason)
    *reason = problem;
  return problem.isEmpty();
}

bool TMergeBase::Matches(const QString &file_path) const
{
  const QFileInfo info(path);
  const QFileInfo user(file_path);
  if (!Problem().isEmpty() || !info.isFile() || !user.isFile() || user.isSymLink() ||
      info.size() != user.size() + Check_Line_Size)
    return false;
  QFile base_file(path);
  QFile user_file(file_path);
  if (!base_file.open(QIODevice::ReadOnly) || !user_file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray check = base_file.read(Check_Line_Size);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (;;) {
    const QByteArray block = base_file.read(Block_Size);
    if (block != user_file.read(Block_Size))
      return false;
    if (block.isEmpty())
      break;
    hash.addData(block);
  }
  return check == Check_Line(hash.result());
}

bool TMergeBase::Write(const QByteArray &bytes, QString *error) const
{
  TBaseWriter writer(*this);
  if (!writer.Open(error))
    return false;
  writer.Write(bytes);
  return writer.Commit(error);
}

QByteArray TMergeBase::Digest(const QByteArray &bytes)
{
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool TMergeBase::Pending(QString *side_file, QByteArray *user_digest) const
{
  QFile mark(path + ".pending");
  if (QFileInfo(mark.fileName()).isSymLink() || !mark.open(QIODevice::ReadOnly))
    return false;
  const QList<QByteArray> lines = mark.read(8192).split('\n');
  if (side_file)
    *side_file = QString::fromUtf8(lines.value(0));
  if (user_digest)
    *user_digest = lines.value(1);
  return true;
}

bool TMergeBase::Read_Before(QByteArray *bytes) const
{
  return Read_At(Before_Path(), bytes, nullptr);
}

bool TMergeBase::Keep_Before() const
{
  if (!Inside_Links().isEmpty() || !QFileInfo(path).isFile())
    return QFileInfo(Before_Path()).isFile();
  QFile::remove(Before_Path());
  return QFile::rename(path, Before_Path());
}

bool TMergeBase::Set_Pending(const QString &side_file, const QByteArray &user_digest, QString *error) const
{
  const QString problem = Inside_Links();
  if (!problem.isEmpty()) {
    *error = problem;
    return false;
  }
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    *error = "cannot make its folder";
    return false;
  }
  return TSaveFile::Write_File(path + ".pending", side_file.toUtf8() + "\n" + user_digest + "\n", error);
}

void TMergeBase::Clear_Pending() const
{
  if (!Inside_Links().isEmpty())
    return;
  for (const QString &kept : {path + ".pending", Before_Path()})
    if (QFileInfo(kept).isFile() && !QFileInfo(kept).isSymLink())
      QFile::remove(kept);
}

bool TBaseWriter::Open(QString *error)
{
  const QString problem = base.Problem();
  if (!problem.isEmpty()) {
    *error = problem;
    return false;
  }
  if (!QDir().mkpath(QFileInfo(base.Path()).absolutePath())) {
    *error = "cannot make its folder";
    return false;
  }
  opened = true;
  const QFileInfo info(base.Path());
  existing.setFileName(base.Path());
  differs = !info.isFile() || !existing.open(QIODevice::ReadOnly);
  if (!differs)
    existing_check = existing.read(TMergeBase::Check_Line_Size);
  if (differs && !Start_File()) {
    *error = file.Error_String();
    opened = false;
    return false;
  }
  return true;
}

// The temporary file is made only once the new base differs from the one
// there (an unchanged base costs a read, as an unchanged class file does),
// with the bytes that agreed so far.
bool TBaseWriter::Start_File()
{
  if (writing)
    return true;  // a failure to open shows in Overwrite and Commit
  writing = true;
  if (!file.Open())
    return false;
  file.Write(QByteArray(TMergeBase::Check_Line_Size, ' '));
  file.Write(agreed);
  agreed.clear();
  agreed.squeeze();
  return true;
}

void TBaseWriter::Write(const QByteArray &bytes)
{
  if (!opened)
    return;
  hash.addData(bytes);
  if (!differs)
    differs = existing.read(bytes.size()) != bytes;
  if (!differs) {
    agreed.append(bytes);
    return;
  }
  Start_File();
  file.Write(bytes);  // dropped when the temporary file could not be made
}

bool TBaseWriter::Commit(QString *error)
{
  if (!opened)
    return false;
  opened = false;
  const QByteArray check = TMergeBase::Check_Line(hash.result());
  char extra;
  if (!differs && existing_check == check && existing.read(&extra, 1) == 0 && QFileInfo::exists(base.Path())) {
    existing.close();
    file.Cancel();
    return true;
  }
  existing.close();
  Start_File();
  if (file.Overwrite(0, check) && file.Commit())
    return true;
  *error = file.Error_String();
  return false;
}

void TBaseWriter::Cancel()
{
  if (opened)
    file.Cancel();
  opened = false;
  existing.close();
}
