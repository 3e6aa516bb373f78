// The form tree half of the XML file support: the compact element tree, the
// loader guard and the one-pass form loader, and the checked readers on the
// tree. The translator's hot path runs through this file only.

#include "core/xmlchecks.h"
#include "core/xmlfastread.h"
#include "core/xmltreebuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>

#include <cstring>

using namespace TXmlChecks;

namespace {

bool Matches(const TXmlNodeData *node, const QString &tag)
{
  return node->kind == TXmlNodeData::Element && (tag.isEmpty() || node->name == tag);
}

const TXmlNodeData *First_Element(const TXmlNodeData *node, const QString &tag)
{
  while (node != nullptr && !Matches(node, tag))
    node = node->next_sibling;
  return node;
}

QString Local_Part(const QString &name)
{
  const int colon = name.indexOf(':');
  return colon < 0 ? name : name.mid(colon + 1);
}

void Append_Texts(const TXmlNodeData *node, QString &out)
{
  for (const TXmlNodeData *child = node->first_child; child != nullptr; child = child->next_sibling) {
    if (child->kind == TXmlNodeData::Text || child->kind == TXmlNodeData::Cdata)
      out += child->value;
    else if (child->kind == TXmlNodeData::Element)
      Append_Texts(child, out);
  }
}

// The stream refuses a NUL character in text but lets one through inside a
// tag; XML allows it nowhere.
bool Has_Nul_In_Names(const QXmlStreamReader &reader)
{
  if (reader.qualifiedName().contains(QChar(0)))
    return true;
  // A const copy: walking a temporary one would detach and copy the list.
  const QXmlStreamAttributes attributes = reader.attributes();
  for (const QXmlStreamAttribute &attribute : attributes)
    if (attribute.qualifiedName().contains(QChar(0)) || attribute.value().contains(QChar(0)))
      return true;
  return false;
}

// source is "file" or "data", as in the DOM loaders' messages.
[[noreturn]] void Raise_Parse_Error(const QXmlStreamReader &reader, const QString &source)
{
  Raise(QString("Reference %1 XML parse error at line %2 column %3: %4")
          .arg(source)
          .arg(reader.lineNumber())
          .arg(reader.columnNumber())
          .arg(reader.errorString()));
}

// The shared copy of a name or short value the stream reader reports.
QString Cached(TTextCache &cache, QStringView text)
{
  if (text.isEmpty())
    return QString();
  const auto same = [text](const QString &cached) {
    return cached.size() == text.size() &&
           std::memcmp(cached.constData(), text.data(), size_t(text.size()) * sizeof(QChar)) == 0;
  };
  return cache.Get(qHash(text), same, [text] { return text.toString(); });
}

// Feeds the tree builder from one stream pass. Names, and values short
// enough to repeat, go through the text caches; text runs that the stream
// reports in pieces are joined before they reach the builder.
class TStreamTreeReader
{
public:
  TStreamTreeReader(TXmlTree &tree, qint64 size, const QString &source) : builder(tree, size), source(source)
  {
    // Kept across text runs: most runs then cost no allocation at all.
    pending_text.reserve(1024);
  }

  void Read(QXmlStreamReader &reader)
  {
    while (!reader.atEnd()) {
      const QXmlStreamReader::TokenType token = reader.readNext();
      if (token != QXmlStreamReader::Characters || reader.isCDATA())
        Flush_Text();
      Take(reader, token);
    }
    if (reader.hasError())
      Raise_Parse_Error(reader, source);
  }

private:
  void Take(QXmlStreamReader &reader, QXmlStreamReader::TokenType token)
  {
    switch (token) {
    case QXmlStreamReader::StartElement:
      if (Has_Nul_In_Names(reader)) {
        builder.guard.Enter(reader.qualifiedName(), reader.attributes().value(QLatin1String("name")).size());
        reader.raiseError(QStringLiteral("Invalid character in a name."));
      } else {
        Start_Element(reader);
      }
      break;
    case QXmlStreamReader::EndElement:
      builder.End_Element();
      break;
    case QXmlStreamReader::Characters:
      builder.guard.Text(reader.text());
      if (reader.isCDATA())
        builder.Add_Node(TXmlNodeData::Cdata, QString(), Value(reader.text()));
      else
        pending_text += reader.text();
      break;
    case QXmlStreamReader::Comment:
      builder.Add_Node(TXmlNodeData::Comment, QString(), Value(reader.text()));
      break;
    case QXmlStreamReader::ProcessingInstruction:
      builder.Add_Node(TXmlNodeData::Instruction, Cached(names, reader.processingInstructionTarget()),
                       Value(reader.processingInstructionData()));
      break;
    case QXmlStreamReader::DTD:
      TXmlFormGuard::Check_Declarations(reader);
      break;
    default:
      break;
    }
  }

