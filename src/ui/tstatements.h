#ifndef FORMWRIGHT_TSTATEMENTS_H
#define FORMWRIGHT_TSTATEMENTS_H

// One section of the generated constructor's statements, in order. A large
// form has millions of them, so they are kept as one text in blocks, not as
// a string each: a statement costs its characters (UTF-8) and one index
// entry, about a third of a string of its own, and the source writer reads
// the blocks front to back.
//
// Promises: reading a statement back gives exactly the text appended, lone
// surrogates included; Raw gives its bytes without a copy, valid until the
// list changes; the list reads like a QStringList (size, at, iteration,
// comparison) wherever the translator and the tests use one.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TStatements
{
public:
  TStatements() = default;
  TStatements(std::initializer_list<QString> statements);
  // Explicit, so that comparing two QStringLists never means two lists of
  // statements.
  explicit TStatements(const QStringList &statements);
  TStatements &operator=(const QStringList &statements);
  TStatements(const TStatements &other);
  TStatements &operator=(const TStatements &other);
  TStatements(TStatements &&) = default;
  TStatements &operator=(TStatements &&) = default;

  void append(const QString &statement);
  void append(const QStringList &statements);
  TStatements &operator<<(const QString &statement);
  TStatements &operator+=(const QString &statement);
  TStatements &operator+=(const QStringList &statements);

  int size() const { return int(entries.size()); }
  bool isEmpty() const { return entries.empty(); }
  void clear();
  // Keeps the first count statements.
  void Truncate(int count);
  // Before the statement at position; at the end for a position out of range.

  QString at(int index) const;
  QString operator[](int index) const { return at(index); }
  QString first() const { return at(0); }
  QString last() const { return at(size() - 1); }
  QStringList mid(int from) const;
  int indexOf(const QString &statement) const;
  QStringList toList() const;
  operator QStringList() const { return toList(); }

  // The statement's bytes: UTF-8, a lone surrogate as the three bytes
  // UTF-8 would give its code point.
  struct TBytes
  {
    const char *data;
    int size;
  };
  TBytes Raw(int index) const;
  // The bytes a text has in the list.
  static QByteArray Bytes_Of(const QString &text);
  // The code point of the sequence at in, which moves past it; a lone
  // surrogate comes back as itself.
  static uint Next_Code_Point(const uchar *&in)
  {
    const uint lead = *in++;
    if (lead < 0x80)
      return lead;
    if (lead < 0xe0) {
      const uint code = ((lead & 0x1f) << 6) | (in[0] & 0x3f);
      in += 1;
      return code;
    }
    if (lead < 0xf0) {
      const uint code = ((lead & 0x0f) << 12) | ((in[0] & 0x3f) << 6) | (in[1] & 0x3f);
      in += 2;
      return code;
    }
    const uint code = ((lead & 0x07) << 18) | ((in[0] & 0x3f) << 12) | ((in[1] & 0x3f) << 6) | (in[2] & 0x3f);
    in += 3;
    return code;
  }

  class const_iterator
  {
  public:
    const_iterator(const TStatements *list, int index) : list(list), index(index) {}
    QString operator*() const { return list->at(index); }
    const_iterator &operator++()
    {
      ++index;
      return *this;
    }
    bool operator!=(const const_iterator &other) const { return index != other.index; }
    bool operator==(const const_iterator &other) const { return index == other.index; }

  private:
    const TStatements *list;
    int index;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

  bool operator==(const TStatements &other) const;
  bool operator!=(const TStatements &other) const { return !(*this == other); }
  bool operator==(const QStringList &other) const { return toList() == other; }
  bool operator!=(const QStringList &other) const { return !(*this == other); }

private:
  struct TEntry
  {
    quint32 block;
    quint32 offset;
    quint32 size;
  };
  struct TBlock
  {
    std::unique_ptr<char[]> data;
    size_t capacity = 0;
    size_t used = 0;
  };

  char *Reserve(size_t bytes, TEntry &entry);

  static constexpr size_t First_Block_Size = size_t(1) << 12;
  static constexpr size_t Block_Size = size_t(1) << 20;
  std::vector<TBlock> blocks;
  std::vector<TEntry> entries;
};

inline bool operator==(const QStringList &list, const TStatements &statements)
{
  return statements == list;
}

#endif
