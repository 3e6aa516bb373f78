#ifndef FORMWRIGHT_TOUTPUTFILE_H
#define FORMWRIGHT_TOUTPUTFILE_H

// The writers' output-file policy, for one generated file while it is being
// written. The text goes to a temporary file beside the target and replaces
// it only when complete, so that a full disk, a size limit or a kill never
// leaves a partial file where the next run would take it for the user's and
// move it to the backup.
//
// The bytes are first compared with the plain file at the target, as they
// come: the temporary file is made only at the first byte that differs (or
// at once when there is no such file), so that an unchanged file costs a
// read and no write, sync or rename, and is left alone even on a full disk
// or under a file-size limit. The bytes that agreed so far are held until
// then.
//
// Promises: Flush() is true only when every byte handed to Write() is in the
// temporary file, or the target holds exactly those bytes; Commit() only
// when the target now holds all of them. After a failure the target is as
// it was and the temporary file is gone. Same_As_Target() tells whether the
// bytes written equal the plain file at the target, so that a run that
// would write the same leaves the file alone.

#include "core/tsavefile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

class TOutputFile
{
public:
  TOutputFile(const QString &path) : file(path), target(path) {}

  // The file is to be written: the temporary file (text mode) is opened
  // now when there is no plain file at the target to compare with, else
  // at the first difference. False for a link at the path.
  bool Open();
  // Without Open(), the bytes handed to Write() are only compared with the
  // target: for a file that is kept whatever the run makes.
  void Write(const QByteArray &bytes);
  // Every byte written from now on is also appended to bytes.
  void Capture(QByteArray *bytes) { capture = bytes; }
  // Every byte written from now on is also handed to also (the merge base,
  // written along with the file).
  void Tee(std::function<void(const QByteArray &)> also) { tee = std::move(also); }
  bool Flush();
  // Whether the target is a plain file holding exactly the bytes written.
  bool Same_As_Target();
  bool Commit();
  void Cancel() { file.Cancel(); }
  QString Path() const { return file.Path(); }
  // Why the last operation failed.
  QString Error_String() const { return file.Error_String(); }

  // Generated text as file bytes: ASCII unchanged, every other character
  // as a universal character name (\u00e9, \U0001f600). Non-ASCII text only
  // occurs inside string literals of the generated code, where the compiler
  // turns the name back into the very character; raw Latin-1 bytes there
  // would not compile, and characters beyond Latin-1 would be lost. A lone
  // surrogate, which names no character, becomes "?".
  static QByteArray Encode_Text(const QString &text);
  // The same, appended to out.
  static void Append_Encoded(QByteArray &out, const QString &text);
  // The same for a text in UTF-8 whose lone surrogates stand as the three
  // bytes of their code points (a statement list's bytes).
  static void Append_Encoded_Utf8(QByteArray &out, const char *data, int size);

private:
  void Compare(const QByteArray &bytes);
  bool Start_Temporary();


  TSaveFile file;
  // The target as it is, read along with the writes as far as they agree.
  QFile target;
  QByteArray *capture = nullptr;
  std::function<void(const QByteArray &)> tee;
  bool writing = false;    // Open() was called
  bool temporary = false;  // the temporary file is open
  QByteArray agreed;       // written before the temporary file was opened
  bool target_opened = false;
  bool differs = false;
};

#endif