  void Start_Element(const QXmlStreamReader &reader)
  {
    const QXmlStreamAttributes attributes = reader.attributes();
    // The guard is charged before a guarded form's element is in the tree.
    builder.Start_Element(Cached(names, reader.qualifiedName()), attributes.value(QLatin1String("name")).size(),
                          attributes.size());
    for (const QXmlStreamAttribute &attribute : attributes)
      builder.Add_Attribute(Cached(names, attribute.qualifiedName()), Cached(values, attribute.value()));
  }

  QString Value(QStringView value)
  {
    return value.size() <= Interned_Size ? Cached(values, value) : value.toString();
  }

  void Flush_Text()
  {
    if (pending_text.isEmpty())
      return;
    if (!Is_Xml_Space_Only(pending_text))
      builder.Add_Text(Value(pending_text));
    pending_text.resize(0);
  }

  static constexpr int Interned_Size = 64;
  TXmlTreeBuilder builder;
  TTextCache names{10};
  TTextCache values{14};
  QString pending_text;
  const QString source;
};

} // namespace

bool TXmlNode::isElement() const
{
  return data != nullptr && data->kind == TXmlNodeData::Element;
}

bool TXmlNode::isText() const
{
  return data != nullptr && (data->kind == TXmlNodeData::Text || data->kind == TXmlNodeData::Cdata);
}

QString TXmlNode::nodeName() const
{
  if (data == nullptr)
    return QString();
  switch (data->kind) {
  case TXmlNodeData::Text:
    return QStringLiteral("#text");
  case TXmlNodeData::Cdata:
    return QStringLiteral("#cdata-section");
  case TXmlNodeData::Comment:
    return QStringLiteral("#comment");
  default:
    return data->name;
  }
}

QString TXmlNode::localName() const
{
  return isElement() ? Local_Part(data->name) : QString();
}

QString TXmlNode::nodeValue() const
{
  return data == nullptr || data->kind == TXmlNodeData::Element ? QString() : data->value;
}

TXmlNode TXmlNode::parentNode() const
{
  return TXmlNode(data == nullptr ? nullptr : data->parent);
}

TXmlNode TXmlNode::firstChild() const
{
  return TXmlNode(data == nullptr ? nullptr : data->first_child);
}

TXmlNode TXmlNode::nextSibling() const
{
  return TXmlNode(data == nullptr ? nullptr : data->next_sibling);
}

TXmlElement TXmlNode::firstChildElement(const QString &tag) const
{
  return TXmlElement(data == nullptr ? nullptr : First_Element(data->first_child, tag));
}

TXmlElement TXmlNode::nextSiblingElement(const QString &tag) const
{
  return TXmlElement(data == nullptr ? nullptr : First_Element(data->next_sibling, tag));
}

TXmlElement TXmlNode::toElement() const
{
  return TXmlElement(isElement() ? data : nullptr);
}

QString TXmlElement::tagName() const
{
  return isElement() ? data->name : QString();
}

int TXmlElement::attributeCount() const
{
  return data == nullptr ? 0 : data->attribute_count;
}

QString TXmlElement::attributeName(int index) const
{
  return index >= 0 && index < attributeCount() ? data->attributes[index].name : QString();
}

QString TXmlElement::attributeValue(int index) const
{
  return index >= 0 && index < attributeCount() ? data->attributes[index].value : QString();
}

