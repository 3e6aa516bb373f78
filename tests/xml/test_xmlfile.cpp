// Tests of the XML file support: every reader and writer with its messages,
// loading from files and memory, the identification and File_Version checks,
// and saving in both forms back through a load.

#include "core/xmldom.h"
#include "ttestfiles.h"

#include <QDomImplementation>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// What an operation did, as one comparable text: the message of the
// exception it threw, or what it returned.
QString Outcome(const std::function<QString()> &operation)
{
  try {
    return operation();
  } catch (const TXmlFileException &exception) {
    return exception.message;
  }
}

QString Node_Outcome(const QDomNode &node)
{
  return node.isNull() ? QStringLiteral("node:null") : "node:" + node.nodeName();
}

// The element at a path of tag names below the root ("" is the root
// itself, "r+1" the second r), or a null element for the path "null".
QDomElement Element_At(const QDomDocument &document, const QString &path)
{
  if (path == "null")
    return QDomElement();
  QDomElement element = document.documentElement();
  for (QString tag : path.split('/', Qt::SkipEmptyParts)) {
    const bool second = tag.endsWith("+1");
    tag.remove("+1");
    element = element.firstChildElement(tag);
    if (second)
      element = element.nextSiblingElement(tag);
  }
  return element;
}

QString Read(TXmlFile &xml, const QString &operation, const QDomElement &element, const QString &name,
             bool optional)
{
  const QDomNode node = element;
  if (operation == "text/element")
    return "text:" + xml.Read_Node_Text(element, optional);
  if (operation == "text/node")
    return "text:" + xml.Read_Node_Text(node, optional);
  if (operation == "attribute/element")
    return "text:" + xml.Read_Attribute(element, name, optional);
  if (operation == "attribute/node")
    return "text:" + xml.Read_Attribute(node, name, optional);
  if (operation == "child/element")
    return Node_Outcome(xml.Get_Child_Element(element, name, optional));
  if (operation == "child/node")
    return Node_Outcome(xml.Get_Child_Element(node, name, optional));
  if (operation == "sibling")
    return Node_Outcome(xml.Get_Sibling_Element(element, name, optional));
  if (operation == "first/element")
    return Node_Outcome(xml.Get_First_Node(element, optional));
  if (operation == "first/node")
    return Node_Outcome(xml.Get_First_Node(node, optional));
  if (operation == "next")
    return Node_Outcome(xml.Get_Next_Node(node, optional));
  return "unknown operation " + operation;
}

QString Write(TXmlFile &xml, const QString &operation, QDomElement element, const QString &data)
{
  QDomNode node = element;
  if (operation == "element")
    return Node_Outcome(xml.Create_Element(node, data));
  if (operation == "data") {
    xml.Write_Node_Data(node, data);
    return "text:" + element.text();
  }
  if (operation == "data/double") {
    xml.Write_Node_Data(node, data.toDouble(), 3);
    return "text:" + element.text();
  }
  if (operation == "data/int") {
    xml.Write_Node_Data(node, data.toInt());
    return "text:" + element.text();
  }
  if (operation == "attribute") {
    xml.Create_Attribute(element, data, QStringLiteral("new"));
    return "attribute:" + element.attribute(data);
  }
  if (operation == "attribute/double") {
    xml.Create_Attribute(element, "a", data.toDouble(), 2);
    return "attribute:" + element.attribute("a");
  }
  if (operation == "attribute/int") {
    xml.Create_Attribute(element, "a", data.toInt());
    return "attribute:" + element.attribute("a");
  }
  return "unknown operation " + operation;
}

