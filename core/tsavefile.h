#ifndef FORMWRIGHT_TSAVEFILE_H
#define FORMWRIGHT_TSAVEFILE_H

// The one way the program writes a file. The new content goes to a
// temporary file in the target's own folder and replaces the target in one
// rename only when every byte of it has been written and flushed, so that a
// full disk, a file-size limit or a kill at any moment leaves the target as
// it was or complete, never cut short. A file that replaces another is
// synced before the rename, so that a crash of the system leaves the old
// bytes or the new ones; a new file, which replaces nothing, is not.
// (QSaveFile is not
// enough: its commit() reports success when the flush inside its close
// fails, it writes through a symbolic link at the target, and its
// temporary files carry no owner, so that those of a killed run stay.)
//
// Promises: Commit() is true only when the target now holds exactly the
// bytes handed to Write(); on every failure the target is untouched and the
// temporary file is gone. A symbolic link at the target, even a dangling
// one, is refused: the link's target could be any file of the user's; so is
// a device or a pipe, which a rename would replace by a plain file. The
// temporary file ("name.<pid>-<random>.tmp") and the second name a backup
// has for a moment carry the process id, so that a later write of the file
// removes those that killed runs left. While a TDryRun lives, nothing is
// written: Commit() and Write_File() record the bytes with it,
// Keep_Backup() does nothing.

#include <QByteArray>
#include <QIODevice>
#include <QFile>
#include <QString>

class TSaveFile
{
public:
  explicit TSaveFile(const QString &path);
  ~TSaveFile();
  TSaveFile(const TSaveFile &) = delete;
  TSaveFile &operator=(const TSaveFile &) = delete;

  // Opens the temporary file; text adds QIODevice::Text (line ends of the
  // platform). False for a link, a folder or a device at the path, or
  // when no temporary file can be made beside it.
  bool Open(bool text = false);
  // Keeps the first failure; later writes are dropped.
  void Write(const QByteArray &bytes);
  // Everything written so far has reached the temporary file (not yet the
  // target). Lets a caller put a backup in place before Commit().
  bool Flush();
  // Writes bytes over those at offset of what was written so far (a check
  // line known only at the end); the next Write() appends again.
  bool Overwrite(qint64 offset, const QByteArray &bytes);
  // Flushes, syncs (when it replaces a file) and renames the temporary
  // file over the target.
  bool Commit();
  // Drops the temporary file; the target stays as it was.
  void Cancel();

  QString Path() const { return path; }
  // Why the last operation failed, for messages.
  QString Error_String() const { return error; }

  // Whether a plain file (not a link) at the path holds exactly bytes.
  static bool Holds(const QString &path, const QByteArray &bytes);
  // The whole file in one call: Open, Write, Commit; a plain file that
  // holds the bytes already is left as it is.
  static bool Write_File(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                         bool text = false);
  // A symbolic link at the path, whether or not it points anywhere.
  static bool Is_Link(const QString &path);
  // What stands at the path, in one look that does not follow a link at
  // the path itself (a link in a folder above it is followed): nothing, a
  // plain file (size receives its size), a folder, a link, or anything
  // else (a FIFO, a device, a socket).
  enum class TKind { None, File, Folder, Link, Other };
  static TKind Kind(const QString &path, qint64 *size = nullptr);
  // A folder this run has just made holds no leftovers: while a
  // TRunListings lives, its clean-up lists nothing there.
  static void Note_New_Folder(const QString &folder);
  // While one lives (one run of the program), the clean-up of what killed
  // runs left lists each folder once, however many files the run writes
  // there; without one, every clean-up lists its folder anew. Not for
  // several threads.
  class TRunListings
  {
  public:
    TRunListings();
    ~TRunListings();
    TRunListings(const TRunListings &) = delete;
    TRunListings &operator=(const TRunListings &) = delete;
  };

  // Makes backup the file now at path, in one step that replaces an older
  // backup (the backup's old content or the current file, never neither).
  // The file stays at path where the file system allows a second link to
  // it; elsewhere it is moved. A link at path is moved as the link itself.
  static bool Keep_Backup(const QString &path, const QString &backup, QString *error = nullptr);

  // Removes what killed runs left beside a file (temporary files of Open,
  // spare names of Keep_Backup); Open and Keep_Backup call it, so that a
  // later run on the file clears them, and so does a writer that finds its
  // file unchanged. without_id_too: also the spare names of the earlier
  // form, without a process id, once they have stood for an hour.
  static void Remove_Leftovers(const QString &backup, bool without_id_too = true);

private:
  bool Fail(const QString &reason);
  bool Open_Temporary(QIODevice::OpenMode mode);

  QString path;
  QFile file;  // the temporary file beside path while one is open
  QString error;
  bool failed = false;
  bool replacing = false;  // a file was at the path when it was opened
  // Opened while a TDryRun lives: the bytes are only recorded.
  bool dry = false;
  QByteArray dry_bytes;
};

#endif
