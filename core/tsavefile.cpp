#include "core/tsavefile.h"

#include "core/tdryrun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#ifdef Q_OS_UNIX
#include <csignal>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The buffered writes of Qt's file classes can lose the system's reason
// ("Unknown error"); errno still holds it.
QString System_Error(const QString &qt_reason)
{
  if (errno != 0)
    return QString::fromLocal8Bit(std::strerror(errno));
  return qt_reason;
}

#ifdef Q_OS_UNIX
// The second name Keep_Backup gives a file for a moment: the backup's name,
// the process id and a random part. Only a kill between the link and the
// rename leaves it.
QByteArray Spare_Name(const QByteArray &backup)
{
  return backup + '.' + QByteArray::number(qint64(::getpid())) + '-' +
         QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
}

bool Process_Gone(qint64 pid)
{
  return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// The names in a folder that could be spare names (they end in ".tmp").
using TNames = QList<QByteArray>;

TNames List_Spare_Candidates(const QByteArray &folder)
{
  TNames names;
  DIR *dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
  if (dir == nullptr)
    return names;
  while (const dirent *entry = ::readdir(dir)) {
    const std::size_t size = std::strlen(entry->d_name);
    if (size > 4 && std::memcmp(entry->d_name + size - 4, ".tmp", 4) == 0)
      names.append(QByteArray(entry->d_name, int(size)));
  }
  ::closedir(dir);
  return names;
}

// The listings of the current run, by folder; null outside a run.
QHash<QByteArray, TNames> *run_listings = nullptr;
int run_depth = 0;

TNames &Spare_Candidates(const QByteArray &folder, TNames &fresh)
{
  if (run_listings == nullptr) {
    fresh = List_Spare_Candidates(folder);
    return fresh;
  }
  auto found = run_listings->find(folder);
  if (found == run_listings->end())
    found = run_listings->insert(folder, List_Spare_Candidates(folder));
  return *found;
}

bool Is_Digits(const char *begin, const char *end, bool lower_letters)
{
  if (begin == end)
    return false;
  for (const char *c = begin; c < end; ++c)
    if (!((*c >= '0' && *c <= '9') || (lower_letters && *c >= 'a' && *c <= 'z')))
      return false;
  return true;
}

// Whether name is a spare name of the backup: BACKUP.PID-RANDOM.tmp, or
// BACKUP.RANDOM.tmp of the earlier form (pid 0); RANDOM in [0-9a-z].
bool Is_Spare_Name(const QByteArray &name, const QByteArray &backup, qint64 *pid)
{
  if (name.size() < backup.size() + 6 || !name.startsWith(backup) || name.at(backup.size()) != '.')
    return false;
  const char *begin = name.constData() + backup.size() + 1;
  const char *end = name.constData() + name.size() - 4;
  const char *dash = static_cast<const char *>(std::memchr(begin, '-', std::size_t(end - begin)));
  *pid = 0;
  if (dash == nullptr)
    return Is_Digits(begin, end, true);
  if (!Is_Digits(begin, dash, false) || !Is_Digits(dash + 1, end, true))
    return false;
  *pid = QByteArray(begin, int(dash - begin)).toLongLong();
  // An id too long for a number is no process's.
  return *pid > 0;
}
#endif

} // namespace

TSaveFile::TSaveFile(const QString &path) : path(path) {}

TSaveFile::~TSaveFile()
{
  Cancel();
}

// The temporary file is named like Keep_Backup's spare names, after the
// target, with the process id: a later write of the target removes those
// that killed runs left (Qt's own temporary names carry no owner).
bool TSaveFile::Open_Temporary(QIODevice::OpenMode mode)
{
  for (int attempt = 0; attempt < 16; ++attempt) {
#ifdef Q_OS_UNIX
    file.setFileName(QFile::decodeName(Spare_Name(QFile::encodeName(path))));
#else
    file.setFileName(path + '.' + QString::number(QRandomGenerator::global()->generate(), 36) + ".tmp");
#endif
    if (file.open(mode | QIODevice::NewOnly))
      return true;
    if (QFileInfo::exists(file.fileName()) || QFileInfo(file.fileName()).isSymLink())
      continue;
    break;
  }
  return false;
}

bool TSaveFile::Is_Link(const QString &path)
{
  return Kind(path) == TKind::Link;
}

TSaveFile::TKind TSaveFile::Kind(const QString &path, qint64 *size)
{
#ifdef Q_OS_UNIX
  struct stat info;
  if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
    return TKind::None;
  if (size != nullptr)
    *size = qint64(info.st_size);
  if (S_ISLNK(info.st_mode))
    return TKind::Link;
  if (S_ISREG(info.st_mode))
    return TKind::File;
  return S_ISDIR(info.st_mode) ? TKind::Folder : TKind::Other;
#else
  const QFileInfo info(path);
  if (info.isSymLink())
    return TKind::Link;
  if (!info.exists())
    return TKind::None;
  if (size != nullptr)
    *size = info.size();
  if (info.isFile())
    return TKind::File;
  return info.isDir() ? TKind::Folder : TKind::Other;
#endif
}