// A readable account of a node and everything below it. Adjacent text and
// CDATA nodes count as one text, as they do for a reader of the content.
QString Dump(const QDomNode &node)
{
  QString out;
  if (node.isElement()) {
    const QDomNamedNodeMap attributes = node.attributes();
    QStringList pairs;
    for (int i = 0; i < attributes.count(); ++i)
      pairs << attributes.item(i).nodeName() + "=" + attributes.item(i).nodeValue();
    pairs.sort();
    out += "<" + node.nodeName() + " " + pairs.join(' ') + ">";
  } else if (node.isComment()) {
    out += "<!--" + node.nodeValue() + "-->";
  } else if (node.isProcessingInstruction()) {
    out += "<?" + node.nodeName() + " " + node.nodeValue() + "?>";
  }
  QString text;
  for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
    if (child.isText()) {
      text += child.nodeValue();
      continue;
    }
    if (!text.isEmpty())
      out += "[" + text + "]";
    text.clear();
    out += Dump(child);
  }
  if (!text.isEmpty())
    out += "[" + text + "]";
  return node.isElement() ? out + "</>" : out;
}

QByteArray File_Content(const QString &path)
{
  return Test_Files::Read_File_Or(path, "(unreadable)");
}

using Test_Files::Checked::Write_File;

QString Open_Error(const QString &path, QIODevice::OpenMode mode)
{
  QFile file(path);
  return file.open(mode) ? QStringLiteral("(opened)") : file.errorString();
}

const char *const BODY_TEXT = "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82 <&> \"quoted\"";
const char *const BODY_XML = "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82 &lt;&amp;&gt; &quot;quoted&quot;";

} // namespace

class TestXmlFile : public QObject
{
  Q_OBJECT

private slots:
  void Readers_data();
  void Readers();
  void Writers_data();
  void Writers();
  void Invalid_Names_And_The_Process_Policy_data();
  void Invalid_Names_And_The_Process_Policy();
  void Load_Failures_data();
  void Load_Failures();
  void Parse_Error_Position_data();
  void Parse_Error_Position();
  void Failed_Load_Keeps_Fields_data();
  void Failed_Load_Keeps_Fields();
  void File_Version_data();
  void File_Version();
  void Document_Type_Name_data();
  void Document_Type_Name();
  void Loads_Text_Beyond_Basic_Plane();
  void Save_Round_Trip_data();
  void Save_Round_Trip();
  void New_Documents_data();
  void New_Documents();
  void Save_Failures();
  void Save_Refuses_Read_Only_File();
  void Save_Reports_Full_Disk();
  void Save_Refuses_Device();

private:
  QTemporaryDir folder;
};

