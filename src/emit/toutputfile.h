#ifndef FORMWRIGHT_TOUTPUTFILE_H
#define FORMWRIGHT_TOUTPUTFILE_H

// The writers' output-file policy, for one generated file while it is being
// written. The text goes to a temporary file beside the target and replaces
// it only when complete, so that a full disk, a size limit or a kill never
// leaves a partial file where the next run would take it for the user's and
// move it to the backup.
//
// Promises: Flush() is true only when every byte handed to Write() is in the
// temporary file; Commit() only when the target now holds all of them. After
// a failure the target is as it was and the temporary file is gone.

#include "core/tsavefile.h"

#include <QByteArray>
#include <QString>

class TOutputFile
{
public:
  TOutputFile(const QString &path) : file(path) {}

  // Opens the temporary file in text mode; false for a link at the path.
  bool Open() { return file.Open(true); }
  void Write(const QByteArray &bytes) { file.Write(bytes); }
  bool Flush() { return file.Flush(); }
  bool Commit() { return file.Commit(); }
  void Cancel() { file.Cancel(); }
  QString Path() const { return file.Path(); }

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
  TSaveFile file;
};

#endif
