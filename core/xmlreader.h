#ifndef FORMWRIGHT_XMLREADER_H
#define FORMWRIGHT_XMLREADER_H

// The checked readers of a form tree (core/xmltree.h): the way the
// translator reads a form. Each returns what was asked for or throws a
// TXmlFileException with the message the DOM readers of the same name give
// (core/xmldom.h). The optional flag that ends every argument list only
// covers a missing item; a null parent always throws. The readers hold no
// state and never change the tree.

#include "core/xmlexception.h"
#include "core/xmltree.h"

#include <QString>

class TXmlReader
{
public:
  // Element variants: names in messages are tag names.
  QString Read_Node_Text(const TXmlElement &node, bool optional = false) const;
  QString Read_Attribute(const TXmlElement &element, const QString &name, bool optional = false) const;
  TXmlElement Get_Child_Element(const TXmlElement &parent, const QString &tag, bool optional = false) const;
  TXmlElement Get_Sibling_Element(const TXmlElement &current, const QString &tag, bool optional = false) const;
  TXmlNode Get_First_Node(const TXmlElement &parent, bool optional = false) const;

  // Node variants: names in messages are local names.
  QString Read_Node_Text(const TXmlNode &node, bool optional = false) const;
  QString Read_Attribute(const TXmlNode &node, const QString &name, bool optional = false) const;
  TXmlElement Get_Child_Element(const TXmlNode &parent, const QString &tag, bool optional = false) const;
  TXmlNode Get_First_Node(const TXmlNode &parent, bool optional = false) const;
  TXmlNode Get_Next_Node(const TXmlNode &current, bool optional = false) const;

  // Every child element of parent with that tag; a null parent throws as
  // in Get_Child_Element, a parent without such children gives an empty range.
  TXmlChildElements Child_Elements(const TXmlElement &parent, const QString &tag) const;

  // The same for names the code spells out ("class", "property"), compared
  // as they are: no string is made for them unless a message needs it.
  QString Read_Attribute(const TXmlElement &element, QLatin1String name, bool optional = false) const;
  QString Read_Attribute(const TXmlNode &node, QLatin1String name, bool optional = false) const;
  TXmlElement Get_Child_Element(const TXmlElement &parent, QLatin1String tag, bool optional = false) const;
  TXmlElement Get_Child_Element(const TXmlNode &parent, QLatin1String tag, bool optional = false) const;
  TXmlElement Get_Sibling_Element(const TXmlElement &current, QLatin1String tag, bool optional = false) const;
  template <typename Node, std::size_t N>
  QString Read_Attribute(const Node &node, const char (&name)[N], bool optional = false) const
  {
    return Read_Attribute(node, QLatin1String(name), optional);
  }
  template <typename Node, std::size_t N>
  TXmlElement Get_Child_Element(const Node &parent, const char (&tag)[N], bool optional = false) const
  {
    return Get_Child_Element(parent, QLatin1String(tag), optional);
  }
  template <std::size_t N>
  TXmlElement Get_Sibling_Element(const TXmlElement &current, const char (&tag)[N], bool optional = false) const
  {
    return Get_Sibling_Element(current, QLatin1String(tag), optional);
  }
};

#endif
