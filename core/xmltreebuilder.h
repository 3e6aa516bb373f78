#ifndef FORMWRIGHT_XMLTREEBUILDER_H
#define FORMWRIGHT_XMLTREEBUILDER_H

// The one builder of a form tree, for the two readers of a form: the stream
// reader's pass (core/formloader.cpp) and the direct reader of plain UTF-8
// forms (core/xmlfastread.cpp). Both hand it the same events in document
// order, so that both make the same tree; the guard sees every element and
// every text on the way. For those two files only.

#include "core/xmlformguard.h"
#include "core/xmltree.h"

#include <QString>
#include <QStringView>

#include <vector>

class TXmlTreeBuilder
{
public:
  TXmlTreeBuilder(TXmlTree &tree, qint64 size);

  // An element with that many attributes, and then each of them, in
  // document order; the guard is charged for it first (name_size: the
  // length of its name attribute). Throws TXmlFileException from the guard.
  void Start_Element(const QString &tag, int name_size, int attribute_count);
  void Add_Attribute(const QString &name, const QString &value);
  void End_Element();
  // One whole run of character data between two pieces of markup, already
  // charged to the guard; a run of XML white space only is dropped, as the
  // DOM drops it.
  void Add_Text(const QString &text);
  void Add_Node(TXmlNodeData::TKind kind, const QString &name, const QString &value);
  TXmlFormGuard guard;

private:
  TXmlNodeData *Append(TXmlNodeData::TKind kind, const QString &name, const QString &value);

  struct TOpen
  {
    TXmlNodeData *element;
    TXmlNodeData *last_child;
  };

  TXmlTree &tree;
  std::vector<TOpen> open;
  TXmlAttributeData *next_attribute = nullptr;
  TXmlAttributeData *attributes_end = nullptr;
};

bool Is_Xml_Space_Only(QStringView text);

// Shares the texts a form repeats (tag and attribute names, enum values,
// class names) between all their occurrences without holding every text
// it has ever seen: a small direct-mapped cache, looked up by the reader's
// own view of the text, so that a repeated text costs neither an
// allocation nor a copy and a unique one (an object name) costs no more
// than its own copy. A table of all texts would grow with the form and
// miss the processor's caches on nearly every lookup.
class TTextCache
{
public:
  explicit TTextCache(int bits) : entries(size_t(1) << bits), mask((size_t(1) << bits) - 1) {}
  // A cache for a form of size bytes, at most 2^most_bits entries: a small
  // form needs few, and a table larger than the form would cost a fresh
  // process more in pages to clear than the sharing saves.
  TTextCache(qint64 size, int most_bits) : TTextCache(Bits_For(size, most_bits)) {}

  static int Bits_For(qint64 size, int most_bits)
  {
    int bits = 6;
    while (bits < most_bits && (qint64(1) << bits) < size / 16)
      ++bits;
    return bits;
  }

  // The text whose hash is hash: the cached one where same(cached) holds,
  // else make()'s, which then takes the entry.
  template <typename Same, typename Make>
  const QString &Get(uint hash, const Same &same, const Make &make)
  {
    TEntry &entry = entries[hash & mask];
    // The hash is compared first: it sits in the table, while the text of
    // an entry that does not match may long have left the caches.
    if (entry.hash != hash || !same(entry.text)) {
      entry.hash = hash;
      entry.text = make();
    }
    return entry.text;
  }

private:
  struct TEntry
  {
    uint hash = 0;
    QString text;
  };
  std::vector<TEntry> entries;
  const size_t mask;
};

#endif