bool TXmlElement::hasAttribute(const QString &name) const
{
  for (int i = 0; i < attributeCount(); ++i)
    if (data->attributes[i].name == name)
      return true;
  return false;
}

QString TXmlElement::attribute(const QString &name, const QString &default_value) const
{
  for (int i = 0; i < attributeCount(); ++i)
    if (data->attributes[i].name == name)
      return data->attributes[i].value;
  return default_value;
}

QString TXmlElement::text() const
{
  QString out;
  if (data != nullptr)
    Append_Texts(data, out);
  return out;
}

TXmlElement TXmlTree::Root() const
{
  return TXmlElement(nodes.empty() ? nullptr : &nodes.front());
}


// Real forms come out near their own size; a small form that names one long
// widget in thousands of statements, or hangs thousands of items below a
// deep chain of items, would make gigabytes. Each element costs the names
// its statements repeat: its parent's and its own widget, layout and item
// names, where a tree item is named after all the items above it, and the
// form's own name, which every translated text repeats as its context. Text
// costs what it becomes inside a string literal: a line feed ends one
// quoted line and starts the next (nine characters), any other character
// outside ASCII is a six-character escape.
namespace {
constexpr qint64 Code_Floor = 64 * 1000 * 1000;
constexpr qint64 Code_Factor = 4;
constexpr qint64 Element_Cost = 16;
constexpr qint64 Item_Suffix = 8;  // "_item" and a number
constexpr qint64 Line_Feed_Cost = 9;
constexpr qint64 Escape_Cost = 6;
} // namespace

TXmlFormGuard::TXmlFormGuard(qint64 file_size) : limit(Code_Floor + Code_Factor * file_size)
{
  names.push_back(TNames());
}

void TXmlFormGuard::Enter(QStringView tag, int name)
{
  if (int(names.size()) > TXmlFile::Max_Form_Depth)
    Raise(QString("Form nesting deeper than %1 levels.").arg(TXmlFile::Max_Form_Depth));
  const TNames parent = names.back();
  TNames own = parent;
  if (tag == QLatin1String("widget")) {
    own = {name, parent.layout, 0};
    // Below the sentinel and the <ui> element: the form's top widget.
    if (names.size() == 2 && form_name == 0)
      form_name = name;
  }
  else if (tag == QLatin1String("layout"))
    own.layout = name;
  else if (tag == QLatin1String("item"))
    own.item = (parent.item > 0 ? parent.item : parent.widget) + Item_Suffix;
  names.push_back(own);
  Charge(Element_Cost + parent.Sum() + own.Sum() + form_name);
}

void TXmlFormGuard::Text(QStringView text)
{
  // Counted without a branch per character: every text of a form passes.
  qint64 text_cost = text.size();
  for (const QChar c : text) {
    const ushort unit = c.unicode();
    text_cost += (unit == '\n') * (Line_Feed_Cost - 1) + (unit >= 0x80) * (Escape_Cost - 1);
  }
  Charge(text_cost);
}

void TXmlFormGuard::Ascii_Text(qint64 n, qint64 line_feeds)
{
  Charge(n + line_feeds * (Line_Feed_Cost - 1));
}

void TXmlFormGuard::Charge(qint64 amount)
{
  cost += amount;
  if (cost > limit)
    Raise("Form would generate too much code.");
}

void TXmlFormGuard::Leave()
{
  if (names.size() > 1)
    names.pop_back();
}

// Real forms carry no document type declarations; a few kilobytes of
// references to one 4000-character entity already exhaust the memory.
void TXmlFormGuard::Check_Declarations(QXmlStreamReader &reader)
{
  if (!reader.entityDeclarations().isEmpty())
    reader.raiseError("Entity declarations are not allowed in a form.");
}

