#include "core/xmltreebuilder.h"

bool Is_Xml_Space_Only(QStringView text)
{
  for (QChar c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
      return false;
  return true;
}

TXmlTreeBuilder::TXmlTreeBuilder(TXmlTree &tree, qint64 size) : guard(size), tree(tree) {}

void TXmlTreeBuilder::Start_Element(const QString &tag, int name_size)
{
  guard.Enter(tag, name_size);
  pending_element = Append(TXmlNodeData::Element, tag, QString());
  if (pending_element != nullptr)
    open.push_back({pending_element, nullptr});
}

void TXmlTreeBuilder::Add_Attribute(const QString &name, const QString &value)
{
  if (pending_element == nullptr)
    return;
  tree.attributes.push_back({name, value});
  ++pending_element->attribute_count;
}

void TXmlTreeBuilder::End_Element()
{
  guard.Leave();
  pending_element = nullptr;
  if (!open.empty())
    open.pop_back();
}

void TXmlTreeBuilder::Add_Text(const QString &text)
{
  pending_element = nullptr;
  if (!text.isEmpty() && !Is_Xml_Space_Only(text))
    Append(TXmlNodeData::Text, QString(), text);
}

void TXmlTreeBuilder::Add_Node(TXmlNodeData::TKind kind, const QString &name, const QString &value)
{
  pending_element = nullptr;
  Append(kind, name, value);
}

// Text outside the root element is no part of the tree, as in the DOM.
TXmlNodeData *TXmlTreeBuilder::Append(TXmlNodeData::TKind kind, const QString &name, const QString &value)
{
  if (open.empty() && (kind != TXmlNodeData::Element || !tree.nodes.empty()))
    return nullptr;
  tree.nodes.emplace_back();
  TXmlNodeData *node = &tree.nodes.back();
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

// The attribute list is final only at the end; each element's share of it
// follows in document order.
void TXmlTreeBuilder::Finish()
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
