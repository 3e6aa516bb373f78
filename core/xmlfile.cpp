#include "xmlfile.h"

#include <QDomImplementation>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

[[noreturn]] void Raise(const QString &message)
{
  throw TXmlFileException(message);
}

QString Text_Of_First_Child(const QDomNode &node, bool *found)
{
  const QDomNode child = node.firstChild();
  *found = !child.isNull() && child.isText();
  return *found ? child.nodeValue() : QString();
}

QString Number_Text(double value, int precision)
{
  return QString("%1").arg(value, 0, 'f', precision);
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
  if (node.isNull())
    Raise("ERR:  Cannot read data from a NULL node");
  bool found = false;
  const QString text = Text_Of_First_Child(node, &found);
  if (!found && !optional)
    Raise(QString("ERR:  Node Text for '%1' is not optional.").arg(node.tagName()));
  return text;
}

QString TXmlFile::Read_Node_Text(const QDomNode &node, bool optional) const
{
  if (node.isNull())
    Raise("ERR:  Cannot read data from a NULL node");
  bool found = false;
  const QString text = Text_Of_First_Child(node, &found);
  if (!found && !optional)
    Raise(QString("ERR:  Node Text for '%1' is not optional.").arg(node.localName()));
  return text;
}

QString TXmlFile::Read_Attribute(const QDomElement &element, const QString &name, bool optional) const
{
  if (element.isNull())
    Raise("ERR:  Cannot read attribute from a NULL node");
  if (element.hasAttribute(name))
    return element.attribute(name);
  if (!optional)
    Raise(QString("ERR:  Node attribute '%1' missing and not optional.").arg(name));
  return QString();
}

QString TXmlFile::Read_Attribute(const QDomNode &node, const QString &name, bool optional) const
{
  if (node.isNull())
    Raise("ERR:  Cannot read attribute from a NULL node");
  const QDomNode attribute = node.attributes().namedItem(name);
  if (!attribute.isNull())
    return attribute.nodeValue();
  if (!optional)
    Raise(QString("ERR:  Node attribute '%1' missing and not optional.").arg(name));
  return QString();
}

QDomElement TXmlFile::Get_Child_Element(const QDomElement &parent, const QString &tag, bool optional) const
{
  if (parent.isNull())
    Raise("ERR:  Cannot get child from a NULL node");
  const QDomElement child = parent.firstChildElement(tag);
  if (child.isNull() && !optional)
    Raise(QString("ERR:  Node '%1' is missing from node '%2' and not optional.").arg(tag, parent.tagName()));
  return child;
}

QDomElement TXmlFile::Get_Child_Element(const QDomNode &parent, const QString &tag, bool optional) const
{
  if (parent.isNull())
    Raise("ERR:  Cannot get child from a NULL node");
  const QDomElement child = parent.firstChildElement(tag);
  if (child.isNull() && !optional)
    Raise(QString("ERR:  Node '%1' is missing from node '%2' and not optional.").arg(tag, parent.nodeName()));
  return child;
}

QDomElement TXmlFile::Get_Sibling_Element(const QDomElement &current, const QString &tag, bool optional) const
{
  if (current.isNull())
    Raise("ERR:  Cannot get sibling from a NULL node");
  const QDomElement sibling = current.nextSiblingElement(tag);
  if (sibling.isNull() && !optional)
    Raise(QString("ERR:  Node '%1' is missing from node '%2' and not optional.").arg(tag, current.tagName()));
  return sibling;
}

QDomNode TXmlFile::Get_First_Node(const QDomElement &parent, bool optional) const
{
  const QDomNode child = parent.firstChild();
  if (child.isNull() && !optional)
    Raise(QString("ERR:  Parent '%1' does not have nodes and they are not optional.").arg(parent.tagName()));
  return child;
}

QDomNode TXmlFile::Get_First_Node(const QDomNode &parent, bool optional) const
{
  const QDomNode child = parent.firstChild();
  if (child.isNull() && !optional)
    Raise(QString("ERR:  Parent '%1' does not have nodes and they are not optional.").arg(parent.localName()));
  return child;
}

QDomNode TXmlFile::Get_Next_Node(const QDomNode &current, bool optional) const
{
  const QDomNode sibling = current.nextSibling();
  if (sibling.isNull() && !optional)
    Raise(QString("ERR:  Node '%1' does not have siblings and they are not optional.").arg(current.localName()));
  return sibling;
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
  const QDomText text = document.createTextNode(data);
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
  const bool parsed = document.setContent(&file, namespace_processing, &error, &line, &column);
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
  if (!document.setContent(data, namespace_processing, &error, &line, &column))
    Raise(QString("ERR:  Reference data XML parse error at line %1 column %2: %3").arg(line).arg(column).arg(error));
  Finish_Load(identification, version);
}

void TXmlFile::Finish_Load(const QString &expected, int *version)
{
  root = document.documentElement();
  if (root.tagName() != expected)
    Raise(QString("ERR:  Identification '%1' does not match '%2'").arg(expected, root.tagName()));
  document_type_name = document.doctype().name();
  identification = expected;
  if (version == nullptr)
    return;
  if (!root.hasAttribute("File_Version"))
    Raise("ERR:  The 'File_Version' attribute is missing.");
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
  if (!compact) {
    QByteArray data;
    QTextStream stream(&data);
    document.save(stream, 4, QDomNode::EncodingFromDocument);
    stream.flush();
    return data;
  }
  QByteArray data = document.toByteArray(-1);
  data.replace('\n', QByteArray());
  data.replace('\r', QByteArray());
  return data;
}

void TXmlFile::Save_File(bool compact)
{
  const QFileInfo info(file_name);
  if (info.exists() && !info.isWritable())
    Raise(QString("ERR:  Cannot open file '%1' for writing").arg(file_name));
  QFile file(file_name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    Raise(QString("ERR:  Cannot write file '%1'.  Reason: %2").arg(file_name, file.errorString()));
  file.write(Serialise(compact));
  file.close();
}

void TXmlFile::Save_Data(QByteArray &target, bool compact)
{
  target.clear();
  target = Serialise(compact);
}
