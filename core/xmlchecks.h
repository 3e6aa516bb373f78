#ifndef FORMWRIGHT_XMLCHECKS_H
#define FORMWRIGHT_XMLCHECKS_H

// The checks that the readers of the XML file support share between the
// DOM (core/xmldom.cpp) and the compact form tree (core/xmlreader.cpp), and
// their raise for the form loader; for the files of core/ only. Every
// failure is thrown as a TXmlFileException.

#include "core/xmlexception.h"

namespace TXmlChecks {

[[noreturn]] inline void Raise(const QString &message)
{
  throw TXmlFileException(message);
}

// The readers check the same things on the form DOM and on the compact form
// tree; only the node types and the name put into the message differ.
inline constexpr auto tag_name = [](const auto &node) { return node.tagName(); };
inline constexpr auto local_name = [](const auto &node) { return node.localName(); };
inline constexpr auto node_name = [](const auto &node) { return node.nodeName(); };

template <typename Node, typename Name>
QString Checked_Text(const Node &node, bool optional, Name name)
{
  if (node.isNull())
    Raise("Cannot read data from a NULL node");
  const auto child = node.firstChild();
  if (!child.isNull() && child.isText())
    return child.nodeValue();
  if (!optional)
    Raise(QString("Node Text for '%1' is not optional.").arg(name(node)));
  return QString();
}

inline QString Missing_Attribute(const QString &name, bool optional)
{
  if (!optional)
    Raise(QString("Node attribute '%1' missing and not optional.").arg(name));
  return QString();
}

template <typename Node, typename Tag, typename Name>
auto Checked_Child(const Node &parent, const Tag &tag, bool optional, Name name)
{
  if (parent.isNull())
    Raise("Cannot get child from a NULL node");
  const auto child = parent.firstChildElement(tag);
  if (child.isNull() && !optional)
    Raise(QString("Node '%1' is missing from node '%2' and not optional.").arg(QString(tag), name(parent)));
  return child;
}

template <typename Element, typename Tag>
auto Checked_Sibling(const Element &current, const Tag &tag, bool optional)
{
  if (current.isNull())
    Raise("Cannot get sibling from a NULL node");
  const auto sibling = current.nextSiblingElement(tag);
  if (sibling.isNull() && !optional)
    Raise(QString("Node '%1' is missing from node '%2' and not optional.").arg(QString(tag), current.tagName()));
  return sibling;
}

template <typename Node, typename Name>
auto Checked_First_Node(const Node &parent, bool optional, Name name)
{
  const auto child = parent.firstChild();
  if (child.isNull() && !optional)
    Raise(QString("Parent '%1' does not have nodes and they are not optional.").arg(name(parent)));
  return child;
}

template <typename Node>
auto Checked_Next_Node(const Node &current, bool optional)
{
  const auto sibling = current.nextSibling();
  if (sibling.isNull() && !optional)
    Raise(QString("Node '%1' does not have siblings and they are not optional.").arg(current.localName()));
  return sibling;
}

} // namespace TXmlChecks

#endif
