#include "emit/toutputfile.h"
#include "ui/tstatements.h"


namespace {

void Append_Hex(QByteArray &out, uint value, int digits)
{
  static const char hex[] = "0123456789abcdef";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out.append(hex[(value >> shift) & 0xf]);
}

} // namespace

void TOutputFile::Compare(const QByteArray &bytes)
{
  if (differs)
    return;
  if (!target_opened) {
    target_opened = true;
    // Only a plain file: a link, a pipe or a device is never read.
    if (TSaveFile::Kind(target.fileName()) != TSaveFile::TKind::File || !target.open(QIODevice::ReadOnly)) {
      differs = true;
      return;
    }
  }
  differs = target.read(bytes.size()) != bytes;
}

bool TOutputFile::Open()
{
  writing = true;
  TSaveFile::Remove_Leftovers(target.fileName() + ".old");
  TSaveFile::Remove_Leftovers(target.fileName(), false);
  Compare(QByteArray());
  return differs ? Start_Temporary() : true;
}

// The bytes that agreed with the target so far go first.
bool TOutputFile::Start_Temporary()
{
  if (temporary)
    return true;
  temporary = true;
  if (!file.Open(true))
    return false;
  file.Write(agreed);
  agreed.clear();
  agreed.squeeze();
  return true;
}

void TOutputFile::Write(const QByteArray &bytes)
{
  if (capture != nullptr)
    capture->append(bytes);
  if (tee)
    tee(bytes);
  Compare(bytes);
  if (!writing)
    return;
  if (!differs) {
    agreed.append(bytes);
    return;
  }
  Start_Temporary();
  file.Write(bytes);  // dropped when the temporary file could not be made
}

bool TOutputFile::Flush()
{
  if (!temporary && Same_As_Target())
    return true;
  Start_Temporary();
  return file.Flush();
}

bool TOutputFile::Commit()
{
  // The target holds these bytes already, but the caller replaces it all
  // the same (it may have moved it to its backup).
  Start_Temporary();
  return file.Commit();
}

bool TOutputFile::Same_As_Target()
{
  Compare(QByteArray());
  if (differs)
    return false;
  char extra;
  if (target.read(&extra, 1) != 0)
    differs = true;
  return !differs;
}

QByteArray TOutputFile::Encode_Text(const QString &text)
{
  QByteArray out;
  out.reserve(text.size());
  Append_Encoded(out, text);
  return out;
}

// One encoding for every text: through the bytes the statement lists keep.
void TOutputFile::Append_Encoded(QByteArray &out, const QString &text)
{
  const QByteArray bytes = TStatements::Bytes_Of(text);
  Append_Encoded_Utf8(out, bytes.constData(), bytes.size());
}

void TOutputFile::Append_Encoded_Utf8(QByteArray &out, const char *data, int size)
{
  const uchar *in = reinterpret_cast<const uchar *>(data);
  uchar any = 0;
  for (int i = 0; i < size; ++i)
    any |= in[i];
  if (any < 0x80) {
    out.append(data, size);
    return;
  }
  const uchar *end = in + size;
  while (in < end) {
    const uint code = TStatements::Next_Code_Point(in);
    if (code < 0x80) {
      out.append(char(code));
    } else if (QChar::isSurrogate(code)) {
      // A lone surrogate names no character.
      out.append('?');
    } else if (code > 0xffff) {
      out.append("\\U");
      Append_Hex(out, code, 8);
    } else {
      out.append("\\u");
      Append_Hex(out, code, 4);
    }
  }
}