void TestXmlFile::Readers_data()
{
  QTest::addColumn<QByteArray>("xml");
  QTest::addColumn<QString>("operation");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("optional");
  QTest::addColumn<QString>("outcome");

  const QByteArray form = "<ui version=\"4.0\" empty=\"\" xmlns:x=\"urn:x\">"
                          "<string/><p>first<b/>more</p><q><b/>after</q><c><!--note-->after</c>"
                          "<d><![CDATA[raw]]></d><x:item/><r/><s/><r/>tail</ui>";
  const char *const not_text = "Node Text for '%1' is not optional.";
  const QString not_child = "Node '%1' is missing from node '%2' and not optional.";
  const QString no_nodes = "Parent '%1' does not have nodes and they are not optional.";
  const QString no_siblings = "Node '%1' does not have siblings and they are not optional.";
  const QString no_attribute = "Node attribute '%1' missing and not optional.";

  for (const char *variant : {"element", "node"}) {
    const QString text = QString("text/") + variant;
    const QString attribute = QString("attribute/") + variant;
    const QString child = QString("child/") + variant;
    const QString first = QString("first/") + variant;
    auto row = [&](const char *name, const QString &operation) -> QTestData & {
      return QTest::addRow("%s %s", qPrintable(operation), name) << form << operation;
    };
    row("first text", text) << "p" << "" << false << "text:first";
    row("cdata", text) << "d" << "" << false << "text:raw";
    row("empty, optional", text) << "string" << "" << true << "text:";
    row("empty", text) << "string" << "" << false << QString(not_text).arg("string");
    row("element first, optional", text) << "q" << "" << true << "text:";
    row("element first", text) << "q" << "" << false << QString(not_text).arg("q");
    row("comment first, optional", text) << "c" << "" << true << "text:";
    row("null, optional", text) << "null" << "" << true << "Cannot read data from a NULL node";

    row("present", attribute) << "" << "version" << false << "text:4.0";
    row("present but empty", attribute) << "" << "empty" << false << "text:";
    row("missing, optional", attribute) << "" << "name" << true << "text:";
    row("missing", attribute) << "" << "name" << false << no_attribute.arg("name");
    row("null, optional", attribute) << "null" << "name" << true
                                     << "Cannot read attribute from a NULL node";

    row("found", child) << "" << "r" << false << "node:r";
    row("any tag, none", child) << "c" << "" << false << not_child.arg("", "c");
    row("any tag finds first element", child) << "q" << "" << false << "node:b";
    row("missing, optional", child) << "" << "widget" << true << "node:null";
    row("missing", child) << "" << "widget" << false << not_child.arg("widget", "ui");
    row("null, optional", child) << "null" << "widget" << true << "Cannot get child from a NULL node";

    row("comment", first) << "c" << "" << false << "node:#comment";
    row("text", first) << "p" << "" << false << "node:#text";
    row("element", first) << "q" << "" << false << "node:b";
    row("none, optional", first) << "r" << "" << true << "node:null";
    row("none", first) << "r" << "" << false << no_nodes.arg("r");
    row("null, optional", first) << "null" << "" << true << "node:null";
  }
  // The element variant names the tag, the node variant the qualified name.
  QTest::newRow("child/element names tag") << form << "child/element" << "item" << "widget" << false
                                           << not_child.arg("widget", "item");
  QTest::newRow("child/node names node") << form << "child/node" << "item" << "widget" << false
                                         << not_child.arg("widget", "x:item");
  QTest::newRow("text/node names local name") << form << "text/node" << "item" << "" << false
                                              << QString(not_text).arg("item");

  QTest::newRow("sibling found past others") << form << "sibling" << "r" << "r" << false << "node:r";
  QTest::newRow("sibling any tag") << form << "sibling" << "r" << "" << false << "node:s";
  QTest::newRow("sibling at last, optional") << form << "sibling" << "r+1" << "r" << true << "node:null";
  QTest::newRow("sibling at last") << form << "sibling" << "r+1" << "r" << false << not_child.arg("r", "r");
  QTest::newRow("sibling missing") << form << "sibling" << "r" << "widget" << false
                                   << not_child.arg("widget", "r");
  QTest::newRow("sibling null, optional") << form << "sibling" << "null" << "r" << true
                                          << "Cannot get sibling from a NULL node";

  const QByteArray last = "<ui xmlns:x=\"urn:x\"><x:a/></ui>";
  QTest::newRow("next text") << form << "next" << "r+1" << "" << false << "node:#text";
  QTest::newRow("next element") << form << "next" << "string" << "" << false << "node:p";
  QTest::newRow("next after element is text") << form << "next" << "p/b" << "" << false << "node:#text";
  QTest::newRow("next null, optional") << form << "next" << "null" << "" << true << "node:null";
  QTest::newRow("next last") << last << "next" << "a" << "" << false << no_siblings.arg("a");
  QTest::newRow("next last, optional") << last << "next" << "a" << "" << true << "node:null";
}

void TestXmlFile::Readers()
{
  QFETCH(QByteArray, xml);
  QFETCH(QString, operation);
  QFETCH(QString, path);
  QFETCH(QString, name);
  QFETCH(bool, optional);
  QFETCH(QString, outcome);

  TXmlFile file;
  file.Load_Data(xml, "ui", nullptr, true);
  const QByteArray before = file.document.toByteArray();
  const QDomElement element = Element_At(file.document, path);
  QCOMPARE(Outcome([&] { return Read(file, operation, element, name, optional); }), outcome);
  QCOMPARE(file.document.toByteArray(), before);
}