void TXmlFile::Load_Form_File(const QString &expected)
{
  if (!QFileInfo(file_name).isReadable())
    Raise(QString("Cannot open file '%1' for reading.").arg(file_name));
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly))
    Raise(QString("Cannot open file: '%1'.  Reason: %2").arg(file_name, file.errorString()));
  // Beyond a gigabyte the stream reader reads the form in pieces.
  if (direct_reading && !file.isSequential() && file.size() > 0 && file.size() <= (qint64(1) << 30)) {
    // Read rather than mapped: a mapped file that another program
    // shortens while it is read ends the process with a bus error.
    std::shared_ptr<TXmlTree> tree;
    {
      const QByteArray data = file.readAll();
      if (data.size() == file.size())
        tree = TXmlFastRead::Read(data.constData(), data.size());
    }
    if (tree != nullptr) {
      Take_Form_Tree(std::move(tree), expected);
      return;
    }
    if (!file.seek(0))
      Raise(QString("Cannot open file: '%1'.  Reason: %2").arg(file_name, file.errorString()));
  }
  QXmlStreamReader reader(&file);
  Read_Form_Tree(reader, file.size(), "file", expected);
}

void TXmlFile::Load_Form_Data(const QByteArray &data, const QString &expected)
{
  if (direct_reading) {
    if (std::shared_ptr<TXmlTree> tree = TXmlFastRead::Read(data.constData(), data.size())) {
      Take_Form_Tree(std::move(tree), expected);
      return;
    }
  }
  QXmlStreamReader reader(data);
  Read_Form_Tree(reader, data.size(), "data", expected);
}

void TXmlFile::Read_Form_Tree(QXmlStreamReader &reader, qint64 size, const QString &source,
                              const QString &expected)
{
  auto tree = std::make_shared<TXmlTree>();
  TStreamTreeReader(*tree, size, source).Read(reader);
  Take_Form_Tree(std::move(tree), expected);
}

void TXmlFile::Take_Form_Tree(std::shared_ptr<const TXmlTree> tree, const QString &expected)
{
  const TXmlElement new_root = tree->Root();
  if (new_root.tagName() != expected)
    Raise(QString("Identification '%1' does not match '%2'").arg(expected, new_root.tagName()));
  form_tree = std::move(tree);
  form_root = new_root;
  identification = expected;
}

QString TXmlFile::Read_Node_Text(const TXmlElement &node, bool optional) const
{
  return Checked_Text(node, optional, tag_name);
}

QString TXmlFile::Read_Node_Text(const TXmlNode &node, bool optional) const
{
  return Checked_Text(node, optional, local_name);
}

QString TXmlFile::Read_Attribute(const TXmlElement &element, const QString &name, bool optional) const
{
  if (element.isNull())
    Raise("Cannot read attribute from a NULL node");
  for (int i = 0; i < element.attributeCount(); ++i)
    if (element.attributeName(i) == name)
      return element.attributeValue(i);
  return Missing_Attribute(name, optional);
}

QString TXmlFile::Read_Attribute(const TXmlNode &node, const QString &name, bool optional) const
{
  if (node.isNull())
    Raise("Cannot read attribute from a NULL node");
  // Only elements carry attributes; on any other node the name is missing.
  if (node.isElement())
    return Read_Attribute(node.toElement(), name, optional);
  return Missing_Attribute(name, optional);
}

TXmlElement TXmlFile::Get_Child_Element(const TXmlElement &parent, const QString &tag, bool optional) const
{
  return Checked_Child(parent, tag, optional, tag_name);
}

TXmlElement TXmlFile::Get_Child_Element(const TXmlNode &parent, const QString &tag, bool optional) const
{
  return Checked_Child(parent, tag, optional, node_name);
}

TXmlElement TXmlFile::Get_Sibling_Element(const TXmlElement &current, const QString &tag, bool optional) const
{
  return Checked_Sibling(current, tag, optional);
}

TXmlNode TXmlFile::Get_First_Node(const TXmlElement &parent, bool optional) const
{
  return Checked_First_Node(parent, optional, tag_name);
}

TXmlNode TXmlFile::Get_First_Node(const TXmlNode &parent, bool optional) const
{
  return Checked_First_Node(parent, optional, local_name);
}

TXmlNode TXmlFile::Get_Next_Node(const TXmlNode &current, bool optional) const
{
  return Checked_Next_Node(current, optional);
}

TXmlChildElements TXmlFile::Child_Elements(const TXmlElement &parent, const QString &tag) const
{
  return TXmlChildElements(Checked_Child(parent, tag, true, tag_name), tag);
}