void TSaveFile::Note_New_Folder(const QString &folder)
{
#ifdef Q_OS_UNIX
  if (run_listings != nullptr)
    run_listings->insert(QFile::encodeName(QDir::cleanPath(folder)), TNames());
#else
  Q_UNUSED(folder);
#endif
}

bool TSaveFile::Fail(const QString &reason)
{
  if (!failed)
    error = reason;
  failed = true;
  Cancel();
  return false;
}

bool TSaveFile::Open(bool text)
{
  failed = false;
  error.clear();
  // QSaveFile would resolve a link and replace the file it points to.
  const TKind kind = Kind(path);
  if (kind == TKind::Link)
    return Fail(QStringLiteral("the path is a symbolic link"));
  // A device or a pipe would be replaced by a plain file, not written.
  if (kind == TKind::Folder)
    return Fail(QStringLiteral("the path is a folder"));
  if (kind == TKind::Other)
    return Fail(QStringLiteral("the path is not a regular file"));
  replacing = kind == TKind::File;
  // A dry run keeps the bytes for its record; the disk stays as it is.
  dry = TDryRun::Active();
  if (dry) {
    dry_bytes.clear();
    return true;
  }
  Remove_Leftovers(path + ".old");
  // Temporary files of the file itself were never made without an id: a
  // name of that shape beside it is some other file of the user's.
  Remove_Leftovers(path, false);
  QIODevice::OpenMode mode = QIODevice::WriteOnly;
  if (text)
    mode |= QIODevice::Text;
  if (!Open_Temporary(mode))
    return Fail(file.errorString());
  return true;
}

void TSaveFile::Write(const QByteArray &bytes)
{
  if (failed || bytes.isEmpty())
    return;
  if (dry)
    dry_bytes.append(bytes);
  else if (!file.isOpen())
    Fail(QStringLiteral("the file is not open"));
  else {
    errno = 0;
    if (file.write(bytes) != bytes.size())
      Fail(System_Error(file.errorString()));
  }
}

