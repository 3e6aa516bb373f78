// The checked readers on the form tree, with the checks they share with
// the DOM's readers.

#include "core/xmlreader.h"

#include "core/xmlchecks.h"

using namespace TXmlChecks;

QString TXmlReader::Read_Node_Text(const TXmlElement &node, bool optional) const
{
  return Checked_Text(node, optional, tag_name);
}

QString TXmlReader::Read_Node_Text(const TXmlNode &node, bool optional) const
{
  return Checked_Text(node, optional, local_name);
}

QString TXmlReader::Read_Attribute(const TXmlElement &element, const QString &name, bool optional) const
{
  if (element.isNull())
    Raise("Cannot read attribute from a NULL node");
  for (int i = 0; i < element.attributeCount(); ++i)
    if (element.attributeName(i) == name)
      return element.attributeValue(i);
  return Missing_Attribute(name, optional);
}

QString TXmlReader::Read_Attribute(const TXmlNode &node, const QString &name, bool optional) const
{
  if (node.isNull())
    Raise("Cannot read attribute from a NULL node");
  // Only elements carry attributes; on any other node the name is missing.
  if (node.isElement())
    return Read_Attribute(node.toElement(), name, optional);
  return Missing_Attribute(name, optional);
}

TXmlElement TXmlReader::Get_Child_Element(const TXmlElement &parent, const QString &tag, bool optional) const
{
  return Checked_Child(parent, tag, optional, tag_name);
}

TXmlElement TXmlReader::Get_Child_Element(const TXmlNode &parent, const QString &tag, bool optional) const
{
  return Checked_Child(parent, tag, optional, node_name);
}

TXmlElement TXmlReader::Get_Sibling_Element(const TXmlElement &current, const QString &tag, bool optional) const
{
  return Checked_Sibling(current, tag, optional);
}

TXmlNode TXmlReader::Get_First_Node(const TXmlElement &parent, bool optional) const
{
  return Checked_First_Node(parent, optional, tag_name);
}

TXmlNode TXmlReader::Get_First_Node(const TXmlNode &parent, bool optional) const
{
  return Checked_First_Node(parent, optional, local_name);
}

TXmlNode TXmlReader::Get_Next_Node(const TXmlNode &current, bool optional) const
{
  return Checked_Next_Node(current, optional);
}

TXmlChildElements TXmlReader::Child_Elements(const TXmlElement &parent, const QString &tag) const
{
  return TXmlChildElements(Checked_Child(parent, tag, true, tag_name), tag);
}

QString TXmlReader::Read_Attribute(const TXmlElement &element, QLatin1String name, bool optional) const
{
  if (element.isNull())
    Raise("Cannot read attribute from a NULL node");
  for (int i = 0; i < element.attributeCount(); ++i)
    if (element.attributeName(i) == name)
      return element.attributeValue(i);
  return Missing_Attribute(QString(name), optional);
}

QString TXmlReader::Read_Attribute(const TXmlNode &node, QLatin1String name, bool optional) const
{
  if (node.isNull())
    Raise("Cannot read attribute from a NULL node");
  if (node.isElement())
    return Read_Attribute(node.toElement(), name, optional);
  return Missing_Attribute(QString(name), optional);
}

TXmlElement TXmlReader::Get_Child_Element(const TXmlElement &parent, QLatin1String tag, bool optional) const
{
  return Checked_Child(parent, tag, optional, tag_name);
}

TXmlElement TXmlReader::Get_Child_Element(const TXmlNode &parent, QLatin1String tag, bool optional) const
{
  return Checked_Child(parent, tag, optional, node_name);
}

TXmlElement TXmlReader::Get_Sibling_Element(const TXmlElement &current, QLatin1String tag, bool optional) const
{
  return Checked_Sibling(current, tag, optional);
}
