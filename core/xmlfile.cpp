#include "xmlfile.h"

#include "core/tsavefile.h"


#include <QDomImplementation>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextCodec>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {

[[noreturn]] void Raise(const QString &message)
{
  throw TXmlFileException(message);
}

// The readers check the same things on the form DOM and on the compact form
// tree; only the node types and the name put into the message differ.
constexpr auto tag_name = [](const auto &node) { return node.tagName(); };
constexpr auto local_name = [](const auto &node) { return node.localName(); };
constexpr auto node_name = [](const auto &node) { return node.nodeName(); };

template <typename Node, typename Name>
QString Checked_Text(const Node &node, bool optional, Name name)
{
  if (node.isNull())
    Raise("ERR:  Cannot read data from a NULL node");
  const auto child = node.firstChild();
  if (!child.isNull() && child.isText())
    return child.nodeValue();
  if (!optional)
    Raise(QString("ERR:  Node Text for '%1' is not optional.").arg(name(node)));
  return QString();
}

QString Missing_Attribute(const QString &name, bool optional)
{
  if (!optional)
    Raise(QString("ERR:  Node attribute '%1' missing and not optional.").arg(name));
  return QString();
}

template <typename Node, typename Name>
auto Checked_Child(const Node &parent, const QString &tag, bool optional, Name name)
{
  if (parent.isNull())
    Raise("ERR:  Cannot get child from a NULL node");
  const auto child = parent.firstChildElement(tag);
  if (child.isNull() && !optional)
    Raise(QString("ERR:  Node '%1' is missing from node '%2' and not optional.").arg(tag, name(parent)));
  return child;
}

template <typename Element>
auto Checked_Sibling(const Element &current, const QString &tag, bool optional)
{
  if (current.isNull())
    Raise("ERR:  Cannot get sibling from a NULL node");
  const auto sibling = current.nextSiblingElement(tag);
  if (sibling.isNull() && !optional)
    Raise(QString("ERR:  Node '%1' is missing from node '%2' and not optional.").arg(tag, current.tagName()));
  return sibling;
}

template <typename Node, typename Name>
auto Checked_First_Node(const Node &parent, bool optional, Name name)
{
  const auto child = parent.firstChild();
  if (child.isNull() && !optional)
    Raise(QString("ERR:  Parent '%1' does not have nodes and they are not optional.").arg(name(parent)));
  return child;
}

template <typename Node>
auto Checked_Next_Node(const Node &current, bool optional)
{
  const auto sibling = current.nextSibling();
  if (sibling.isNull() && !optional)
    Raise(QString("ERR:  Node '%1' does not have siblings and they are not optional.").arg(current.localName()));
  return sibling;
}

QString Number_Text(double value, int precision)
{
  return QString("%1").arg(value, 0, 'f', precision);
}

// Switches the process-wide invalid-data policy of the DOM for one scope
// and puts the previous one back when the scope ends, also on a throw.
class TDataPolicyScope
{
public:
  explicit TDataPolicyScope(QDomImplementation::InvalidDataPolicy policy)
      : previous(QDomImplementation::invalidDataPolicy())
  {
    QDomImplementation::setInvalidDataPolicy(policy);
  }
  ~TDataPolicyScope() { QDomImplementation::setInvalidDataPolicy(previous); }
  TDataPolicyScope(const TDataPolicyScope &) = delete;
  TDataPolicyScope &operator=(const TDataPolicyScope &) = delete;

private:
  QDomImplementation::InvalidDataPolicy previous;
};

bool Is_Xml_Char(QChar c)
{
  const ushort code = c.unicode();
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD);
}

// The DOM's own check looks at single UTF-16 units and so refuses every
// character beyond U+FFFF; here a surrogate pair counts as the one valid
// character it encodes, and only a lone surrogate is refused.
bool Is_Xml_Text(const QString &text)
{
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
      ++i;
    else if (!Is_Xml_Char(c))
      return false;
  }
  return true;
}

bool Starts_At(const QString &text, int position, const char *prefix)
{
  return QStringRef(&text, position, text.size() - position).startsWith(QLatin1String(prefix));
}

// Index just past the end of the tag that starts at position; a '>' inside
// a quoted value does not end it.
int Tag_End(const QString &text, int position)
{
  QChar quote;
  int depth = 0;
  for (int i = position + 1; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if (c == '>' && depth <= 0) {
      return i + 1;
    }
  }
  return text.size();
}

int Delimited_End(const QString &text, int position, const char *terminator)
{
  const int end = text.indexOf(QLatin1String(terminator), position);
  return end < 0 ? text.size() : end + int(qstrlen(terminator));
}

