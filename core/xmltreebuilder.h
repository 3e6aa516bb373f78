#ifndef FORMWRIGHT_XMLTREEBUILDER_H
#define FORMWRIGHT_XMLTREEBUILDER_H

// The one builder of a form tree, for the two readers of a form: the stream
// reader's pass (core/xmlfile.cpp) and the direct reader of plain UTF-8
// forms (core/xmlfastread.cpp). Both hand it the same events in document
// order, so that both make the same tree; the guard sees every element and
// every text on the way. For those two files only.

#include "core/xmlfile.h"

#include <QStringView>

#include <vector>

class TXmlTreeBuilder
{
public:
  TXmlTreeBuilder(TXmlTree &tree, qint64 size);

  // An element with that many attributes, and then each of them, in
  // document order; the guard is charged for it first (name_size: the
  // length of its name attribute). Throws TXmlFileException from the guard.
  void Start_Element(const QString &tag, int name_size, int attribute_count);
  void Add_Attribute(const QString &name, const QString &value);
  void End_Element();
  // One whole run of character data between two pieces of markup, already
  // charged to the guard; a run of XML white space only is dropped, as the
  // DOM drops it.
  void Add_Text(const QString &text);
  void Add_Node(TXmlNodeData::TKind kind, const QString &name, const QString &value);
  TXmlFormGuard guard;

private:
  TXmlNodeData *Append(TXmlNodeData::TKind kind, const QString &name, const QString &value);

  struct TOpen
  {
    TXmlNodeData *element;
    TXmlNodeData *last_child;
  };

  TXmlTree &tree;
  std::vector<TOpen> open;
  TXmlAttributeData *next_attribute = nullptr;
  TXmlAttributeData *attributes_end = nullptr;
};

bool Is_Xml_Space_Only(QStringView text);

#endif