void TestXmlFile::Writers_data()
{
  QTest::addColumn<QString>("operation");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("data");
  QTest::addColumn<QString>("outcome");

  QTest::newRow("element") << "element" << "" << "child" << "node:child";
  QTest::newRow("element, null parent") << "element" << "null" << "child"
                                        << "Cannot create node from a NULL node";
  QTest::newRow("element, unnamed") << "element" << "" << "" << "Cannot create an unnamed node";

  QTest::newRow("data") << "data" << "item" << "a < b & c" << "text:old a < b & c";
  QTest::newRow("data beyond the basic plane") << "data" << "item" << QString::fromUtf8(BODY_TEXT)
                                               << "text:old " + QString::fromUtf8(BODY_TEXT);
  QTest::newRow("data, null node") << "data" << "null" << "x" << "Cannot append data to a NULL node";
  const QString control = QString("a") + QChar(0x1) + "b";
  QTest::newRow("data, control character") << "data" << "item" << control
                                           << "Cannot write node 'item' with data '" + control + "'";
  const QString lone = QString("a") + QChar(0xD83D) + "b";
  QTest::newRow("data, lone surrogate") << "data" << "item" << lone
                                        << "Cannot write node 'item' with data '" + lone + "'";
  const QString reversed = QString("a") + QChar(0xDE42) + QChar(0xD83D);
  QTest::newRow("data, reversed pair") << "data" << "item" << reversed
                                       << "Cannot write node 'item' with data '" + reversed + "'";
  QTest::newRow("data, U+FFFE") << "data" << "item" << QString(QChar(0xFFFE))
                                << "Cannot write node 'item' with data '" + QString(QChar(0xFFFE)) + "'";
  QTest::newRow("data, double") << "data/double" << "item" << "2.71828" << "text:old 2.718";
  QTest::newRow("data, double padded") << "data/double" << "item" << "-4" << "text:old -4.000";
  QTest::newRow("data, int") << "data/int" << "item" << "-42" << "text:old -42";
  QTest::newRow("data, int null") << "data/int" << "null" << "1" << "Cannot append data to a NULL node";

  QTest::newRow("attribute") << "attribute" << "item" << "fresh" << "attribute:new";
  QTest::newRow("attribute replaces") << "attribute" << "item" << "kind" << "attribute:new";
  QTest::newRow("attribute, unnamed") << "attribute" << "item" << ""
                                      << "Cannot create an unnamed attribute";
  QTest::newRow("attribute, double") << "attribute/double" << "item" << "0.126" << "attribute:0.13";
  QTest::newRow("attribute, int") << "attribute/int" << "item" << "1234567" << "attribute:1234567";
}

void TestXmlFile::Writers()
{
  QFETCH(QString, operation);
  QFETCH(QString, path);
  QFETCH(QString, data);
  QFETCH(QString, outcome);

  TXmlFile file;
  file.Load_Data("<ui><item kind=\"old\">old </item></ui>", "ui", nullptr, true);
  const QDomElement element = Element_At(file.document, path);
  QCOMPARE(Outcome([&] { return Write(file, operation, element, data); }), outcome);
}

void TestXmlFile::Invalid_Names_And_The_Process_Policy_data()
{
  QTest::addColumn<int>("policy");
  QTest::newRow("accept") << int(QDomImplementation::AcceptInvalidChars);
  QTest::newRow("drop") << int(QDomImplementation::DropInvalidChars);
  QTest::newRow("null node") << int(QDomImplementation::ReturnNullNode);
}

// Whatever the process had set, the document's creators give a null node
// for a name XML cannot hold, and every operation leaves the process-wide
// policy as it found it, also when it throws.
void TestXmlFile::Invalid_Names_And_The_Process_Policy()
{
  QFETCH(int, policy);
  const auto before = QDomImplementation::InvalidDataPolicy(policy);
  QDomImplementation::setInvalidDataPolicy(before);
  TXmlFile file;
  file.Load_Data("<ui>text</ui>", "ui", nullptr, true);
  QVERIFY(file.Create_Element(file.root, "a b").isNull());
  QVERIFY_EXCEPTION_THROWN(file.Write_Node_Data(file.root, QString(QChar(0x1))), TXmlFileException);
  file.New_Document("not a name", 1);
  QVERIFY(file.root.isNull());
  file.New_Typed_Document("Kind", "1st", 1);
  QVERIFY(file.root.isNull());
  file.New_Document("Root", 1);
  QCOMPARE(file.Create_Element(file.root, "child").tagName(), QString("child"));
  QCOMPARE(QDomImplementation::invalidDataPolicy(), before);
  QDomImplementation::setInvalidDataPolicy(QDomImplementation::AcceptInvalidChars);
}