// Index just past the markup (tag, comment, CDATA section, instruction or
// DOCTYPE) that starts with the '<' at position.
int Markup_End(const QString &text, int position)
{
  if (Starts_At(text, position, "<![CDATA["))
    return Delimited_End(text, position, "]]>");
  if (Starts_At(text, position, "<!--"))
    return Delimited_End(text, position, "-->");
  if (Starts_At(text, position, "<?"))
    return Delimited_End(text, position, "?>");
  return Tag_End(text, position);
}

int Depth_Change(const QString &markup)
{
  if (markup.startsWith("</"))
    return -1;
  if (markup.startsWith("<!") || markup.startsWith("<?") || markup.endsWith("/>"))
    return 0;
  return 1;
}

// A CDATA section holds its text literally, so a line break in it cannot be
// put on one line; such a section is written as escaped text instead, which
// reads back as the same text.
QString Cdata_As_Text(const QString &section)
{
  QString text = section.mid(9, section.size() - 12);
  return text.replace('&', "&amp;")
      .replace('<', "&lt;")
      .replace('>', "&gt;")
      .replace('\n', "&#10;")
      .replace('\r', "&#13;");
}

// Anywhere in markup but a CDATA section a line break is dropped.
QString One_Line_Markup(QString markup)
{
  const bool cdata = markup.startsWith("<![CDATA[");
  if (cdata && (markup.contains('\n') || markup.contains('\r')))
    return Cdata_As_Text(markup);
  return cdata ? markup : markup.remove('\n').remove('\r');
}

// The DOM ends a comment or an instruction with a line break of its own
// unless text follows; that break is layout, not data.
bool Layout_Break_Follows(const QString &text, const QString &markup, int end)
{
  return (markup.startsWith("<!--") || markup.startsWith("<?")) && Starts_At(text, end, "\n<");
}

void Append_Char(QString &line, QChar c, int depth)
{
  if (c != '\n' && c != '\r')
    line += c;
  else if (depth > 0)
    line += c == '\n' ? QLatin1String("&#10;") : QLatin1String("&#13;");
}

// Puts a document serialised without indentation on one line. A line break
// in the text of an element is data and becomes a character reference;
// breaks between markup and inside comments and instructions are dropped.
QString One_Line(const QString &xml)
{
  QString line;
  line.reserve(xml.size());
  int depth = 0;
  for (int i = 0; i < xml.size();) {
    if (xml.at(i) != '<') {
      Append_Char(line, xml.at(i++), depth);
      continue;
    }
    int end = Markup_End(xml, i);
    const QString markup = xml.mid(i, end - i);
    if (Layout_Break_Follows(xml, markup, end))
      ++end;
    depth += Depth_Change(markup);
    line += One_Line_Markup(markup);
    i = end;
  }
  return line;
}

} // namespace

TXmlFile::TXmlFile()
{
  // Creating a node from invalid characters must give a null node rather
  // than a silently repaired one, so that Write_Node_Data can report it.
  QDomImplementation::setInvalidDataPolicy(QDomImplementation::ReturnNullNode);
}

QString TXmlFile::Read_Node_Text(const QDomElement &node, bool optional) const
{
  return Checked_Text(node, optional, tag_name);
}

QString TXmlFile::Read_Node_Text(const QDomNode &node, bool optional) const
{
  return Checked_Text(node, optional, local_name);
}

QString TXmlFile::Read_Attribute(const QDomElement &element, const QString &name, bool optional) const
{
  if (element.isNull())
    Raise("ERR:  Cannot read attribute from a NULL node");
  if (element.hasAttribute(name))
    return element.attribute(name);
  return Missing_Attribute(name, optional);
}

QString TXmlFile::Read_Attribute(const QDomNode &node, const QString &name, bool optional) const
{
  if (node.isNull())
    Raise("ERR:  Cannot read attribute from a NULL node");
  const QDomNode attribute = node.attributes().namedItem(name);
  if (!attribute.isNull())
    return attribute.nodeValue();
  return Missing_Attribute(name, optional);
}

QDomElement TXmlFile::Get_Child_Element(const QDomElement &parent, const QString &tag, bool optional) const
{
  return Checked_Child(parent, tag, optional, tag_name);
}

QDomElement TXmlFile::Get_Child_Element(const QDomNode &parent, const QString &tag, bool optional) const
{
  return Checked_Child(parent, tag, optional, node_name);
}

QDomElement TXmlFile::Get_Sibling_Element(const QDomElement &current, const QString &tag, bool optional) const
{
  return Checked_Sibling(current, tag, optional);
}

