#ifndef FORMWRIGHT_XMLTREE_H
#define FORMWRIGHT_XMLTREE_H

// The form tree: a compact read-only tree of one XML file, as the form
// loader (core/formloader.h) makes it, and the handles that walk it with
// the part of the DOM's node interface that reading a form needs. The
// checked readers on it are in core/xmlreader.h.
//
// Promises: a handle stays valid as long as its tree lives, also when the
// tree is moved; the tree is never copied.

#include <QString>

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

class TXmlElement;
class TXmlChildElements;

// Storage of one node of a TXmlTree (see TXmlNode for the access).
struct TXmlAttributeData
{
  QString name;
  QString value;
};

struct TXmlNodeData
{
  enum TKind : unsigned char { Element, Text, Cdata, Comment, Instruction };
  QString name;   // tag name of an element, target of an instruction
  QString value;  // text of a text, CDATA section, comment or instruction
  TXmlNodeData *parent = nullptr;
  TXmlNodeData *first_child = nullptr;
  TXmlNodeData *next_sibling = nullptr;
  const TXmlAttributeData *attributes = nullptr;
  int attribute_count = 0;
  TKind kind = Element;
};

// A read-only handle on one node of a TXmlTree, with the part of the DOM's
// node interface that reading a form needs. It is one pointer, cheap to
// copy, and valid as long as its tree lives; a default handle is null.
class TXmlNode
{
public:
  TXmlNode() = default;
  explicit TXmlNode(const TXmlNodeData *data) : data(data) {}

  bool isNull() const { return data == nullptr; }
  bool isElement() const;
  bool isText() const;  // CDATA sections included, as in the DOM
  // "#text", "#cdata-section", "#comment" or the instruction's target for
  // other nodes, the qualified name for elements.
  QString nodeName() const;
  QString localName() const;
  QString nodeValue() const;
  TXmlNode parentNode() const;
  TXmlNode firstChild() const;
  TXmlNode nextSibling() const;
  TXmlElement firstChildElement(const QString &tag = QString()) const;
  TXmlElement nextSiblingElement(const QString &tag = QString()) const;
  // The same for a tag the code spells out ("property"): compared as it
  // is, without a string made for it on every call.
  TXmlElement firstChildElement(QLatin1String tag) const;
  TXmlElement nextSiblingElement(QLatin1String tag) const;
  template <std::size_t N>
  TXmlElement firstChildElement(const char (&tag)[N]) const;
  template <std::size_t N>
  TXmlElement nextSiblingElement(const char (&tag)[N]) const;
  // The child elements with that tag (all for an empty tag) as a range; a
  // null node has none. TXmlReader::Child_Elements is the checked variant.
  TXmlChildElements childElements(const QString &tag = QString()) const;
  TXmlElement toElement() const;
  bool operator==(const TXmlNode &other) const { return data == other.data; }
  bool operator!=(const TXmlNode &other) const { return data != other.data; }
  // The node's identity, for tables keyed by element.
  const void *Identity() const { return data; }

protected:
  const TXmlNodeData *data = nullptr;
};

// A handle on an element, or null.
class TXmlElement : public TXmlNode
{
public:
  TXmlElement() = default;
  explicit TXmlElement(const TXmlNodeData *data) : TXmlNode(data) {}

  QString tagName() const;
  bool hasAttribute(const QString &name) const;
  QString attribute(const QString &name, const QString &default_value = QString()) const;
  // The same for a name the code spells out ("class").
  bool hasAttribute(QLatin1String name) const;
  QString attribute(QLatin1String name, const QString &default_value = QString()) const;
  template <std::size_t N>
  bool hasAttribute(const char (&name)[N]) const
  {
    return hasAttribute(QLatin1String(name));
  }
  template <std::size_t N>
  QString attribute(const char (&name)[N], const QString &default_value = QString()) const
  {
    return attribute(QLatin1String(name), default_value);
  }
  int attributeCount() const;
  QString attributeName(int index) const;
  QString attributeValue(int index) const;
  // The texts of all descendants joined, as the DOM's text().
  QString text() const;
};