void TestXmlFile::Load_Failures_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<bool>("want_version");
  QTest::addColumn<QString>("outcome");

  QVERIFY(folder.isValid());
  // Placeholders in a file name must reach the message as they are.
  const QString missing = folder.filePath("missing %1.ui");
  const QString sub = folder.filePath("sub %2.ui");
  QVERIFY(QDir(folder.path()).mkpath("sub %2.ui"));

  QTest::newRow("missing file") << missing << QByteArray() << false
                                << "Cannot open file '" + missing + "' for reading.";
  QTest::newRow("folder") << sub << QByteArray() << false
                          << "Cannot open file: '" + sub + "'.  Reason: " +
                                 Open_Error(sub, QIODevice::ReadOnly | QIODevice::Text);
  QTest::newRow("wrong case") << "case.ui" << QByteArray("<UI version=\"4.0\"/>") << false
                              << "Identification 'ui' does not match 'UI'";
  QTest::newRow("other root") << "form.ui" << QByteArray("<form/>") << false
                              << "Identification 'ui' does not match 'form'";
  QTest::newRow("no version") << "nover.ui" << QByteArray("<ui version=\"4.0\"/>") << true
                              << "The 'File_Version' attribute is missing.";
  QTest::newRow("version not asked") << "nover2.ui" << QByteArray("<ui version=\"4.0\"/>") << false
                                     << "loaded";
}

void TestXmlFile::Load_Failures()
{
  QFETCH(QString, name);
  QFETCH(QByteArray, content);
  QFETCH(bool, want_version);
  QFETCH(QString, outcome);

  int version = -1;
  const auto load_file = [&](const QString &path) {
    TXmlFile file;
    file.file_name = path;
    file.Load_File("ui", want_version ? &version : nullptr, true);
    return QStringLiteral("loaded");
  };
  const QString path = QFileInfo(name).isAbsolute() ? name : folder.filePath(name);
  if (!content.isEmpty())
    Write_File(path, content);
  QCOMPARE(Outcome([&] { return load_file(path); }), outcome);
  if (content.isEmpty())
    return;
  const auto load_data = [&] {
    TXmlFile file;
    file.Load_Data(content, "ui", want_version ? &version : nullptr, true);
    return QStringLiteral("loaded");
  };
  QCOMPARE(Outcome(load_data), outcome);
  QCOMPARE(version, -1);
}

void TestXmlFile::Parse_Error_Position_data()
{
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<int>("line");
  QTest::addColumn<int>("column");

  QTest::newRow("bad attribute") << QByteArray("<ui>\n<p>\n<a b>\n</p></ui>") << 3 << 5;
  QTest::newRow("tag mismatch") << QByteArray("<ui>\n  <p>\n  <a></p>\n</ui>") << 3 << 9;
  QTest::newRow("end of file") << QByteArray("<ui>\n<p>\n<a>\n") << 4 << 1;
  QTest::newRow("empty") << QByteArray("") << 1 << 1;
}

void TestXmlFile::Parse_Error_Position()
{
  QFETCH(QByteArray, content);
  QFETCH(int, line);
  QFETCH(int, column);

  QString parser_text;
  int parser_line = 0;
  int parser_column = 0;
  QVERIFY(!QDomDocument().setContent(content, true, &parser_text, &parser_line, &parser_column));
  QCOMPARE(parser_line, line);
  QCOMPARE(parser_column, column);

  const QString path = folder.filePath(QTest::currentDataTag() + QStringLiteral(".ui"));
  Write_File(path, content);
  TXmlFile file;
  file.file_name = path;
  QCOMPARE(Outcome([&] {
             file.Load_File("ui", nullptr, true);
             return QString();
           }),
           QString("Reference file XML parse error at line %1 column %2: %3").arg(line).arg(column).arg(parser_text));
  QCOMPARE(Outcome([&] {
             file.Load_Data(content, "ui", nullptr, true);
             return QString();
           }),
           QString("Reference data XML parse error at line %1 column %2: %3").arg(line).arg(column).arg(parser_text));
}