QDomNode TXmlFile::Get_First_Node(const QDomElement &parent, bool optional) const
{
  return Checked_First_Node(parent, optional, tag_name);
}

QDomNode TXmlFile::Get_First_Node(const QDomNode &parent, bool optional) const
{
  return Checked_First_Node(parent, optional, local_name);
}

QDomNode TXmlFile::Get_Next_Node(const QDomNode &current, bool optional) const
{
  return Checked_Next_Node(current, optional);
}

QDomElement TXmlFile::Create_Element(QDomNode &parent, const QString &name)
{
  if (parent.isNull())
    Raise("ERR:  Cannot create node from a NULL node");
  if (name.isEmpty())
    Raise("ERR:  Cannot create an unnamed node");
  QDomElement element = document.createElement(name);
  parent.appendChild(element);
  return element;
}

void TXmlFile::Write_Node_Data(QDomNode &node, const QString &data)
{
  if (node.isNull())
    Raise("ERR:  Cannot append data to a NULL node");
  const TDataPolicyScope accept(QDomImplementation::AcceptInvalidChars);
  const QDomText text = Is_Xml_Text(data) ? document.createTextNode(data) : QDomText();
  if (text.isNull())
    Raise(QString("ERR:  Cannot write node '%1' with data '%2'").arg(node.toElement().tagName(), data));
  node.appendChild(text);
}

void TXmlFile::Write_Node_Data(QDomNode &node, double data, int precision)
{
  Write_Node_Data(node, Number_Text(data, precision));
}

void TXmlFile::Write_Node_Data(QDomNode &node, int data)
{
  Write_Node_Data(node, QString("%1").arg(data));
}

void TXmlFile::Create_Attribute(QDomElement &element, const QString &name, const QString &value)
{
  if (name.isEmpty())
    Raise("ERR:  Cannot create an unnamed attribute");
  element.setAttribute(name, value);
}

void TXmlFile::Create_Attribute(QDomElement &element, const QString &name, double value, int precision)
{
  Create_Attribute(element, name, Number_Text(value, precision));
}

void TXmlFile::Create_Attribute(QDomElement &element, const QString &name, int value)
{
  Create_Attribute(element, name, QString("%1").arg(value));
}

void TXmlFile::Load_File(const QString &identification, int *version, bool namespace_processing)
{
  if (!QFileInfo(file_name).isReadable())
    Raise(QString("ERR:  Cannot open file '%1' for reading.").arg(file_name));
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    Raise(QString("ERR:  Cannot open file: '%1'.  Reason: %2").arg(file_name, file.errorString()));
  QString error;
  int line = 0;
  int column = 0;
  bool parsed = false;
  {
    // The parser checks the characters itself; the stricter policy would
    // make the DOM refuse surrogate pairs and crash on them.
    const TDataPolicyScope accept(QDomImplementation::AcceptInvalidChars);
    parsed = document.setContent(&file, namespace_processing, &error, &line, &column);
  }
  file.close();
  if (!parsed)
    Raise(QString("ERR:  Reference file XML parse error at line %1 column %2: %3").arg(line).arg(column).arg(error));
  Finish_Load(identification, version);
}

void TXmlFile::Load_Data(const QByteArray &data, const QString &identification, int *version,
                         bool namespace_processing)
{
  QString error;
  int line = 0;
  int column = 0;
  bool parsed = false;
  {
    const TDataPolicyScope accept(QDomImplementation::AcceptInvalidChars);
    parsed = document.setContent(data, namespace_processing, &error, &line, &column);
  }
  if (!parsed)
    Raise(QString("ERR:  Reference data XML parse error at line %1 column %2: %3").arg(line).arg(column).arg(error));
  Finish_Load(identification, version);
}

void TXmlFile::Finish_Load(const QString &expected, int *version)
{
  root = document.documentElement();
  if (root.tagName() != expected)
    Raise(QString("ERR:  Identification '%1' does not match '%2'").arg(expected, root.tagName()));
  // Checked before the fields change so that a failed load leaves them as
  // they were.
  if (version != nullptr && !root.hasAttribute("File_Version"))
    Raise("ERR:  The 'File_Version' attribute is missing.");
  document_type_name = document.doctype().name();
  identification = expected;
  if (version != nullptr)
    *version = root.attribute("File_Version").toInt(nullptr, 10);
}

void TXmlFile::New_Document(const QString &root_name, int version)
{
  document.clear();
  document.appendChild(document.createProcessingInstruction("xml", "version=\"1.0\" encoding=\"utf-8\""));
  root = document.createElement(root_name);
  root.setAttribute("File_Version", QString("%1").arg(version));
  document.appendChild(root);
}