bool TSaveFile::Flush()
{
  if (failed)
    return false;
  if (dry)
    return true;
  if (!file.isOpen())
    return Fail(QStringLiteral("the file is not open"));
  // A short file's bytes are still in the write buffer; a full disk shows
  // only here, and QSaveFile::commit() would not report it.
  errno = 0;
  if (!file.flush())
    return Fail(System_Error(file.errorString()));
#ifdef Q_OS_UNIX
  // A file that replaces another must be on the disk before the rename
  // makes it the target: a crash after the rename must find the old bytes
  // or the new ones, never an empty file where the user's was. A new file
  // replaces nothing, and a crash can at worst leave it short or empty,
  // which the next run takes as a file of its own and replaces (moving it
  // to the backup); the sync would only double the cost of a fresh run.
  if (replacing && ::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
    return Fail(QString::fromLocal8Bit(std::strerror(errno)));
#endif
  return true;
}

bool TSaveFile::Overwrite(qint64 offset, const QByteArray &bytes)
{
  if (failed)
    return false;
  if (dry) {
    if (offset < 0 || offset + bytes.size() > dry_bytes.size())
      return Fail(QStringLiteral("the place is not in the file"));
    dry_bytes.replace(int(offset), bytes.size(), bytes);
    return true;
  }
  if (!file.isOpen())
    return Fail(QStringLiteral("the file is not open"));
  const qint64 end = file.pos();
  errno = 0;
  if (!file.seek(offset) || file.write(bytes) != bytes.size() || !file.seek(end))
    return Fail(System_Error(file.errorString()));
  return true;
}

bool TSaveFile::Commit()
{
  if (!Flush())
    return false;
  if (dry) {
    TDryRun::Record(path, dry_bytes);
    dry_bytes.clear();
    return true;
  }
  file.close();
#ifdef Q_OS_UNIX
  // The file replaced keeps its permissions, as an edit in place would.
  const QByteArray temporary = QFile::encodeName(file.fileName());
  struct stat target;
  if (replacing && ::stat(QFile::encodeName(path).constData(), &target) == 0 && S_ISREG(target.st_mode))
    ::chmod(temporary.constData(), target.st_mode & 07777);
  if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
    return Fail(QString::fromLocal8Bit(std::strerror(errno)));
#else
  QFile::remove(path);
  if (!QFile::rename(file.fileName(), path))
    return Fail(file.errorString());
#endif
  file.setFileName(QString());
  return true;
}

void TSaveFile::Cancel()
{
  dry_bytes.clear();
  if (file.fileName().isEmpty())
    return;
  file.close();
  file.remove();
  file.setFileName(QString());
}

bool TSaveFile::Holds(const QString &path, const QByteArray &bytes)
{
  qint64 size = -1;
  if (Kind(path, &size) != TKind::File || size != bytes.size())
    return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  constexpr int Block = 1 << 16;
  for (int done = 0; done < bytes.size(); done += Block) {
    const int size = qMin(Block, bytes.size() - done);
    if (file.read(size) != QByteArray::fromRawData(bytes.constData() + done, size))
      return false;
  }
  char extra;
  return file.read(&extra, 1) == 0;
}

bool TSaveFile::Write_File(const QString &path, const QByteArray &bytes, QString *error, bool text)
{
  // The same bytes again cost a read: no temporary file, no sync, no
  // rename. In text mode only where the line ends are written as they are.
#ifdef Q_OS_WIN
  if (!text && Holds(path, bytes))
    return true;
#else
  if (Holds(path, bytes))
    return true;
#endif
  TSaveFile file(path);
  if (file.Open(text)) {
    file.Write(bytes);
    if (file.Commit())
      return true;
  }
  if (error != nullptr)
    *error = file.Error_String();
  return false;
}

TSaveFile::TRunListings::TRunListings()
{
#ifdef Q_OS_UNIX
  if (run_depth++ == 0)
    run_listings = new QHash<QByteArray, TNames>;
#endif
}

TSaveFile::TRunListings::~TRunListings()
{
#ifdef Q_OS_UNIX
  if (--run_depth == 0) {
    delete run_listings;
    run_listings = nullptr;
  }
#endif
}

bool TSaveFile::Keep_Backup(const QString &path, const QString &backup, QString *error)
{
  // A run that writes nothing keeps its backups as they are.
  if (TDryRun::Active())
    return true;
#ifdef Q_OS_UNIX
  const QByteArray source = QFile::encodeName(path);
  const QByteArray target = QFile::encodeName(backup);
  // A second name for the file, made under a fresh name and renamed over
  // the old backup: the file never leaves its path, and the backup is the
  // old one or the new one at every moment.
  // A link itself is moved: a second name for it would leave a link at
  // the path, where nothing may be written.
  Remove_Leftovers(backup);
  for (int attempt = 0; attempt < 16 && !Is_Link(path); ++attempt) {
    const QByteArray spare = Spare_Name(target);
    if (::link(source.constData(), spare.constData()) == 0) {
      if (::rename(spare.constData(), target.constData()) == 0) {
        // A backup that is the file already (a run cut short after it
        // made the backup): rename leaves both names of one file as they
        // are.
        ::unlink(spare.constData());
        return true;
      }
      ::unlink(spare.constData());
      break;
    }
    if (errno != EEXIST)
      break;
  }
  // No second link on this file system: move the file itself, which
  // replaces the old backup in the same one step.
  if (::rename(source.constData(), target.constData()) == 0)
    return true;
  if (error != nullptr)
    *error = QString::fromLocal8Bit(std::strerror(errno));
  return false;
#else
  if (QFileInfo::exists(backup) || Is_Link(backup))
    QFile::remove(backup);
  QFile file(path);
  if (file.rename(backup))
    return true;
  if (error != nullptr)
    *error = file.errorString();
  return false;
#endif
}

// A spare name of a run that is gone: one whose process id names no
// process, or one of the earlier form without an id, which no run keeps
// for more than a moment, once it has stood for an hour. Any other file
// of the user's is left alone.
void TSaveFile::Remove_Leftovers(const QString &backup, bool without_id_too)
{
#ifdef Q_OS_UNIX
  constexpr qint64 Old_Form_Age_Seconds = 60 * 60;
  const QByteArray path = QFile::encodeName(backup);
  const int slash = path.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray() : path.left(slash == 0 ? 1 : slash);
  const QByteArray base = path.mid(slash + 1);
  TNames fresh;
  TNames &names = Spare_Candidates(folder, fresh);
  for (auto name = names.begin(); name != names.end();) {
    qint64 pid = 0;
    if (!Is_Spare_Name(*name, base, &pid)) {
      ++name;
      continue;
    }
    const QByteArray spare = slash < 0 ? *name : path.left(slash + 1) + *name;
    struct stat info;
    bool gone = false;
    // Only a plain file: a link or anything else of that name is left alone.
    if (::lstat(spare.constData(), &info) == 0 && S_ISREG(info.st_mode))
      gone = pid > 0 ? Process_Gone(pid) : without_id_too && std::time(nullptr) - info.st_ctime > Old_Form_Age_Seconds;
    if (gone && ::unlink(spare.constData()) == 0)
      name = names.erase(name);
    else
      ++name;
  }
#else
  Q_UNUSED(backup);
  Q_UNUSED(without_id_too);
#endif
}