void TestXmlFile::Failed_Load_Keeps_Fields_data()
{
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<bool>("want_version");

  QTest::newRow("parse error") << QByteArray("<!DOCTYPE other><ui>") << false;
  QTest::newRow("identification") << QByteArray("<!DOCTYPE other><form/>") << false;
  QTest::newRow("no version") << QByteArray("<!DOCTYPE other><ui/>") << true;
}

void TestXmlFile::Failed_Load_Keeps_Fields()
{
  QFETCH(QByteArray, content);
  QFETCH(bool, want_version);

  TXmlFile file;
  file.Load_Data("<!DOCTYPE first><ui File_Version=\"3\"/>", "ui", nullptr, true);
  int version = -1;
  QVERIFY(Outcome([&] {
            file.Load_Data(content, "ui", want_version ? &version : nullptr, true);
            return QString();
          }).startsWith(""));
  QCOMPARE(file.identification, QString("ui"));
  QCOMPARE(file.document_type_name, QString("first"));
  QCOMPARE(version, -1);
}

void TestXmlFile::File_Version_data()
{
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<int>("version");

  QTest::newRow("number") << QByteArray("<ui File_Version=\"7\"/>") << 7;
  QTest::newRow("negative") << QByteArray("<ui File_Version=\"-3\"/>") << -3;
  QTest::newRow("not a number") << QByteArray("<ui File_Version=\"abc\"/>") << 0;
  QTest::newRow("trailing letters") << QByteArray("<ui File_Version=\"4a\"/>") << 0;
  QTest::newRow("hexadecimal") << QByteArray("<ui File_Version=\"0x10\"/>") << 0;
  QTest::newRow("empty") << QByteArray("<ui File_Version=\"\"/>") << 0;
}

void TestXmlFile::File_Version()
{
  QFETCH(QByteArray, content);
  QFETCH(int, version);

  const QString path = folder.filePath("version.ui");
  Write_File(path, content);
  TXmlFile file;
  file.file_name = path;
  int read = -1;
  file.Load_File("ui", &read, true);
  QCOMPARE(read, version);
  read = -1;
  file.Load_Data(content, "ui", &read, false);
  QCOMPARE(read, version);
}

void TestXmlFile::Document_Type_Name_data()
{
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("type_name");

  QTest::newRow("none") << QByteArray("<ui/>") << "";
  QTest::newRow("same as root") << QByteArray("<!DOCTYPE ui><ui/>") << "ui";
  QTest::newRow("other than root") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE Form>\n<ui/>") << "Form";
  QTest::newRow("with subset") << QByteArray("<!DOCTYPE T [<!ENTITY e \"x\">]><ui>&e;</ui>") << "T";
}

void TestXmlFile::Document_Type_Name()
{
  QFETCH(QByteArray, content);
  QFETCH(QString, type_name);

  TXmlFile file;
  file.document_type_name = "stale";
  file.Load_Data(content, "ui", nullptr, true);
  QCOMPARE(file.document_type_name, type_name);
  QCOMPARE(file.identification, QString("ui"));
  QCOMPARE(file.root.tagName(), QString("ui"));
}

// A label with an emoji is ordinary in a form; it must load and read back.
void TestXmlFile::Loads_Text_Beyond_Basic_Plane()
{
  const QString smile = QString::fromUtf8("\xF0\x9F\x99\x82");
  const QByteArray form = ("<ui version=\"4.0\"><!-- " + smile + " --><widget name=\"" + smile +
                           "\"><string>" + smile + " Hi</string></widget></ui>")
                              .toUtf8();
  const QString path = folder.filePath("smile.ui");
  Write_File(path, form);
  TXmlFile file;
  file.file_name = path;
  file.Load_File("ui", nullptr, true);
  const QDomElement widget = file.Get_Child_Element(file.root, "widget");
  QCOMPARE(file.Read_Attribute(widget, "name"), smile);
  QCOMPARE(file.Read_Node_Text(file.Get_Child_Element(widget, "string")), smile + " Hi");
  QCOMPARE(file.Get_First_Node(file.root).nodeValue(), " " + smile + " ");
}