void TXmlFile::New_Typed_Document(const QString &type_name, const QString &root_name, int version)
{
  document = QDomDocument(type_name);
  root = document.createElement(root_name);
  root.setAttribute("File_Version", QString("%1").arg(version));
  document.appendChild(root);
}

QByteArray TXmlFile::Serialise(bool compact) const
{
  // Saving picks the codec that the document declares (UTF-8 when none)
  // and writes what it cannot encode as references; both forms keep it.
  QString text;
  QTextStream text_stream(&text);
  document.save(text_stream, compact ? -1 : 4, QDomNode::EncodingFromDocument);
  text_stream.flush();
  QByteArray data;
  QTextStream data_stream(&data);
  data_stream.setCodec(text_stream.codec());
  data_stream << (compact ? One_Line(text) : text);
  data_stream.flush();
  return data;
}

void TXmlFile::Save_File(bool compact)
{
  const QFileInfo info(file_name);
  if (info.exists() && !info.isWritable())
    Raise(QString("ERR:  Cannot open file '%1' for writing").arg(file_name));
  // The file is replaced only once the whole document is on the disk.
  QString reason;
  if (!TSaveFile::Write_File(file_name, Serialise(compact), &reason, true))
    Raise(QString("ERR:  Cannot write file '%1'.  Reason: %2").arg(file_name, reason));
}

void TXmlFile::Save_Data(QByteArray &target, bool compact)
{
  target.clear();
  target = Serialise(compact);
}

// ---- The form tree ----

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

