// The handles on the form tree: the DOM's node interface over the compact
// node storage.

#include "core/xmltree.h"

namespace {

bool Matches(const TXmlNodeData *node, const QString &tag)
{
  return node->kind == TXmlNodeData::Element && (tag.isEmpty() || node->name == tag);
}

bool Matches(const TXmlNodeData *node, QLatin1String tag)
{
  return node->kind == TXmlNodeData::Element && (tag.isEmpty() || node->name == tag);
}

template <typename Tag>
const TXmlNodeData *First_Element(const TXmlNodeData *node, const Tag &tag)
{
  while (node != nullptr && !Matches(node, tag))
    node = node->next_sibling;
  return node;
}

template <typename Name>
const QString *Attribute_Value(const TXmlNodeData *data, const Name &name)
{
  for (int i = 0; data != nullptr && i < data->attribute_count; ++i)
    if (data->attributes[i].name == name)
      return &data->attributes[i].value;
  return nullptr;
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

TXmlElement TXmlNode::firstChildElement(QLatin1String tag) const
{
  return TXmlElement(data == nullptr ? nullptr : First_Element(data->first_child, tag));
}

TXmlElement TXmlNode::nextSiblingElement(QLatin1String tag) const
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
  return Attribute_Value(data, name) != nullptr;
}

QString TXmlElement::attribute(const QString &name, const QString &default_value) const
{
  const QString *value = Attribute_Value(data, name);
  return value != nullptr ? *value : default_value;
}

bool TXmlElement::hasAttribute(QLatin1String name) const
{
  return Attribute_Value(data, name) != nullptr;
}

QString TXmlElement::attribute(QLatin1String name, const QString &default_value) const
{
  const QString *value = Attribute_Value(data, name);
  return value != nullptr ? *value : default_value;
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
