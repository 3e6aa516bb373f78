#include "ui/tstatements.h"

#include <cstring>

namespace {

// UTF-8 of a text into out, which has room for three bytes per character;
// a lone surrogate is written as a code point of its own, so that every
// UTF-16 text has bytes and reads back the same. Returns the bytes written.
size_t Encode(const QChar *data, int size, char *out)
{
  char *const start = out;
  int i = 0;
  while (i < size) {
    // Runs of ASCII four characters at a time: statements are nearly all
    // ASCII.
    while (i + 4 <= size) {
      quint64 word;
      std::memcpy(&word, data + i, sizeof(word));
      if (word & Q_UINT64_C(0xff80ff80ff80ff80))
        break;
      out[0] = char(word);
      out[1] = char(word >> 16);
      out[2] = char(word >> 32);
      out[3] = char(word >> 48);
      out += 4;
      i += 4;
    }
    if (i == size)
      break;
    uint code = data[i++].unicode();
    if (code < 0x80) {
      *out++ = char(code);
    } else if (code < 0x800) {
      *out++ = char(0xc0 | (code >> 6));
      *out++ = char(0x80 | (code & 0x3f));
    } else {
      if (QChar::isHighSurrogate(code) && i < size && QChar::isLowSurrogate(data[i].unicode())) {
        code = QChar::surrogateToUcs4(ushort(code), data[i++].unicode());
        *out++ = char(0xf0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3f));
      } else {
        *out++ = char(0xe0 | (code >> 12));
      }
      *out++ = char(0x80 | ((code >> 6) & 0x3f));
      *out++ = char(0x80 | (code & 0x3f));
    }
  }
  return size_t(out - start);
}

QString Decode(const char *data, int size)
{
  QString text(size, Qt::Uninitialized);
  QChar *out = text.data();
  const uchar *in = reinterpret_cast<const uchar *>(data);
  const uchar *end = in + size;
  while (in < end) {
    const uint code = TStatements::Next_Code_Point(in);
    if (code > 0xffff) {
      *out++ = QChar(QChar::highSurrogate(code));
      *out++ = QChar(QChar::lowSurrogate(code));
    } else {
      *out++ = QChar(ushort(code));
    }
  }
  text.resize(int(out - text.constData()));
  return text;
}

} // namespace

TStatements::TStatements(std::initializer_list<QString> statements)
{
  for (const QString &statement : statements)
    append(statement);
}

TStatements::TStatements(const QStringList &statements)
{
  append(statements);
}

TStatements &TStatements::operator=(const QStringList &statements)
{
  clear();
  append(statements);
  return *this;
}

TStatements::TStatements(const TStatements &other)
{
  *this = other;
}

TStatements &TStatements::operator=(const TStatements &other)
{
  if (this == &other)
    return *this;
  clear();
  for (int i = 0; i < other.size(); ++i) {
    const TBytes bytes = other.Raw(i);
    TEntry entry;
    std::memcpy(Reserve(size_t(bytes.size), entry), bytes.data, size_t(bytes.size));
    entries.push_back(entry);
  }
  return *this;
}

// Room for one statement at the end of the last block; a statement never
// spans two blocks, and one larger than a block gets a block of its own.
// The blocks grow from a small first one to Block_Size, so that the few
// statements of a small form do not cost a fresh process a megabyte of
// pages per list.
char *TStatements::Reserve(size_t bytes, TEntry &entry)
{
  if (blocks.empty() || blocks.back().capacity - blocks.back().used < bytes) {
    TBlock block;
    const size_t next = blocks.empty() ? First_Block_Size : qMin(Block_Size, blocks.back().capacity * 2);
    block.capacity = qMax(bytes, next);
    block.data.reset(new char[block.capacity]);
    blocks.push_back(std::move(block));
  }
  TBlock &block = blocks.back();
  entry.block = quint32(blocks.size() - 1);
  entry.offset = quint32(block.used);
  entry.size = quint32(bytes);
  block.used += bytes;
  return block.data.get() + entry.offset;
}

void TStatements::append(const QString &statement)
{
  TEntry entry;
  const size_t room = size_t(statement.size()) * 3;
  const size_t used = Encode(statement.constData(), statement.size(), Reserve(room, entry));
  // The room not needed goes back to the block.
  blocks.back().used -= room - used;
  entry.size = quint32(used);
  entries.push_back(entry);
}

void TStatements::append(const QStringList &statements)
{
  for (const QString &statement : statements)
    append(statement);
}

TStatements &TStatements::operator<<(const QString &statement)
{
  append(statement);
  return *this;
}

TStatements &TStatements::operator+=(const QString &statement)
{
  append(statement);
  return *this;
}

TStatements &TStatements::operator+=(const QStringList &statements)
{
  append(statements);
  return *this;
}

void TStatements::clear()
{
  blocks.clear();
  entries.clear();
}

// The bytes of the statements dropped stay in their block: statements are
// dropped rarely and few at a time, and inserted ones need not lie in order.
void TStatements::Truncate(int count)
{
  if (count >= 0 && count < size())
    entries.resize(size_t(count));
}

QByteArray TStatements::Bytes_Of(const QString &text)
{
  QByteArray bytes(text.size() * 3, Qt::Uninitialized);
  bytes.resize(int(Encode(text.constData(), text.size(), bytes.data())));
  return bytes;
}

TStatements::TBytes TStatements::Raw(int index) const
{
  const TEntry &entry = entries[size_t(index)];
  return {blocks[entry.block].data.get() + entry.offset, int(entry.size)};
}

QString TStatements::at(int index) const
{
  if (index < 0 || index >= size())
    return QString();
  const TBytes bytes = Raw(index);
  return Decode(bytes.data, bytes.size);
}

QStringList TStatements::mid(int from) const
{
  QStringList list;
  for (int i = qMax(from, 0); i < size(); ++i)
    list.append(at(i));
  return list;
}

int TStatements::indexOf(const QString &statement) const
{
  for (int i = 0; i < size(); ++i)
    if (at(i) == statement)
      return i;
  return -1;
}

QStringList TStatements::toList() const
{
  return mid(0);
}

bool TStatements::operator==(const TStatements &other) const
{
  if (size() != other.size())
    return false;
  for (int i = 0; i < size(); ++i) {
    const TBytes a = Raw(i);
    const TBytes b = other.Raw(i);
    if (a.size != b.size || std::memcmp(a.data, b.data, size_t(a.size)) != 0)
      return false;
  }
  return true;
}
