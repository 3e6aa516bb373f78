#ifndef FORMWRIGHT_TPROJECTFILE_H
#define FORMWRIGHT_TPROJECTFILE_H

// One project file on disk as the project step reads and replaces it: its
// path, the bytes it held when read, and the one way it is written back.
// Every kind of project file goes through it, so that the rules for links,
// size, backups and changes made by others meanwhile are the same for all.
//
// Promises: a symbolic link is never read nor written through; a file
// larger than Max_File_Size is refused; Write leaves the disk as it was
// when the file changed there since it was read (or appeared since a new
// one was made), when it could not be read, or when the bytes are the ones
// read; otherwise the file is replaced in one step, its earlier bytes kept
// as the ".old" copy first unless a backup is to stay as it is. A failure
// names its kind in Failure() and its one text in Failure_Message(), the
// same for every project kind.

#include <QByteArray>
#include <QString>

class TProjectFile
{
public:
  // Far beyond any hand-written project file; a larger one is not read.
  static constexpr qint64 Max_File_Size = 4 * 1024 * 1024;

  enum class TFailure
  {
    None,
    Missing,      // reading: nothing at the path
    Link,         // reading: a symbolic link at the path
    Open,         // reading: the file cannot be opened
    Too_Large,    // reading: more than Max_File_Size bytes
    Read,         // reading: an error while reading
    Unread,       // writing: the file exists but could not be read
    Changed,      // writing: the file changed on disk since it was read
    Appeared,     // writing a new file: a file stands at the path now
    Link_Appeared, // writing a new file: a link stands at the path now
    Create,       // writing: the new file cannot be made beside the path
    Write,        // writing: the new bytes did not all reach the disk
    Backup,       // writing: the ".old" copy could not be made
  };

  // Forgets what was read; the file is to be made new at the path.
  void Reset(const QString &path);
  bool Read();
  // Writes bytes as the whole file. keep_backup leaves an existing ".old"
  // copy as it is instead of replacing it with the file about to change.
  bool Write(const QByteArray &bytes, bool keep_backup);

  // The file was read but its kind could not follow it: it stays as it is.
  void Mark_Unread() { unread = true; }
  bool Was_Unread() const { return unread; }

  QString Path() const { return path; }
  bool Has_Original() const { return has_original; }
  QByteArray Original() const { return original; }
  // The ".old" copy the last Write made, or an empty text.
  QString Backup_Path() const { return backup_path; }
  TFailure Failure() const { return failure; }
  // The system's reason of the last failure, as " (reason)" to append to a
  // message, or an empty text when there is none to give.
  QString Reason_Text() const { return reason.isEmpty() ? QString() : " (" + reason + ")"; }
  // The text of the last failure, naming the file (or the backup), with
  // the system's reason.
  QString Failure_Message() const { return Message(failure, path) + Reason_Text(); }
  // The text of a failure of the project file at path.
  static QString Message(TFailure kind, const QString &path);

private:
  bool Fail(TFailure kind, const QString &why = QString());
  bool Unchanged_On_Disk() const;

  QString path;
  QByteArray original;
  bool has_original = false;
  bool unread = false;
  QString backup_path;
  TFailure failure = TFailure::None;
  QString reason;
};

#endif
