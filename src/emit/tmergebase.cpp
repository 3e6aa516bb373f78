#include "emit/tmergebase.h"

#include "core/tdryrun.h"

#include <QDir>

#include <zlib.h>
#include <QDirIterator>
#include <QFileInfo>

const char *const TMergeBase::Folder_Name = ".formwright";

namespace {

constexpr qint64 Block_Size = 1 << 20;

const char Check_Prefix[] = "formwright merge base crc32 ";
const char Sha_Prefix[] = "formwright merge base sha256 ";

quint32 Crc(quint32 crc, const QByteArray &bytes)
{
  return quint32(crc32(uLong(crc), reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

} // namespace

TMergeBase::TMergeBase(const QString &project_folder, const QString &file_path)
    : project_folder(QDir(project_folder).absolutePath())
{
  path = this->project_folder + "/" + Folder_Name + "/" + QDir(this->project_folder).relativeFilePath(file_path);
}

// The first line of a base: its own name and the checksum of the bytes
// after it, so that a base edited or cut short by hand is known as such.
// A CRC costs a large class almost nothing to write.
QByteArray TMergeBase::Check_Line(quint32 crc)
{
  return Check_Prefix + QByteArray::number(crc, 16).rightJustified(8, '0') + "\n";
}

TMergeBase::TCheck::TCheck(const QByteArray &first) : first(first), sha(first.startsWith(Sha_Prefix)) {}

void TMergeBase::TCheck::Add(const QByteArray &bytes)
{
  if (sha)
    hash.addData(bytes);
  else
    crc = Crc(crc, bytes);
}

bool TMergeBase::TCheck::Holds() const
{
  if (sha)
    return first == Sha_Prefix + hash.result().toHex() + "\n";
  return first == Check_Line(crc);
}

// A link anywhere between the project folder and the base could lead the
// base out of the project, or make someone else's file read as one.
QString TMergeBase::Inside_Links(TSaveFile::TKind *kind, qint64 *size, bool *folders) const
{
  if (folders_checked) {
    const TSaveFile::TKind at_base = TSaveFile::Kind(path, size);
    if (kind != nullptr)
      *kind = at_base;
    if (folders != nullptr)
      *folders = true;
    return at_base == TSaveFile::TKind::Link ? QString("it is a symbolic link") : QString();
  }
  const QString relative = QDir(project_folder).relativeFilePath(path);
  QString at = project_folder;
  const QStringList parts = relative.split('/');
  TSaveFile::TKind found = TSaveFile::TKind::None;
  bool all_folders = true;
  for (int i = 0; i < parts.size(); ++i) {
    at += "/" + parts[i];
    const bool last = i + 1 == parts.size();
    found = TSaveFile::Kind(at, last ? size : nullptr);
    if (found == TSaveFile::TKind::Link)
      return last ? "it is a symbolic link" : QString("%1 is a symbolic link").arg(at);
    if (!last && found != TSaveFile::TKind::None && found != TSaveFile::TKind::Folder)
      return QString("%1 is not a folder").arg(at);
    // Nothing below a part that is not there.
    if (found == TSaveFile::TKind::None) {
      all_folders = last;
      break;
    }
  }
  folders_checked = all_folders;
  if (kind != nullptr)
    *kind = found;
  if (folders != nullptr)
    *folders = all_folders;
  return QString();
}

QString TMergeBase::Problem() const
{
  TSaveFile::TKind kind;
  return Problem(&kind, nullptr);
}

QString TMergeBase::Problem(TSaveFile::TKind *kind, qint64 *size, bool *folders) const
{
  const QString links = Inside_Links(kind, size, folders);
  if (!links.isEmpty())
    return links;
  if (*kind != TSaveFile::TKind::None && *kind != TSaveFile::TKind::File)
    return "it is not a plain file";
  return QString();
}

bool TMergeBase::Read(QByteArray *bytes, QString *reason) const
{
  return Read_At(path, bytes, reason);
}

bool TMergeBase::Read_At(const QString &path, QByteArray *bytes, QString *reason) const
{
  TSaveFile::TKind kind = TSaveFile::TKind::None;
  qint64 size = 0;
  QString problem = Problem(&kind, &size);
  if (problem.isEmpty() && path != this->path)
    kind = TSaveFile::Kind(path, &size);
  if (problem.isEmpty() && kind == TSaveFile::TKind::Link)
    problem = "it is a symbolic link";
  else if (problem.isEmpty() && kind != TSaveFile::TKind::None && kind != TSaveFile::TKind::File)
    problem = "it is not a plain file";
  if (problem.isEmpty() && kind == TSaveFile::TKind::None)
    problem = "there is none";
  else if (problem.isEmpty() && size > Size_Limit + 200)
    problem = "it is over the size limit";
  QFile file(path);
  if (problem.isEmpty() && !file.open(QIODevice::ReadOnly))
    problem = "it cannot be read: " + file.errorString();
  if (problem.isEmpty()) {
    TCheck check(file.readLine(200));
    const QByteArray text = file.readAll();
    check.Add(text);
    if (!check.Holds())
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
  TSaveFile::TKind kind = TSaveFile::TKind::None;
  qint64 base_size = 0;
  qint64 user_size = 0;
  if (!Problem(&kind, &base_size).isEmpty() || kind != TSaveFile::TKind::File ||
      TSaveFile::Kind(file_path, &user_size) != TSaveFile::TKind::File)
    return false;
  QFile base_file(path);
  QFile user_file(file_path);
  if (!base_file.open(QIODevice::ReadOnly) || !user_file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray first = base_file.readLine(200);
  if (base_size != user_size + first.size())
    return false;
  TCheck check(first);
  for (;;) {
    const QByteArray block = base_file.read(Block_Size);
    if (block != user_file.read(Block_Size))
      return false;
    if (block.isEmpty())
      break;
    check.Add(block);
  }
  return check.Holds();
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

namespace {

const char *const Record_Keys[] = {"form", "class", "guard", "header", "source"};

QString *Record_Field(TClassRecord &record, int key)
{
  QString *fields[] = {&record.form, &record.class_name, &record.guard, &record.header, &record.source};
  return fields[key];
}

bool Parse_Record(const QByteArray &bytes, TClassRecord *record)
{
  int found = 0;
  for (const QByteArray &line : bytes.split('\n')) {
    const int space = line.indexOf(' ');
    for (int key = 0; key < 5 && space > 0; ++key)
      if (line.left(space) == Record_Keys[key]) {
        *Record_Field(*record, key) = QString::fromUtf8(line.mid(space + 1));
        found |= 1 << key;
      }
  }
  return found == 31;
}

} // namespace

bool TMergeBase::Read_Record(TClassRecord *record) const
{
  const QString file_path = path + ".class";
  QFile file(file_path);
  if (!Inside_Links().isEmpty() || TSaveFile::Kind(file_path) != TSaveFile::TKind::File ||
      !file.open(QIODevice::ReadOnly))
    return false;
  return Parse_Record(file.read(65536), record);
}

bool TMergeBase::Write_Record(const TClassRecord &record, QString *error) const
{
  QByteArray bytes;
  TClassRecord copy = record;
  for (int key = 0; key < 5; ++key)
    bytes += QByteArray(Record_Keys[key]) + ' ' + Record_Field(copy, key)->toUtf8() + '\n';
  const QString file_path = path + ".class";
  if (TSaveFile::Holds(file_path, bytes))
    return true;
  const QString problem = Inside_Links();
  if (!problem.isEmpty()) {
    *error = problem;
    return false;
  }
  return TSaveFile::Write_File(file_path, bytes, error);
}

void TMergeBase::Remove_Record() const
{
  const QString file_path = path + ".class";
  if (Inside_Links().isEmpty() && QFileInfo(file_path).isFile() && !QFileInfo(file_path).isSymLink())
    QFile::remove(file_path);
}

QVector<TClassRecord> TMergeBase::Records(const QString &project_folder)
{
  QVector<TClassRecord> records;
  const QString folder = QDir(project_folder).absolutePath() + "/" + Folder_Name;
  if (TSaveFile::Kind(folder) != TSaveFile::TKind::Folder)
    return records;
  QDirIterator it(folder, {"*.h.class"}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
  for (int count = 0; it.hasNext() && count < 10000; ++count) {
    QFile file(it.next());
    TClassRecord record;
    if (file.open(QIODevice::ReadOnly) && Parse_Record(file.read(65536), &record))
      records.append(record);
  }
  return records;
}

bool TMergeBase::Read_Before(QByteArray *bytes) const
{
  return Read_At(Before_Path(), bytes, nullptr);
}

bool TMergeBase::Keep_Before() const
{
  // A run that writes nothing moves no base.
  if (TDryRun::Active())
    return QFileInfo(path).isFile() || QFileInfo(Before_Path()).isFile();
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
  if (!TDryRun::Active() && !QDir().mkpath(QFileInfo(path).absolutePath())) {
    *error = "cannot make its folder";
    return false;
  }
  return TSaveFile::Write_File(path + ".pending", side_file.toUtf8() + "\n" + user_digest + "\n", error);
}

void TMergeBase::Clear_Pending() const
{
  if (!Inside_Links().isEmpty() || TDryRun::Active())
    return;
  for (const QString &kept : {path + ".pending", Before_Path()})
    if (TSaveFile::Kind(kept) == TSaveFile::TKind::File)
      QFile::remove(kept);
}

bool TBaseWriter::Open(QString *error)
{
  TSaveFile::TKind kind = TSaveFile::TKind::None;
  bool folders = false;
  const QString problem = base.Problem(&kind, nullptr, &folders);
  if (!problem.isEmpty()) {
    *error = problem;
    return false;
  }
  // A run that writes nothing makes no folder; the base goes to its record.
  if (!folders && !TDryRun::Active()) {
    const QString folder = QFileInfo(base.Path()).absolutePath();
    if (!QDir().mkpath(folder)) {
      *error = "cannot make its folder";
      return false;
    }
    TSaveFile::Note_New_Folder(folder);
    // The folders above were looked at, and those made now are no links.
    base.folders_checked = true;
  }
  opened = true;
  existing.setFileName(base.Path());
  differs = kind != TSaveFile::TKind::File || !existing.open(QIODevice::ReadOnly);
  if (!differs)
    existing_check = existing.readLine(200);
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
  crc = Crc(crc, bytes);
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
  const QByteArray check = TMergeBase::Check_Line(crc);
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
