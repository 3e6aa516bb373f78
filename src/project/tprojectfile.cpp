#include "project/tprojectfile.h"

#include "core/tdryrun.h"
#include "core/tsavefile.h"

#include <QFile>
#include <QFileInfo>

void TProjectFile::Reset(const QString &file_path)
{
  path = file_path;
  original.clear();
  has_original = false;
  unread = false;
  backup_path.clear();
  failure = TFailure::None;
  reason.clear();
}

bool TProjectFile::Read()
{
  Reset(path);
  // What an earlier form of a run that writes nothing would have written.
  if (TDryRun::Recorded(path, &original)) {
    has_original = true;
    return true;
  }
  // A file that exists but failed to read must never be overwritten by a
  // record that holds nothing of it.
  unread = true;
  const QFileInfo info(path);
  // Writing back would replace the link itself with a file.
  if (info.isSymLink())
    return Fail(TFailure::Link);
  if (!info.exists()) {
    unread = false;
    return Fail(TFailure::Missing);
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return Fail(TFailure::Open, file.errorString());
  const QByteArray bytes = file.read(Max_File_Size + 1);
  if (bytes.size() > Max_File_Size)
    return Fail(TFailure::Too_Large);
  if (file.error() != QFileDevice::NoError)
    return Fail(TFailure::Read, file.errorString());
  original = bytes;
  has_original = true;
  unread = false;
  return true;
}

bool TProjectFile::Write(const QByteArray &bytes, bool keep_backup)
{
  backup_path.clear();
  failure = TFailure::None;
  reason.clear();
  if (unread)
    return Fail(TFailure::Unread);
  // An unchanged file is not written at all, so that its time stamp and
  // its backup stay as they are.
  if (has_original && bytes == original)
    return true;
  // Another program may have saved the file meanwhile; its changes would
  // be lost under the text made from the earlier reading.
  if (has_original && !Unchanged_On_Disk())
    return Fail(TFailure::Changed);
  if (!has_original && TSaveFile::Is_Link(path))
    return Fail(TFailure::Link_Appeared);
  // A folder or a device at the path is refused by the save below.
  if (!has_original && QFileInfo(path).isFile())
    return Fail(TFailure::Appeared);
  // The original is replaced only once the whole text is on the disk. The
  // backup is a copy, made once the new text is safely written: the
  // project file is never missing, whatever fails, and a failed write
  // leaves the earlier backup as it was.
  TSaveFile file(path);
  if (!file.Open())
    return Fail(TFailure::Create, file.Error_String());
  file.Write(bytes);
  if (!file.Flush()) {
    const QString why = file.Error_String();
    file.Cancel();
    return Fail(TFailure::Write, why);
  }
  const QString backup = path + ".old";
  if (has_original && !keep_backup && !TDryRun::Active()) {
    QString why;
    if (!TSaveFile::Write_File(backup, original, &why)) {
      file.Cancel();
      return Fail(TFailure::Backup, why);
    }
    backup_path = backup;
  }
  if (!file.Commit())
    return Fail(TFailure::Write, file.Error_String());
  // The text now on disk is the one later writes compare against.
  original = bytes;
  has_original = true;
  return true;
}

QString TProjectFile::Message(TFailure kind, const QString &path)
{
  switch (kind) {
  case TFailure::Missing:
    return QString("Project file does not exist: %1").arg(path);
  case TFailure::Link:
  case TFailure::Link_Appeared:
    return QString("Project file is a symbolic link, not changed: %1").arg(path);
  case TFailure::Open:
  case TFailure::Create:
    return QString("Cannot open project file: %1").arg(path);
  case TFailure::Too_Large:
    return QString("Project file is too large: %1").arg(path);
  case TFailure::Read:
    return QString("Cannot read project file: %1").arg(path);
  case TFailure::Changed:
    return QString("Project file changed while it was updated, not written: %1").arg(path);
  case TFailure::Appeared:
    return QString("Project file appeared while it was made, not written: %1").arg(path);
  case TFailure::Backup:
    return QString("Cannot write backup file: %1.old").arg(path);
  case TFailure::None:
  case TFailure::Unread:
  case TFailure::Write:
    break;
  }
  return QString("Cannot write project file: %1").arg(path);
}

bool TProjectFile::Fail(TFailure kind, const QString &why)
{
  failure = kind;
  reason = why;
  return false;
}

bool TProjectFile::Unchanged_On_Disk() const
{
  QByteArray recorded;
  if (TDryRun::Recorded(path, &recorded))
    return recorded == original;
  if (TSaveFile::Is_Link(path))
    return false;
  QFile current(path);
  return current.open(QIODevice::ReadOnly) && current.read(Max_File_Size + 1) == original;
}
