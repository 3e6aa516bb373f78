// The DOM documents of the XML file support: checked readers and writers of
// DOM nodes, and loading and saving of whole DOM documents.

#include "core/xmldom.h"

#include "core/xmlchecks.h"

#include "core/tsavefile.h"

#include <QDomImplementation>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>

using namespace TXmlChecks;

namespace {

QString Number_Text(double value, int precision)
{
  return QString("%1").arg(value, 0, 'f', precision);
}

// Switches the process-wide invalid-data policy of the DOM for one scope
// and puts the previous one back when the scope ends, also on a throw. The
// creators refuse a name XML cannot hold (a null node rather than one
// silently repaired); text is checked here before the DOM sees it, and the
// parser checks its own input.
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
    Raise("Cannot read attribute from a NULL node");
  if (element.hasAttribute(name))
    return element.attribute(name);
  return Missing_Attribute(name, optional);
}

QString TXmlFile::Read_Attribute(const QDomNode &node, const QString &name, bool optional) const
{
  if (node.isNull())
    Raise("Cannot read attribute from a NULL node");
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
    Raise("Cannot create node from a NULL node");
  if (name.isEmpty())
    Raise("Cannot create an unnamed node");
  const TDataPolicyScope refuse(QDomImplementation::ReturnNullNode);
  QDomElement element = document.createElement(name);
  parent.appendChild(element);
  return element;
}

void TXmlFile::Write_Node_Data(QDomNode &node, const QString &data)
{
  if (node.isNull())
    Raise("Cannot append data to a NULL node");
  const TDataPolicyScope accept(QDomImplementation::AcceptInvalidChars);
  const QDomText text = Is_Xml_Text(data) ? document.createTextNode(data) : QDomText();
  if (text.isNull())
    Raise(QString("Cannot write node '%1' with data '%2'").arg(node.toElement().tagName(), data));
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
    Raise("Cannot create an unnamed attribute");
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
    Raise(QString("Cannot open file '%1' for reading.").arg(file_name));
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    Raise(QString("Cannot open file: '%1'.  Reason: %2").arg(file_name, file.errorString()));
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
    Raise(QString("Reference file XML parse error at line %1 column %2: %3").arg(line).arg(column).arg(error));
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
    Raise(QString("Reference data XML parse error at line %1 column %2: %3").arg(line).arg(column).arg(error));
  Finish_Load(identification, version);
}

void TXmlFile::Finish_Load(const QString &expected, int *version)
{
  root = document.documentElement();
  if (root.tagName() != expected)
    Raise(QString("Identification '%1' does not match '%2'").arg(expected, root.tagName()));
  // Checked before the fields change so that a failed load leaves them as
  // they were.
  if (version != nullptr && !root.hasAttribute("File_Version"))
    Raise("The 'File_Version' attribute is missing.");
  document_type_name = document.doctype().name();
  identification = expected;
  if (version != nullptr)
    *version = root.attribute("File_Version").toInt(nullptr, 10);
}

void TXmlFile::New_Document(const QString &root_name, int version)
{
  const TDataPolicyScope refuse(QDomImplementation::ReturnNullNode);
  document.clear();
  document.appendChild(document.createProcessingInstruction("xml", "version=\"1.0\" encoding=\"utf-8\""));
  root = document.createElement(root_name);
  root.setAttribute("File_Version", QString("%1").arg(version));
  document.appendChild(root);
}

void TXmlFile::New_Typed_Document(const QString &type_name, const QString &root_name, int version)
{
  const TDataPolicyScope refuse(QDomImplementation::ReturnNullNode);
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
    Raise(QString("Cannot open file '%1' for writing").arg(file_name));
  // The file is replaced only once the whole document is on the disk.
  QString reason;
  if (!TSaveFile::Write_File(file_name, Serialise(compact), &reason, true))
    Raise(QString("Cannot write file '%1'.  Reason: %2").arg(file_name, reason));
}

void TXmlFile::Save_Data(QByteArray &target, bool compact)
{
  target.clear();
  target = Serialise(compact);
}
