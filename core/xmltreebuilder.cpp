#include "core/xmltreebuilder.h"

bool Is_Xml_Space_Only(QStringView text)
{
  for (QChar c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
      return false;
  return true;
}

TXmlTreeBuilder::TXmlTreeBuilder(TXmlTree &tree, qint64 size) : guard(size), tree(tree) {}

void TXmlTreeBuilder::Start_Element(const QString &tag, int name_size, int attribute_count)
{
  guard.Enter(tag, name_size);
  TXmlNodeData *element = Append(TXmlNodeData::Element, tag, QString());
  next_attribute = attributes_end = nullptr;
  if (element == nullptr)
    return;
  open.push_back({element, nullptr});
  if (attribute_count > 0) {
    next_attribute = tree.attributes.Add_Run(attribute_count);
    attributes_end = next_attribute + attribute_count;
    element->attributes = next_attribute;
    element->attribute_count = attribute_count;
  }
}

void TXmlTreeBuilder::Add_Attribute(const QString &name, const QString &value)
{
  if (next_attribute == attributes_end)
    return;
  next_attribute->name = name;
  next_attribute->value = value;
  ++next_attribute;
}

void TXmlTreeBuilder::End_Element()
{
  guard.Leave();
  if (!open.empty())
    open.pop_back();
}

void TXmlTreeBuilder::Add_Text(const QString &text)
{
  if (!text.isEmpty() && !Is_Xml_Space_Only(text))
    Append(TXmlNodeData::Text, QString(), text);
}

void TXmlTreeBuilder::Add_Node(TXmlNodeData::TKind kind, const QString &name, const QString &value)
{
  Append(kind, name, value);
}

// Text outside the root element is no part of the tree, as in the DOM.
TXmlNodeData *TXmlTreeBuilder::Append(TXmlNodeData::TKind kind, const QString &name, const QString &value)
{
  if (open.empty() && (kind != TXmlNodeData::Element || !tree.nodes.empty()))
    return nullptr;
  TXmlNodeData *node = tree.nodes.Add_Run(1);
  node->kind = kind;
  node->name = name;
  node->value = value;
  if (!open.empty()) {
    TOpen &parent = open.back();
    node->parent = parent.element;
    (parent.last_child != nullptr ? parent.last_child->next_sibling : parent.element->first_child) = node;
    parent.last_child = node;
  }
  return node;
}