void TestXmlFile::Save_Round_Trip_data()
{
  QTest::addColumn<QByteArray>("content");

  const QByteArray body(BODY_XML);
  QTest::newRow("nested") << "<?xml version=\"1.0\" encoding=\"utf-8\"?><ui File_Version=\"2\"><a k=\"v\"><b>" +
                                 body + "</b><c/></a><d>tail</d></ui>";
  QTest::newRow("line breaks in text") << QByteArray("<ui><a>one\ntwo\r\nthree\n</a><b>x\n<c/>\ny</b></ui>");
  QTest::newRow("line breaks in attribute") << QByteArray("<ui a=\"one&#10;two&#13;&#9;three\"/>");
  QTest::newRow("comment and instruction") << QByteArray("<ui><!-- note --><?app data?><a/>text<!--x--></ui>");
  QTest::newRow("cdata with line break") << QByteArray("<ui><a><![CDATA[x <y>\nz]]></a></ui>");
  QTest::newRow("doctype") << QByteArray("<!DOCTYPE Form><ui><a>" + body + "</a></ui>");
  QTest::newRow("latin-1 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                                  "<ui><a>caf\xE9</a></ui>");
  QTest::newRow("markup characters in attribute") << QByteArray("<ui a=\"&lt;x&gt; &amp; &quot;\"><b c='>'/></ui>");
}

void TestXmlFile::Save_Round_Trip()
{
  QFETCH(QByteArray, content);

  TXmlFile file;
  file.Load_Data(content, "ui", nullptr, true);
  // Text beyond what the declared encoding holds must survive as well.
  file.Write_Node_Data(file.root, QString::fromUtf8(BODY_TEXT));
  const QString expected = Dump(file.document);

  for (const bool compact : {false, true}) {
    QByteArray saved;
    file.Save_Data(saved, compact);
    TXmlFile again;
    again.Load_Data(saved, "ui", nullptr, true);
    QCOMPARE(Dump(again.document), expected);
    QCOMPARE(again.document_type_name, file.document.doctype().name());
    if (compact)
      QVERIFY2(!saved.contains('\n') && !saved.contains('\r'), saved.constData());

    file.file_name = folder.filePath(compact ? "compact.xml" : "indented.xml");
    Write_File(file.file_name, QByteArray(4096, 'x'));
    file.Save_File(compact);
    QCOMPARE(File_Content(file.file_name), saved);
  }
}

void TestXmlFile::New_Documents_data()
{
  QTest::addColumn<QString>("type_name");
  QTest::addColumn<bool>("compact");
  QTest::addColumn<QByteArray>("saved");

  QTest::newRow("plain, indented") << "" << false
                                   << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                                 "<Settings File_Version=\"12\">\n"
                                                 "    <Group>\n"
                                                 "        <Item>3.500</Item>\n"
                                                 "    </Group>\n"
                                                 "</Settings>\n");
  QTest::newRow("plain, compact") << "" << true
                                  << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                                "<Settings File_Version=\"12\"><Group><Item>3.500</Item>"
                                                "</Group></Settings>");
  QTest::newRow("typed, indented") << "Kind" << false
                                   << QByteArray("<!DOCTYPE Kind>\n"
                                                 "<Settings File_Version=\"12\">\n"
                                                 "    <Group>\n"
                                                 "        <Item>3.500</Item>\n"
                                                 "    </Group>\n"
                                                 "</Settings>\n");
  QTest::newRow("typed, compact") << "Kind" << true
                                  << QByteArray("<!DOCTYPE Kind><Settings File_Version=\"12\"><Group>"
                                                "<Item>3.500</Item></Group></Settings>");
}

