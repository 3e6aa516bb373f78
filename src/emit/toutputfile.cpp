#include "emit/toutputfile.h"

namespace {

void Append_Hex(QByteArray &out, uint value, int digits)
{
  static const char hex[] = "0123456789abcdef";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out.append(hex[(value >> shift) & 0xf]);
}

} // namespace

QByteArray TOutputFile::Encode_Text(const QString &text)
{
  QByteArray out;
  out.reserve(text.size());
  Append_Encoded(out, text);
  return out;
}

void TOutputFile::Append_Encoded(QByteArray &out, const QString &text)
{
  const QChar *data = text.constData();
  const int size = text.size();
  // Almost every statement is ASCII through and through: one test of the
  // whole text and one copy, both loops the compiler can vectorise.
  ushort any = 0;
  for (int i = 0; i < size; ++i)
    any |= data[i].unicode();
  if (any < 0x80) {
    const int start = out.size();
    out.resize(start + size);
    char *target = out.data() + start;
    for (int i = 0; i < size; ++i)
      target[i] = char(data[i].unicode());
    return;
  }
  for (int i = 0; i < size; ++i) {
    const ushort unit = data[i].unicode();
    if (unit < 0x80) {
      // Generated code is almost all ASCII: copy the whole run at once.
      int end = i + 1;
      while (end < size && data[end].unicode() < 0x80)
        ++end;
      const int start = out.size();
      out.resize(start + end - i);
      char *target = out.data() + start;
      for (int k = i; k < end; ++k)
        *target++ = char(data[k].unicode());
      i = end - 1;
    } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(data[i + 1].unicode())) {
      out.append("\\U");
      Append_Hex(out, QChar::surrogateToUcs4(unit, data[i + 1].unicode()), 8);
      ++i;
    } else if (QChar::isSurrogate(unit)) {
      out.append('?');
    } else {
      out.append("\\u");
      Append_Hex(out, unit, 4);
    }
  }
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
    const uint lead = *in++;
    if (lead < 0x80) {
      out.append(char(lead));
    } else if (lead < 0xe0) {
      out.append("\\u");
      Append_Hex(out, ((lead & 0x1f) << 6) | (in[0] & 0x3f), 4);
      in += 1;
    } else if (lead < 0xf0) {
      const uint code = ((lead & 0x0f) << 12) | ((in[0] & 0x3f) << 6) | (in[1] & 0x3f);
      if (QChar::isSurrogate(code)) {
        out.append('?');
      } else {
        out.append("\\u");
        Append_Hex(out, code, 4);
      }
      in += 2;
    } else {
      out.append("\\U");
      Append_Hex(out, ((lead & 0x07) << 18) | ((in[0] & 0x3f) << 12) | ((in[1] & 0x3f) << 6) | (in[2] & 0x3f), 8);
      in += 3;
    }
  }
}
