#ifndef FORMWRIGHT_XMLFILE_H
#define FORMWRIGHT_XMLFILE_H

// The XML file support: checked access to the elements, texts and attributes
// of a DOM document, loading and saving of XML files.
//
// Every failure is thrown as a TXmlFileException whose message is a finished
// log line beginning with "ERR:  ". The optional flag that ends every reader's
// argument list only covers a missing item; a null parent always throws.
// A failing read leaves the document as it was, and a failed load leaves the
// identification and document type name fields as they were.
//
// Constructing a TXmlFile sets the DOM's process-wide invalid-data policy to
// return null nodes. Loading parses any well-formed XML, characters beyond
// U+FFFF included; Write_Node_Data refuses only what XML cannot hold.
// Saving, indented or compact, writes the encoding the document declares,
// and a compact file holds one line yet reads back with the same text.

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QString>

// The one failure of the XML file support: a finished "ERR:  " log line.
class TXmlFileException
{
public:
  explicit TXmlFileException(const QString &message) : message(message) {}
  QString message;
};

// One DOM document with its root, loaded from or saved to file_name or
// memory, and the checked accessors that read and write its nodes.
class TXmlFile
{
public:
  TXmlFile();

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
