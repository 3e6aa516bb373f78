#ifndef FORMWRIGHT_TSORTEDWORDS_H
#define FORMWRIGHT_TSORTEDWORDS_H

// Fixed lists of ASCII words looked up where they stand: an array of C
// strings, or a block of text with offsets, sorted by bytes (the order of QString for ASCII), searched by
// halves. Nothing is built at start, so that a process that translates one
// small form pays only for the few look-ups it makes.
//
// Promises: Contains() is exact and case-sensitive; a text with any
// character outside ASCII is in no list. Is_Sorted() can check a list at
// compile time.

#include <QString>

#include <cstddef>

namespace TSortedWords {

// Below zero, zero or above zero as text sorts before, as or after word.
inline int Compare(const QChar *text, int size, const char *word)
{
  for (int i = 0; i < size; ++i) {
    const int c = static_cast<unsigned char>(word[i]);
    if (c == 0)
      return 1;
    const int t = text[i].unicode();
    if (t != c)
      return t < c ? -1 : 1;
  }
  return word[size] == 0 ? 0 : -1;
}

// Words stored as one block of text (each ends in a zero byte) and the
// offset of each in the block, sorted: constant data that the loader does
// not relocate, as it would an array of pointers.
struct TBlock
{
  const char *text;
  const unsigned *offsets;
  std::size_t count;

  const char *Word(std::size_t index) const { return text + offsets[index]; }
};

// The index of text among the count words from first, or -1.
inline int Find(const TBlock &block, std::size_t first, std::size_t count, const QChar *text, int size)
{
  std::size_t low = first, high = first + count;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = Compare(text, size, block.Word(middle));
    if (order == 0)
      return int(middle);
    if (order < 0)
      high = middle;
    else
      low = middle + 1;
  }
  return -1;
}

// The index of text in words[0, count), or -1.
inline int Find(const char *const *words, std::size_t count, const QChar *text, int size)
{
  std::size_t low = 0, high = count;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = Compare(text, size, words[middle]);
    if (order == 0)
      return int(middle);
    if (order < 0)
      high = middle;
    else
      low = middle + 1;
  }
  return -1;
}

inline bool Contains(const char *const *words, std::size_t count, const QString &text)
{
  return Find(words, count, text.constData(), text.size()) >= 0;
}

template <std::size_t N>
inline bool Contains(const char *const (&words)[N], const QString &text)
{
  return Contains(words, N, text);
}

constexpr bool Is_Before(const char *a, const char *b)
{
  for (; *a != 0 && *a == *b; ++a, ++b) {
  }
  return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

// Strictly ascending: sorted and without duplicates.
template <std::size_t N>
constexpr bool Is_Sorted(const char *const (&words)[N])
{
  for (std::size_t i = 1; i < N; ++i)
    if (!Is_Before(words[i - 1], words[i]))
      return false;
  return true;
}

} // namespace TSortedWords

#endif
