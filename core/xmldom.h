#ifndef FORMWRIGHT_XMLDOM_H
#define FORMWRIGHT_XMLDOM_H

// The DOM documents of the XML file support: TXmlFile holds one DOM
// document with its root, loads it from file_name or from memory, starts a
// new one and saves it, with checked readers and writers of its nodes. It
// serves XML files that are written as well as read; a form is read by the
// form loader instead (core/formloader.h), and nothing on a run's path uses
// this part.
//
// Every failure is thrown as a TXmlFileException whose message is the text
// of an error log line. The optional flag that ends every reader's argument
// list only covers a missing item; a null parent always throws. A failing
// read leaves the document as it was, and a failed load leaves the
// identification and document type name fields as they were.
//
// Loading parses any well-formed XML, characters beyond U+FFFF included;
// Write_Node_Data refuses only what XML cannot hold, and the creators give
// a null node for a name XML cannot hold. The DOM's process-wide
// invalid-data policy is switched only for the length of one call and put
// back. Saving, indented or compact, writes the encoding the document
// declares, and a compact file holds one line yet reads back with the same
// text.

#include "core/xmlexception.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QString>

class TXmlFile
{
public:
  // Readers, element variants (names in messages are tag names).
  QString Read_Node_Text(const QDomElement &node, bool optional = false) const;
  QString Read_Attribute(const QDomElement &element, const QString &name, bool optional = false) const;
  QDomElement Get_Child_Element(const QDomElement &parent, const QString &tag, bool optional = false) const;
  QDomElement Get_Sibling_Element(const QDomElement &current, const QString &tag, bool optional = false) const;
  QDomNode Get_First_Node(const QDomElement &parent, bool optional = false) const;

  // Readers, node variants (names in messages are local names).
  QString Read_Node_Text(const QDomNode &node, bool optional = false) const;
  QString Read_Attribute(const QDomNode &node, const QString &name, bool optional = false) const;
  QDomElement Get_Child_Element(const QDomNode &parent, const QString &tag, bool optional = false) const;
  QDomNode Get_First_Node(const QDomNode &parent, bool optional = false) const;
  QDomNode Get_Next_Node(const QDomNode &current, bool optional = false) const;

  // Writers.
  QDomElement Create_Element(QDomNode &parent, const QString &name);
  void Write_Node_Data(QDomNode &node, const QString &data);
  void Write_Node_Data(QDomNode &node, double data, int precision);
  void Write_Node_Data(QDomNode &node, int data);
  void Create_Attribute(QDomElement &element, const QString &name, const QString &value);
  void Create_Attribute(QDomElement &element, const QString &name, double value, int precision);
  void Create_Attribute(QDomElement &element, const QString &name, int value);

  // Documents.
  void Load_File(const QString &identification, int *version, bool namespace_processing);
  void Load_Data(const QByteArray &data, const QString &identification, int *version,
                 bool namespace_processing);
  void New_Document(const QString &root_name, int version);
  void New_Typed_Document(const QString &type_name, const QString &root_name, int version);
  void Save_File(bool compact);
  void Save_Data(QByteArray &target, bool compact);

  QDomDocument document;
  QDomElement root;
  QString file_name;
  QString identification;
  QString document_type_name;

private:
  void Finish_Load(const QString &identification, int *version);
  QByteArray Serialise(bool compact) const;
};

#endif