bool Is_Xml_Space_Only(const QString &text)
{
  for (QChar c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
      return false;
  return true;
}

// source is "file" or "data", as in the DOM loaders' messages.
// The stream refuses a NUL character in text but lets one through inside a
// tag; XML allows it nowhere.
bool Has_Nul_In_Names(const QXmlStreamReader &reader)
{
  if (reader.qualifiedName().contains(QChar(0)))
    return true;
  for (const QXmlStreamAttribute &attribute : reader.attributes())
    if (attribute.qualifiedName().contains(QChar(0)) || attribute.value().contains(QChar(0)))
      return true;
  return false;
}

[[noreturn]] void Raise_Parse_Error(const QXmlStreamReader &reader, const QString &source)
{
  Raise(QString("ERR:  Reference %1 XML parse error at line %2 column %3: %4")
          .arg(source)
          .arg(reader.lineNumber())
          .arg(reader.columnNumber())
          .arg(reader.errorString()));
}

// Builds a TXmlTree from one stream pass. Names, and values short enough to
// repeat, are held once; text runs that the stream reports in pieces are
// joined before the DOM's whitespace rule is applied to them.
class TXmlTreeBuilder
{
public:
  TXmlTreeBuilder(TXmlTree &tree, qint64 size, const QString &source) : tree(tree), guard(size), source(source) {}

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
    Fix_Attributes();
  }

private:
  void Take(QXmlStreamReader &reader, QXmlStreamReader::TokenType token)
  {
    switch (token) {
    case QXmlStreamReader::StartElement:
      guard.Enter(reader);
      if (Has_Nul_In_Names(reader))
        reader.raiseError(QStringLiteral("Invalid character in a name."));
      else
        Start_Element(reader);
      break;
    case QXmlStreamReader::EndElement:
      guard.Leave();
      open.pop_back();
      break;
    case QXmlStreamReader::Characters:
      if (reader.isCDATA())
        Append(TXmlNodeData::Cdata, QString(), reader.text().toString());
      else
        pending_text += reader.text();
      break;
    case QXmlStreamReader::Comment:
      Append(TXmlNodeData::Comment, QString(), reader.text().toString());
      break;
    case QXmlStreamReader::ProcessingInstruction:
      Append(TXmlNodeData::Instruction, Intern(reader.processingInstructionTarget().toString()),
             reader.processingInstructionData().toString());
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
    TXmlNodeData *element = Append(TXmlNodeData::Element, Intern(reader.qualifiedName().toString()), QString());
    if (element == nullptr)
      return;
    const QXmlStreamAttributes attributes = reader.attributes();
    element->attribute_count = attributes.size();
    for (const QXmlStreamAttribute &attribute : attributes)
      tree.attributes.push_back(
        {Intern(attribute.qualifiedName().toString()), Intern(attribute.value().toString())});
    open.push_back({element, nullptr});
  }

  // Text outside the root element is no part of the tree, as in the DOM.
  TXmlNodeData *Append(TXmlNodeData::TKind kind, const QString &name, const QString &value)
  {
    if (open.empty() && (kind != TXmlNodeData::Element || !tree.nodes.empty()))
      return nullptr;
    tree.nodes.emplace_back();
    TXmlNodeData *node = &tree.nodes.back();
    node->kind = kind;
    node->name = name;
    node->value = value.size() <= Interned_Size ? Intern(value) : value;
    if (!open.empty()) {
      TOpen &parent = open.back();
      node->parent = parent.element;
      (parent.last_child != nullptr ? parent.last_child->next_sibling : parent.element->first_child) = node;
      parent.last_child = node;
    }
    return node;
  }

  void Flush_Text()
  {
    if (pending_text.isEmpty())
      return;
    if (!Is_Xml_Space_Only(pending_text))
      Append(TXmlNodeData::Text, QString(), pending_text);
    pending_text.clear();
  }

  QString Intern(const QString &text)
  {
    if (text.isEmpty())
      return QString();
    auto found = names.constFind(text);
    if (found == names.constEnd())
      found = names.insert(text);
    return *found;
  }

  // The attribute list is final only at the end; each element's share of it
  // follows in document order.
  void Fix_Attributes()
  {
    tree.attributes.shrink_to_fit();
    const TXmlAttributeData *next = tree.attributes.data();
    for (TXmlNodeData &node : tree.nodes) {
      if (node.attribute_count == 0)
        continue;
      node.attributes = next;
      next += node.attribute_count;
    }
  }

  struct TOpen
  {
    TXmlNodeData *element;
    TXmlNodeData *last_child;
  };

  static constexpr int Interned_Size = 64;
  TXmlTree &tree;
  TXmlFormGuard guard;
  std::vector<TOpen> open;
  QSet<QString> names;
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
// names, where a tree item is named after all the items above it.
namespace {
constexpr qint64 Code_Floor = 64 * 1000 * 1000;
constexpr qint64 Code_Factor = 4;
constexpr qint64 Element_Cost = 16;
constexpr qint64 Item_Suffix = 8;  // "_item" and a number
} // namespace

TXmlFormGuard::TXmlFormGuard(qint64 file_size) : limit(Code_Floor + Code_Factor * file_size)
{
  names.push_back(TNames());
}

void TXmlFormGuard::Enter(const QXmlStreamReader &reader)
{
  if (int(names.size()) > TXmlFile::Max_Form_Depth)
    Raise(QString("ERR:  Form nesting deeper than %1 levels.").arg(TXmlFile::Max_Form_Depth));
  const TNames parent = names.back();
  TNames own = parent;
  const int name = reader.attributes().value(QLatin1String("name")).size();
  if (reader.name() == QLatin1String("widget"))
    own = {name, parent.layout, 0};
  else if (reader.name() == QLatin1String("layout"))
    own.layout = name;
  else if (reader.name() == QLatin1String("item"))
    own.item = (parent.item > 0 ? parent.item : parent.widget) + Item_Suffix;
  names.push_back(own);
  cost += Element_Cost + parent.Sum() + own.Sum();
  if (cost > limit)
    Raise("ERR:  Form would generate too much code.");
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
    Raise(QString("ERR:  Cannot open file '%1' for reading.").arg(file_name));
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly))
    Raise(QString("ERR:  Cannot open file: '%1'.  Reason: %2").arg(file_name, file.errorString()));
  QXmlStreamReader reader(&file);
  Read_Form_Tree(reader, file.size(), "file", expected);
}

void TXmlFile::Load_Form_Data(const QByteArray &data, const QString &expected)
{
  QXmlStreamReader reader(data);
  Read_Form_Tree(reader, data.size(), "data", expected);
}

void TXmlFile::Read_Form_Tree(QXmlStreamReader &reader, qint64 size, const QString &source,
                              const QString &expected)
{
  auto tree = std::make_shared<TXmlTree>();
  TXmlTreeBuilder(*tree, size, source).Read(reader);
  const TXmlElement new_root = tree->Root();
  if (new_root.tagName() != expected)
    Raise(QString("ERR:  Identification '%1' does not match '%2'").arg(expected, new_root.tagName()));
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
    Raise("ERR:  Cannot read attribute from a NULL node");
  for (int i = 0; i < element.attributeCount(); ++i)
    if (element.attributeName(i) == name)
      return element.attributeValue(i);
  return Missing_Attribute(name, optional);
}

QString TXmlFile::Read_Attribute(const TXmlNode &node, const QString &name, bool optional) const
{
  if (node.isNull())
    Raise("ERR:  Cannot read attribute from a NULL node");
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
