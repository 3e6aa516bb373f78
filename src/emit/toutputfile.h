#ifndef FORMWRIGHT_TOUTPUTFILE_H
#define FORMWRIGHT_TOUTPUTFILE_H

// One generated file while it is being written. It remembers every write,
// flush and close error instead of dropping it, so that a writer can tell a
// complete file from one cut short by a full disk or a size limit, and it
// can take a partial file away again.
//
// Promises: Finish() is true only when every byte handed to Write() reached
// the file and the file closed without error.

#include <QByteArray>
#include <QFile>
#include <QString>

class TOutputFile
{
public:
  // Creates or truncates the file for writing in text mode.
  bool Open(const QString &path);
  void Write(const QByteArray &bytes);
  bool Finish();
  // Closes and deletes the file; used after a failed Finish().
  void Discard();
  QString Path() const { return file.fileName(); }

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
  QFile file;
  bool failed = false;
};

#endif