void TestXmlFile::New_Documents()
{
  QFETCH(QString, type_name);
  QFETCH(bool, compact);
  QFETCH(QByteArray, saved);

  TXmlFile file;
  file.Load_Data("<ui><old/></ui>", "ui", nullptr, true);
  if (type_name.isEmpty())
    file.New_Document("Settings", 12);
  else
    file.New_Typed_Document(type_name, "Settings", 12);
  QDomNode group = file.Create_Element(file.root, "Group");
  QDomNode item = file.Create_Element(group, "Item");
  file.Write_Node_Data(item, 3.5, 3);

  QByteArray data = "stale";
  file.Save_Data(data, compact);
  QCOMPARE(data, saved);

  TXmlFile again;
  int version = 0;
  again.Load_Data(data, "Settings", &version, true);
  QCOMPARE(version, 12);
  QCOMPARE(again.document_type_name, type_name);
}

void TestXmlFile::Save_Failures()
{
  const QString sub = folder.filePath("save-folder");
  QVERIFY(QDir(folder.path()).mkpath("save-folder"));
  const QString nowhere = folder.filePath("no/such/folder/file.xml");
  TXmlFile file;
  file.New_Document("Root", 1);
  const auto save = [&](const QString &path) {
    file.file_name = path;
    return Outcome([&] {
      file.Save_File(false);
      return QStringLiteral("saved");
    });
  };
  QCOMPARE(save(sub), "Cannot write file '" + sub + "'.  Reason: the path is a folder");
  QVERIFY(save(nowhere).startsWith("Cannot write file '" + nowhere + "'.  Reason: "));
  QVERIFY(!QFileInfo::exists(nowhere));
}

void TestXmlFile::Save_Refuses_Read_Only_File()
{
  const QString locked = folder.filePath("locked.xml");
  Write_File(locked, "keep");
  QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner));
  if (QFileInfo(locked).isWritable())
    QSKIP("file permissions do not bind this user");
  TXmlFile file;
  file.New_Document("Root", 1);
  file.file_name = locked;
  QCOMPARE(Outcome([&] {
             file.Save_File(false);
             return QStringLiteral("saved");
           }),
           "Cannot open file '" + locked + "' for writing");
  QCOMPARE(File_Content(locked), QByteArray("keep"));
}

// A full disk shows only when the buffered bytes leave for the file; the
// file it would replace must survive that byte for byte.
void TestXmlFile::Save_Reports_Full_Disk()
{
  const QString path = folder.filePath("full.xml");
  Write_File(path, "keep");
  TXmlFile file;
  file.New_Document("Root", 1);
  file.file_name = path;
  rlimit previous{};
  QVERIFY(getrlimit(RLIMIT_FSIZE, &previous) == 0);
  rlimit small = previous;
  small.rlim_cur = 10;
  signal(SIGXFSZ, SIG_IGN);
  QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
  const QString outcome = Outcome([&] {
    file.Save_File(true);
    return QStringLiteral("saved");
  });
  QVERIFY(setrlimit(RLIMIT_FSIZE, &previous) == 0);
  QCOMPARE(outcome, "Cannot write file '" + path + "'.  Reason: " + QString::fromLocal8Bit(strerror(EFBIG)));
  QCOMPARE(File_Content(path), QByteArray("keep"));
  QCOMPARE(QDir(folder.path()).entryList(QStringList("full.xml*"), QDir::Files | QDir::Hidden), QStringList("full.xml"));
}

// A device at the path would be replaced by a plain file, not written.
void TestXmlFile::Save_Refuses_Device()
{
  if (!QFileInfo::exists("/dev/null"))
    QSKIP("no /dev/null on this system");
  TXmlFile file;
  file.New_Document("Root", 1);
  file.file_name = "/dev/null";
  QCOMPARE(Outcome([&] {
             file.Save_File(true);
             return QStringLiteral("saved");
           }),
           QString("Cannot write file '/dev/null'.  Reason: the path is not a regular file"));
  QVERIFY(!QFileInfo("/dev/null").isFile());
}

QTEST_APPLESS_MAIN(TestXmlFile)
#include "test_xmlfile.moc"
