#ifndef FORMWRIGHT_XMLFILE_H
#define FORMWRIGHT_XMLFILE_H

// The XML file support, in two halves. The form tree (core/xmlfile.cpp): a
// compact read-only tree of one form, loaded in one guarded pass (straight
// from the bytes for a form of the common shape, core/xmlfastread.h, else
// by Qt's stream reader; both make the same tree), and checked readers on
// it; the translator reads forms only this way. The DOM
// (core/xmldom.cpp): checked readers and writers of DOM nodes, loading and
// saving of whole XML documents.
//
// Every failure is thrown as a TXmlFileException whose message is the text of
// an error log line (the log sink puts the "ERR:  " tag in front). The optional flag that ends every reader's
// argument list only covers a missing item; a null parent always throws.
// A failing read leaves the document as it was, and a failed load leaves the
// identification and document type name fields as they were.
//
// Constructing a TXmlFile sets the DOM's process-wide invalid-data policy to
// return null nodes. Loading parses any well-formed XML, characters beyond
// U+FFFF included; Write_Node_Data refuses only what XML cannot hold.
// Saving, indented or compact, writes the encoding the document declares,
// and a compact file holds one line yet reads back with the same text.

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QString>
#include <QStringView>

#include <new>
#include <memory>
#include <vector>

// The one failure of the XML file support: the text of an error log line, without its tag.
class TXmlFileException
{
public:
  explicit TXmlFileException(const QString &message) : message(message) {}
  QString message;
};

class QXmlStreamReader;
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
  // The child elements with that tag (all for an empty tag) as a range; a
  // null node has none. TXmlFile::Child_Elements is the checked variant.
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
  ~TXmlChunks()
  {
    for (const TChunk &chunk : chunks) {
      for (int i = 0; i < chunk.used; ++i)
        chunk.data[i].~T();
      ::operator delete(chunk.data);
    }
  }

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
// a form repeats are shared rather than copied.
class TXmlTree
{
public:
  TXmlTree() = default;
  TXmlTree(const TXmlTree &) = delete;
  TXmlTree &operator=(const TXmlTree &) = delete;

  TXmlElement Root() const;

  TXmlChunks<TXmlNodeData> nodes;
  TXmlChunks<TXmlAttributeData> attributes;
};

// The guard of the form loader, fed one stream token at a time. It refuses
// what would exhaust the stack or the memory of the loader and of the
// translator's recursions: nesting deeper than TXmlFile::Max_Form_Depth,
// entity declarations (the parsers limit how far one entity expands, not how
// often it is referenced), and a form whose code would be many times its
// own size (a rough estimate from the names its elements repeat and the text
// it holds).
class TXmlFormGuard
{
public:
  explicit TXmlFormGuard(qint64 file_size);
  // An element with that tag whose name attribute has that length. Throws
  // TXmlFileException for too deep a nesting or too much code.
  void Enter(QStringView tag, int name);
  void Leave();
  // Charges character data for what it becomes in the code; throws like
  // Enter.
  void Text(QStringView text);
  // The same for a run of n characters with line_feeds line feeds among
  // them and nothing beyond ASCII.
  void Ascii_Text(qint64 n, qint64 line_feeds);
  // Raises a stream error on the reader when the DTD declares entities.
  static void Check_Declarations(QXmlStreamReader &reader);

private:
  struct TNames
  {
    qint64 widget = 0;
    qint64 layout = 0;
    qint64 item = 0;
    qint64 Sum() const { return widget + layout + item; }
  };
  void Charge(qint64 amount);

  std::vector<TNames> names;
  qint64 form_name = 0;
  qint64 cost = 0;
  qint64 limit = 0;
};

// One DOM document with its root, loaded from or saved to file_name or
// memory, and the checked accessors that read and write its nodes.
class TXmlFile
{
public:
  TXmlFile();

  // Readers on the DOM, element variants (names in messages are tag names).
  QString Read_Node_Text(const QDomElement &node, bool optional = false) const;
  QString Read_Attribute(const QDomElement &element, const QString &name, bool optional = false) const;
  QDomElement Get_Child_Element(const QDomElement &parent, const QString &tag, bool optional = false) const;
  QDomElement Get_Sibling_Element(const QDomElement &current, const QString &tag, bool optional = false) const;
  QDomNode Get_First_Node(const QDomElement &parent, bool optional = false) const;

