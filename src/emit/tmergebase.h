#ifndef FORMWRIGHT_TMERGEBASE_H
#define FORMWRIGHT_TMERGEBASE_H

// The merge bases: for each class file a run wrote, the bytes the form gave,
// kept in the project's ".formwright" folder under the file's own path
// relative to the project folder (".formwright/src/mainform.h"), so that
// the next run knows which of the file's lines are the user's. Beside a
// base, a pending mark (".formwright/src/mainform.h.pending") says that the
// base is ahead of the user's file: a conflict (or a file that could not be
// merged) waits for the user, who resolves it from the file the mark names.
//
// Promises: a base is only ever read as a base, never taken for the user's
// file; it is written with the checked save, after the file it describes,
// so it is never newer than that file; a base that is missing, damaged
// (its check line does not match its bytes), too large, a link, not a plain
// file or inside a linked folder reads as no base at all, with the reason.
// TBaseWriter writes a base as the class text is written, block by block,
// without a second copy of the text, and leaves a base that already holds
// the same bytes alone.

#include "core/tsavefile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QVector>

// What a class was made from, kept beside its header's base: the form (its
// absolute path), the class name, the header guard and the two files'
// paths relative to the project folder, so that a form that now gives
// another class (renamed in Designer) carries the user's edits over.
struct TClassRecord
{
  QString form;
  QString class_name;
  QString guard;
  QString header;
  QString source;
};

class TMergeBase
{
public:
  static const char *const Folder_Name;
  // The largest base (and user file) read for a merge.
  static constexpr qint64 Size_Limit = 64 * 1024 * 1024;

  // file_path is the class file's absolute path inside project_folder.
  TMergeBase(const QString &project_folder, const QString &file_path);

  // False, with why in reason ("there is none", "it fails its checksum"),
  // when there is no usable base.
  bool Read(QByteArray *bytes, QString *reason = nullptr) const;
  // Whether the plain file at file_path holds exactly the base's bytes,
  // read in blocks; false also when there is no usable base.
  bool Matches(const QString &file_path) const;
  // False, with the reason in error, when the base could not be kept.
  bool Write(const QByteArray &bytes, QString *error) const;
  QString Path() const { return path; }

  // The pending mark names the file beside the class file that holds what
  // waits for the user (its ".merge" or ".new") and the checksum of the
  // user's file as it was then: a file that has not changed since has not
  // been resolved, whatever became of the side file.
  bool Pending(QString *side_file = nullptr, QByteArray *user_digest = nullptr) const;
  bool Set_Pending(const QString &side_file, const QByteArray &user_digest, QString *error) const;
  // Removes the mark and the base kept from before it.
  void Clear_Pending() const;
  // The base before a pending one ("….h.before"), kept until the user's
  // resolution: the base a file that was never resolved is merged with.
  QString Before_Path() const { return path + ".before"; }
  bool Read_Before(QByteArray *bytes) const;
  // Keeps the base as it is as the base from before; true when there is
  // one afterwards.
  bool Keep_Before() const;
  static QByteArray Digest(const QByteArray &bytes);

  // The record beside this base ("….h.class").
  bool Read_Record(TClassRecord *record) const;
  bool Write_Record(const TClassRecord &record, QString *error) const;
  void Remove_Record() const;
  // Every record under the project folder's bases.
  static QVector<TClassRecord> Records(const QString &project_folder);

  // The first line of a base for bytes of that CRC-32, of fixed length.
  // (Bases of earlier releases carry a SHA-256 line; they are read too.)
  static QByteArray Check_Line(quint32 crc);
  static constexpr int Check_Line_Size = 37;
  // Whether first (the first line of a base, its line end included) is the
  // check line of the bytes after it, fed to the check block by block.
  class TCheck
  {
  public:
    explicit TCheck(const QByteArray &first);
    void Add(const QByteArray &bytes);
    bool Holds() const;

  private:
    QByteArray first;
    bool sha = false;
    quint32 crc = 0;
    QCryptographicHash hash{QCryptographicHash::Sha256};
  };
  // Why the base cannot be read or written, or "" when nothing is in the
  // way.
  QString Problem() const;

private:
  friend class TBaseWriter;
  // Why the path from the project folder to the base is no way to it (a
  // link, a file where a folder belongs), or "". kind receives what is at
  // the base's path (and size its size), folders whether every folder
  // above it exists.
  QString Inside_Links(TSaveFile::TKind *kind = nullptr, qint64 *size = nullptr, bool *folders = nullptr) const;
  QString Problem(TSaveFile::TKind *kind, qint64 *size, bool *folders = nullptr) const;
  bool Read_At(const QString &file, QByteArray *bytes, QString *reason) const;

  QString project_folder;
  QString path;
  // The walk found every folder up to the base's, none of them a link: a
  // later look in the same run only looks at the base itself.
  mutable bool folders_checked = false;
};

class TBaseWriter
{
public:
  explicit TBaseWriter(const TMergeBase &base) : base(base), file(base.Path()) {}
  TBaseWriter(const TBaseWriter &) = delete;
  TBaseWriter &operator=(const TBaseWriter &) = delete;

  // Makes the folder and the temporary file; false, with the reason.
  bool Open(QString *error);
  void Write(const QByteArray &bytes);
  // Everything written has reached the temporary file (or agrees so far
  // with the base there, when none has been made).
  bool Flush() { return !opened || !writing || file.Flush(); }
  // The base now holds the bytes written; a base that held them already
  // is left as it was.
  bool Commit(QString *error);
  void Cancel();
  bool Is_Open() const { return opened; }

private:
  const TMergeBase &base;
  TSaveFile file;
  quint32 crc = 0;
  // The base as it is, read along with the writes as far as they agree.
  QFile existing;
  QByteArray existing_check;
  bool Start_File();

  QByteArray agreed;     // written before the temporary file was made
  bool opened = false;
  bool writing = false;  // the temporary file has been opened
  bool differs = false;
};

#endif