// The child elements of one element that carry one tag name (every child
// element for an empty tag), in document order, for a range-based for:
//   for (const TXmlElement &property : xml.Child_Elements(widget, QStringLiteral("property")))
// It holds the first child and the tag; stepping allocates nothing.
class TXmlChildElements
{
public:
  class Iterator
  {
  public:
    Iterator(const TXmlElement &current, const QString *tag) : current(current), tag(tag) {}
    const TXmlElement &operator*() const { return current; }
    const TXmlElement *operator->() const { return &current; }
    Iterator &operator++()
    {
      current = current.nextSiblingElement(*tag);
      return *this;
    }
    bool operator==(const Iterator &other) const { return current == other.current; }
    bool operator!=(const Iterator &other) const { return current != other.current; }

  private:
    TXmlElement current;
    const QString *tag;
  };

  TXmlChildElements(const TXmlElement &first, const QString &tag) : first(first), tag(tag) {}
  Iterator begin() const { return Iterator(first, &tag); }
  Iterator end() const { return Iterator(TXmlElement(), &tag); }
  bool empty() const { return first.isNull(); }
  // Walks the children to count them.
  int size() const
  {
    int count = 0;
    for (auto it = begin(); it != end(); ++it)
      ++count;
    return count;
  }

private:
  TXmlElement first;
  QString tag;
};

template <std::size_t N>
TXmlElement TXmlNode::firstChildElement(const char (&tag)[N]) const
{
  return firstChildElement(QLatin1String(tag));
}

template <std::size_t N>
TXmlElement TXmlNode::nextSiblingElement(const char (&tag)[N]) const
{
  return nextSiblingElement(QLatin1String(tag));
}

inline TXmlChildElements TXmlNode::childElements(const QString &tag) const
{
  return TXmlChildElements(firstChildElement(tag), tag);
}

// Storage that never moves what it holds: runs of default-constructed
// objects in chunks that grow with the tree (a hundred-thousand-widget form
// has millions of nodes, which a deque would get in 500-byte pieces).
template <typename T>
class TXmlChunks
{
public:
  TXmlChunks() = default;
  TXmlChunks(const TXmlChunks &) = delete;
  TXmlChunks &operator=(const TXmlChunks &) = delete;
  // A move hands over the chunks themselves: what they hold stays where
  // it is.
  TXmlChunks(TXmlChunks &&other) noexcept : chunks(std::move(other.chunks)), next_capacity(other.next_capacity)
  {
    other.chunks.clear();
  }
  TXmlChunks &operator=(TXmlChunks &&other) noexcept
  {
    if (this != &other) {
      Release();
      chunks = std::move(other.chunks);
      other.chunks.clear();
      next_capacity = other.next_capacity;
    }
    return *this;
  }
  ~TXmlChunks() { Release(); }

  bool empty() const { return chunks.empty(); }
  const T &front() const { return chunks.front().data[0]; }

  // n objects side by side.
  T *Add_Run(int n)
  {
    if (chunks.empty() || chunks.back().capacity - chunks.back().used < n) {
      const int capacity = qMax(n, next_capacity);
      next_capacity = qMin(next_capacity * 2, Largest_Chunk);
      chunks.push_back({static_cast<T *>(::operator new(sizeof(T) * size_t(capacity))), 0, capacity});
    }
    TChunk &chunk = chunks.back();
    T *run = chunk.data + chunk.used;
    for (int i = 0; i < n; ++i)
      new (run + i) T();
    chunk.used += n;
    return run;
  }

private:
  void Release()
  {
    for (const TChunk &chunk : chunks) {
      for (int i = 0; i < chunk.used; ++i)
        chunk.data[i].~T();
      ::operator delete(chunk.data);
    }
    chunks.clear();
  }

  struct TChunk
  {
    T *data;
    int used;
    int capacity;
  };
  static constexpr int Largest_Chunk = 1 << 15;
  std::vector<TChunk> chunks;
  int next_capacity = 64;
};

// A compact read-only element tree of one XML file. It keeps what the DOM
// keeps of a form (elements, attributes, texts, CDATA sections, comments and
// instructions; whitespace-only text between markup is dropped as the DOM
// drops it) in a fraction of the DOM's memory: the names and short values
// a form repeats are shared rather than copied. An empty tree has a null
// root.
class TXmlTree
{
public:
  TXmlTree() = default;
  TXmlTree(const TXmlTree &) = delete;
  TXmlTree &operator=(const TXmlTree &) = delete;
  TXmlTree(TXmlTree &&) noexcept = default;
  TXmlTree &operator=(TXmlTree &&) noexcept = default;

  TXmlElement Root() const;

  TXmlChunks<TXmlNodeData> nodes;
  TXmlChunks<TXmlAttributeData> attributes;
};

#endif