  // Readers on the DOM, node variants (names in messages are local names).
  QString Read_Node_Text(const QDomNode &node, bool optional = false) const;
  QString Read_Attribute(const QDomNode &node, const QString &name, bool optional = false) const;
  QDomElement Get_Child_Element(const QDomNode &parent, const QString &tag, bool optional = false) const;
  QDomNode Get_First_Node(const QDomNode &parent, bool optional = false) const;
  QDomNode Get_Next_Node(const QDomNode &current, bool optional = false) const;

  // Readers on the form tree, with the messages of their DOM counterparts.
  QString Read_Node_Text(const TXmlElement &node, bool optional = false) const;
  QString Read_Attribute(const TXmlElement &element, const QString &name, bool optional = false) const;
  TXmlElement Get_Child_Element(const TXmlElement &parent, const QString &tag, bool optional = false) const;
  TXmlElement Get_Sibling_Element(const TXmlElement &current, const QString &tag, bool optional = false) const;
  TXmlNode Get_First_Node(const TXmlElement &parent, bool optional = false) const;
  QString Read_Node_Text(const TXmlNode &node, bool optional = false) const;
  QString Read_Attribute(const TXmlNode &node, const QString &name, bool optional = false) const;
  TXmlElement Get_Child_Element(const TXmlNode &parent, const QString &tag, bool optional = false) const;
  TXmlNode Get_First_Node(const TXmlNode &parent, bool optional = false) const;
  TXmlNode Get_Next_Node(const TXmlNode &current, bool optional = false) const;
  // Every child element of parent with that tag; a null parent throws as
  // in Get_Child_Element, a parent without such children gives an empty range.
  TXmlChildElements Child_Elements(const TXmlElement &parent, const QString &tag) const;

  // Writers of the DOM.
  QDomElement Create_Element(QDomNode &parent, const QString &name);
  void Write_Node_Data(QDomNode &node, const QString &data);
  void Write_Node_Data(QDomNode &node, double data, int precision);
  void Write_Node_Data(QDomNode &node, int data);
  void Create_Attribute(QDomElement &element, const QString &name, const QString &value);
  void Create_Attribute(QDomElement &element, const QString &name, double value, int precision);
  void Create_Attribute(QDomElement &element, const QString &name, int value);

  // Documents: DOM loaders and savers, and the form tree loaders.
  void Load_File(const QString &identification, int *version, bool namespace_processing);
  void Load_Data(const QByteArray &data, const QString &identification, int *version,
                 bool namespace_processing);
  // Reads file_name as a form into form_tree and form_root, in one pass
  // with namespace processing, instead of into the DOM. Besides the
  // messages of Load_File it refuses a form nested deeper than
  // Max_Form_Depth ("Form nesting deeper than 1000 levels."), one that
  // declares entities (as a parse error), and one whose code would be many
  // times its own size ("Form would generate too much code.").
  void Load_Form_File(const QString &identification);
  // The same for a form in memory.
  void Load_Form_Data(const QByteArray &data, const QString &identification);
  void New_Document(const QString &root_name, int version);
  void New_Typed_Document(const QString &type_name, const QString &root_name, int version);
  void Save_File(bool compact);
  void Save_Data(QByteArray &target, bool compact);

  QDomDocument document;
  QDomElement root;
  QString file_name;
  QString identification;
  QString document_type_name;
  std::shared_ptr<const TXmlTree> form_tree;
  TXmlElement form_root;
  // The form loaders read a form of the common shape straight from its
  // bytes (core/xmlfastread.h), which makes the tree the stream pass makes;
  // off, every form takes the stream pass (to compare the two).
  bool direct_reading = true;

  // Deepest element nesting a form may have; real forms stay far below it.
  static constexpr int Max_Form_Depth = 1000;

private:
  void Finish_Load(const QString &identification, int *version);
  void Read_Form_Tree(QXmlStreamReader &reader, qint64 size, const QString &source,
                      const QString &identification);
  void Take_Form_Tree(std::shared_ptr<const TXmlTree> tree, const QString &identification);
  QByteArray Serialise(bool compact) const;
};

#endif
