#include "core/tregularfile.h"

#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace TRegularFile {

#ifdef Q_OS_UNIX

namespace {

// O_NONBLOCK: opening a FIFO for reading returns at once instead of
// waiting for a writer; it changes nothing for a regular file.
int Open_Descriptor(const QString &path, TProblem *problem)
{
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    *problem = errno == ENOENT || errno == ENOTDIR ? TProblem::Missing : TProblem::Unreadable;
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *problem = TProblem::Not_Regular;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0)
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  *problem = TProblem::None;
  return fd;
}

} // namespace

TProblem Check(const QString &path)
{
  TProblem problem = TProblem::None;
  const int fd = Open_Descriptor(path, &problem);
  if (fd >= 0)
    ::close(fd);
  // A folder cannot be opened for reading as a file on some systems.
  struct stat info {};
  if (problem == TProblem::Unreadable && ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
      !S_ISREG(info.st_mode))
    problem = TProblem::Not_Regular;
  return problem;
}

bool Open(QFile &file, const QString &path, QIODevice::OpenMode mode, TProblem *problem)
{
  TProblem found = TProblem::None;
  const int fd = Open_Descriptor(path, &found);
  if (problem != nullptr)
    *problem = found;
  if (fd < 0)
    return false;
  if (file.open(fd, QIODevice::ReadOnly | mode, QFileDevice::AutoCloseHandle))
    return true;
  ::close(fd);
  if (problem != nullptr)
    *problem = TProblem::Unreadable;
  return false;
}

bool Open_Without_Waiting(QFile &file, const QString &path, QIODevice::OpenMode mode)
{
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat info {};
  // A folder opens for reading here but not in Qt, whose reason is kept.
  if (fd < 0 || ::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    if (fd >= 0)
      ::close(fd);
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly | mode);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0)
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (file.open(fd, QIODevice::ReadOnly | mode, QFileDevice::AutoCloseHandle))
    return true;
  ::close(fd);
  return false;
}

bool Is_Special(const QString &path)
{
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode) &&
         !S_ISLNK(info.st_mode);
}

#else

TProblem Check(const QString &path)
{
  QFile file;
  TProblem problem = TProblem::None;
  Open(file, path, QIODevice::NotOpen, &problem);
  return problem;
}

bool Open(QFile &file, const QString &path, QIODevice::OpenMode mode, TProblem *problem)
{
  const QFileInfo info(path);
  TProblem found = !info.exists() ? TProblem::Missing : !info.isFile() ? TProblem::Not_Regular : TProblem::None;
  file.setFileName(path);
  if (found == TProblem::None && !file.open(QIODevice::ReadOnly | mode))
    found = TProblem::Unreadable;
  if (problem != nullptr)
    *problem = found;
  return found == TProblem::None;
}

bool Open_Without_Waiting(QFile &file, const QString &path, QIODevice::OpenMode mode)
{
  file.setFileName(path);
  return file.open(QIODevice::ReadOnly | mode);
}

bool Is_Special(const QString &path)
{
  const QFileInfo info(path);
  return info.exists() && !info.isFile() && !info.isSymLink();
}

#endif

QString Problem_Text(TProblem problem)
{
  switch (problem) {
  case TProblem::None:
    return QString();
  case TProblem::Missing:
    return QStringLiteral("no such file");
  case TProblem::Not_Regular:
    return QStringLiteral("not a regular file");
  case TProblem::Unreadable:
    break;
  }
  return QStringLiteral("cannot be read");
}

} // namespace TRegularFile
