// Tests of the compact form tree: on every fixture form and on small cases
// of the text rules, it holds exactly what the DOM holds when the form is
// loaded with namespace processing (elements, attributes, texts, CDATA,
// comments, in order); and the form loader's refusals and messages.

#include "core/formloader.h"
#include "core/xmlreader.h"

#include <QDirIterator>
#include <QDomImplementation>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One line per node in document order, with its kind, name, value and
// attributes, so that two trees compare as texts and a difference shows
// where it is.
void Describe(const QDomNode &node, int depth, QStringList &out)
{
  for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
    QString line = QString(depth, ' ') + (child.isText() ? "T " : child.isElement() ? "E " : "O ") +
                   child.nodeName() + " [" + child.nodeValue() + "]";
    if (child.isElement()) {
      const QDomElement element = child.toElement();
      const QDomNamedNodeMap attributes = element.attributes();
      for (int i = 0; i < attributes.count(); ++i)
        line += " " + attributes.item(i).nodeName() + "=" + attributes.item(i).nodeValue();
      line += " local=" + child.localName() + " text=" + element.text();
    }
    out += line;
    Describe(child, depth + 1, out);
  }
}

void Describe(const TXmlNode &node, int depth, QStringList &out)
{
  for (TXmlNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
    QCOMPARE(child.parentNode(), node);
    QString line = QString(depth, ' ') + (child.isText() ? "T " : child.isElement() ? "E " : "O ") +
                   child.nodeName() + " [" + child.nodeValue() + "]";
    if (child.isElement()) {
      const TXmlElement element = child.toElement();
      for (int i = 0; i < element.attributeCount(); ++i)
        line += " " + element.attributeName(i) + "=" + element.attribute(element.attributeName(i));
      line += " local=" + child.localName() + " text=" + element.text();
    }
    out += line;
    Describe(child, depth + 1, out);
  }
}

// Attributes in the DOM's map come in no fixed order: compare them sorted.
QStringList Sorted_Lines(QStringList lines)
{
  for (QString &line : lines) {
    const int local = line.indexOf(" local=");
    const int open = line.indexOf("] ");
    if (local < 0 || open < 0 || open > local)
      continue;
    QStringList parts = line.mid(open + 2, local - open - 2).split(' ', Qt::SkipEmptyParts);
    parts.sort();
    line = line.left(open + 2) + parts.join(' ') + line.mid(local);
  }
  return lines;
}

QStringList Dom_Lines(const QString &path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return {"cannot open"};
  // As the loader does: the stricter policy makes the DOM crash on
  // characters beyond U+FFFF.
  const auto policy = QDomImplementation::invalidDataPolicy();
  QDomImplementation::setInvalidDataPolicy(QDomImplementation::AcceptInvalidChars);
  QDomDocument document;
  const bool parsed = document.setContent(&file, true);
  QDomImplementation::setInvalidDataPolicy(policy);
  if (!parsed)
    return {"parse error"};
  QStringList lines;
  Describe(document, 0, lines);
  return Sorted_Lines(lines.filter(QRegularExpression("^ ")) + QStringList{document.documentElement().tagName()});
}

QStringList Tree_Lines(const QString &path)
{
  const TXmlTree tree = TFormLoader().Load_Form_File(path, QFileInfo(path).suffix() == "ui" ? "ui" : "r");
  QStringList lines;
  Describe(tree.Root(), 1, lines);
  return Sorted_Lines(lines + QStringList{tree.Root().tagName()});
}

// The same root line shape as the DOM's document-level walk, less the root.
QString Write(const QTemporaryDir &folder, const QString &name, const QByteArray &content)
{
  const QString path = folder.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(content);
  return path;
}

QString Load_Outcome(const QString &path, const QString &identification)
{
  try {
    return "root:" + TFormLoader().Load_Form_File(path, identification).Root().tagName();
  } catch (const TXmlFileException &exception) {
    return exception.message;
  }
}

} // namespace

class TTestXmlTree : public QObject
{
  Q_OBJECT

private slots:
  void Same_As_Dom_On_Fixture_Forms_data();
  void Same_As_Dom_On_Fixture_Forms();
  void Same_As_Dom_On_Text_Cases_data();
  void Same_As_Dom_On_Text_Cases();
  void Load_Form_File_Refusals_data();
  void Load_Form_File_Refusals();
  void Readers_Give_The_Dom_Messages_data();
  void Readers_Give_The_Dom_Messages();
  void Child_Elements_data();
  void Child_Elements();
  void Failed_Load_Keeps_The_Tree();
  void Line_Ends_In_Text_Are_Normalised();
};

void TTestXmlTree::Same_As_Dom_On_Fixture_Forms_data()
{
  QTest::addColumn<QString>("path");
  QDirIterator forms(FW_TEST_DATA, {"*.ui"}, QDir::Files, QDirIterator::Subdirectories);
  while (forms.hasNext()) {
    const QString path = forms.next();
    if (!path.contains("billion_laughs"))
      QTest::newRow(qPrintable(QDir(FW_TEST_DATA).relativeFilePath(path))) << path;
  }
}

void TTestXmlTree::Same_As_Dom_On_Fixture_Forms()
{
  QFETCH(QString, path);
  QCOMPARE(Tree_Lines(path), Dom_Lines(path));
}

void TTestXmlTree::Same_As_Dom_On_Text_Cases_data()
{
  QTest::addColumn<QByteArray>("content");
  QTest::newRow("blank string") << QByteArray("<r><string> </string><s>\n\t</s></r>");
  QTest::newRow("text kept with its blanks") << QByteArray("<r><string>  a b \n</string></r>");
  QTest::newRow("references") << QByteArray("<r><s>a&amp;b&lt;&#10;&#x263a;&quot;</s><t>&#32;</t></r>");
  QTest::newRow("cdata") << QByteArray("<r><s><![CDATA[ <x> ]]></s><t><![CDATA[ ]]></t><u>a<![CDATA[b]]>c</u></r>");
  QTest::newRow("comments and instructions")
    << QByteArray("<!-- before --><r><!-- c --><s>x<!--y-->z</s><?pi data?><t><?pi?></t></r><!-- after -->");
  QTest::newRow("attributes") << QByteArray("<r a=\"1\" b='&amp;&#10;x'><s c=\" \" d=\"\"/></r>");
  QTest::newRow("namespaces") << QByteArray("<r xmlns=\"urn:a\" xmlns:p=\"urn:p\"><p:s p:x=\"1\">t</p:s></r>");
  QTest::newRow("line ends between markup") << QByteArray("<r>\r\n<s>a</s>\r\n</r>\r\n");
  QTest::newRow("non-ASCII") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><s>\xc3\xa9\xf0\x9f\x98\x80</s></r>");
}

void TTestXmlTree::Same_As_Dom_On_Text_Cases()
{
  QFETCH(QByteArray, content);
  QTemporaryDir folder;
  const QString path = Write(folder, "case.xml", content);
  QCOMPARE(Tree_Lines(path), Dom_Lines(path));
}

void TTestXmlTree::Load_Form_File_Refusals_data()
{
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("identification");
  QTest::addColumn<QString>("expected");
  const QByteArray deep = QByteArray("<ui>") + QByteArray("<a>").repeated(1000) +
                          QByteArray("</a>").repeated(1000) + "</ui>";
  const QByteArray deepest = QByteArray("<ui>") + QByteArray("<a>").repeated(999) +
                             QByteArray("</a>").repeated(999) + "</ui>";
  QTest::newRow("form") << QByteArray("<ui version=\"4.0\"><widget/></ui>") << "ui" << "root:ui";
  QTest::newRow("1000 levels") << deepest << "ui" << "root:ui";
  QTest::newRow("1001 levels") << deep << "ui" << "Form nesting deeper than 1000 levels.";
  QTest::newRow("other root") << QByteArray("<form/>") << "ui" << "Identification 'ui' does not match 'form'";
  QTest::newRow("parse error") << QByteArray("<ui><a></ui>") << "ui"
                               << "Reference file XML parse error at line 1 column 12: Opening and ending tag mismatch.";
  QTest::newRow("empty file") << QByteArray() << "ui"
                              << "Reference file XML parse error at line 1 column 0: Premature end of document.";
  QTest::newRow("entity declaration")
    << QByteArray("<!DOCTYPE ui [<!ENTITY a \"x\">]><ui>&a;</ui>") << "ui"
    << "Reference file XML parse error at line 1 column 31: Entity declarations are not allowed in a form.";
  QTest::newRow("NUL inside a tag") << QByteArray("<ui>\n<a b\0c=\"1\"/></ui>", 22) << "ui"
                                    << "Reference file XML parse error at line 2 column 12: Invalid character in a name.";
  const QByteArray named = "<widget name=\"" + QByteArray(60000, 'w') + "\">";
  QTest::newRow("too much code") << QByteArray("<ui>" + named + QByteArray("<item/>").repeated(2000) + "</widget></ui>")
                                 << "ui" << "Form would generate too much code.";
}

void TTestXmlTree::Load_Form_File_Refusals()
{
  QFETCH(QByteArray, content);
  QFETCH(QString, identification);
  QFETCH(QString, expected);
  QTemporaryDir folder;
  QCOMPARE(Load_Outcome(Write(folder, "form.ui", content), identification), expected);
}

void TTestXmlTree::Readers_Give_The_Dom_Messages_data()
{
  QTest::addColumn<QString>("operation");
  QTest::addColumn<QString>("expected");
  QTest::newRow("text") << "text" << "t";
  QTest::newRow("text missing") << "text missing" << "Node Text for 'e' is not optional.";
  QTest::newRow("text null") << "text null" << "Cannot read data from a NULL node";
  QTest::newRow("attribute") << "attribute" << "1";
  QTest::newRow("attribute missing") << "attribute missing" << "Node attribute 'b' missing and not optional.";
  QTest::newRow("attribute of text") << "attribute of text" << "Node attribute 'a' missing and not optional.";
  QTest::newRow("child missing") << "child missing" << "Node 'x' is missing from node 's' and not optional.";
  QTest::newRow("sibling missing") << "sibling missing" << "Node 'x' is missing from node 's' and not optional.";
  QTest::newRow("no nodes") << "no nodes" << "Parent 'e' does not have nodes and they are not optional.";
  QTest::newRow("no siblings") << "no siblings" << "Node 'e' does not have siblings and they are not optional.";
}

void TTestXmlTree::Readers_Give_The_Dom_Messages()
{
  QFETCH(QString, operation);
  QFETCH(QString, expected);
  QTemporaryDir folder;
  const TXmlTree tree = TFormLoader().Load_Form_File(Write(folder, "form.ui", "<ui><s a=\"1\">t</s><e/></ui>"), "ui");
  const TXmlReader xml;
  const TXmlElement s = xml.Get_Child_Element(tree.Root(), "s");
  const TXmlElement e = xml.Get_Child_Element(tree.Root(), "e");
  const TXmlNode text = s.firstChild();
  QString outcome;
  try {
    if (operation == "text")
      outcome = xml.Read_Node_Text(s);
    else if (operation == "text missing")
      outcome = xml.Read_Node_Text(TXmlNode(e));
    else if (operation == "text null")
      outcome = xml.Read_Node_Text(TXmlElement(), true);
    else if (operation == "attribute")
      outcome = xml.Read_Attribute(TXmlNode(s), "a");
    else if (operation == "attribute missing")
      outcome = xml.Read_Attribute(s, "b");
    else if (operation == "attribute of text")
      outcome = xml.Read_Attribute(text, "a");
    else if (operation == "child missing")
      outcome = xml.Get_Child_Element(s, "x").tagName();
    else if (operation == "sibling missing")
      outcome = xml.Get_Sibling_Element(s, "x").tagName();
    else if (operation == "no nodes")
      outcome = xml.Get_First_Node(e).nodeName();
    else if (operation == "no siblings")
      outcome = xml.Get_Next_Node(TXmlNode(e)).nodeName();
  } catch (const TXmlFileException &exception) {
    outcome = exception.message;
  }
  QCOMPARE(outcome, expected);
}

void TTestXmlTree::Child_Elements_data()
{
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QString>("tag");
  QTest::addColumn<QString>("expected");
  QTest::newRow("one tag, others between") << "r" << "p" << "p1 p2 p3";
  QTest::newRow("every element, no texts or comments") << "r" << "" << "p1 q p2 p3";
  QTest::newRow("no such child") << "r" << "x" << "";
  QTest::newRow("grandchildren stay out") << "q" << "p" << "p4";
  QTest::newRow("null parent") << "null" << "p" << "Cannot get child from a NULL node";
}

// The range walks exactly the children the checked readers would step
// through, and its unchecked twin on the node agrees except on null.
void TTestXmlTree::Child_Elements()
{
  QFETCH(QString, parent);
  QFETCH(QString, tag);
  QFETCH(QString, expected);
  const TXmlTree tree =
    TFormLoader().Load_Form_Data("<ui><r>t<p n=\"p1\"/><!--c--><q n=\"q\"><p n=\"p4\"><p n=\"p5\"/></p></q>"
                                 "<p n=\"p2\"/>u<p n=\"p3\"/></r></ui>",
                                 "ui");
  const TXmlReader xml;
  const TXmlElement r = xml.Get_Child_Element(tree.Root(), "r");
  const TXmlElement from = parent == "null" ? TXmlElement() : parent == "r" ? r : r.firstChildElement("q");
  QString outcome;
  try {
    QStringList checked, unchecked;
    for (const TXmlElement &child : xml.Child_Elements(from, tag))
      checked.append(child.attribute("n"));
    for (const TXmlElement &child : from.childElements(tag))
      unchecked.append(child.attribute("n"));
    QCOMPARE(unchecked, checked);
    QCOMPARE(xml.Child_Elements(from, tag).size(), checked.size());
    QCOMPARE(xml.Child_Elements(from, tag).empty(), checked.isEmpty());
    outcome = checked.join(' ');
  } catch (const TXmlFileException &exception) {
    QVERIFY(from.childElements(tag).empty());
    outcome = exception.message;
  }
  QCOMPARE(outcome, expected);
}

// A tree is handed over by a move: the handles taken before stay valid, and
// a failed load leaves the tree it was to replace as it was.
void TTestXmlTree::Failed_Load_Keeps_The_Tree()
{
  QTemporaryDir folder;
  const TFormLoader loader;
  TXmlTree tree = loader.Load_Form_File(Write(folder, "form.ui", "<ui><s/></ui>"), "ui");
  const TXmlElement s = tree.Root().firstChildElement();
  const TXmlTree moved = std::move(tree);
  QVERIFY(tree.Root().isNull());
  QCOMPARE(moved.Root().firstChildElement(), s);
  tree = loader.Load_Form_File(Write(folder, "again.ui", "<ui><t/></ui>"), "ui");
  const QString other = Write(folder, "other.ui", "<form/>");
  QVERIFY_EXCEPTION_THROWN(tree = loader.Load_Form_File(other, "ui"), TXmlFileException);
  const QString missing = folder.filePath("missing.ui");
  QCOMPARE(Load_Outcome(missing, "ui"), QString("Cannot open file '%1' for reading.").arg(missing));
  QVERIFY_EXCEPTION_THROWN(tree = loader.Load_Form_File(missing, "ui"), TXmlFileException);
  QCOMPARE(tree.Root().tagName(), QString("ui"));
  QCOMPARE(tree.Root().firstChildElement().tagName(), QString("t"));
  QCOMPARE(s.tagName(), QString("s"));
}

// XML reads every line end in text as one line feed, as Qt's own form
// compiler does; the DOM's parser kept carriage returns, which put "\r" into
// the generated strings of a form saved with CR LF line ends.
void TTestXmlTree::Line_Ends_In_Text_Are_Normalised()
{
  QTemporaryDir folder;
  const TXmlTree tree =
    TFormLoader().Load_Form_File(Write(folder, "form.ui", "<ui>\r\n<s>a\r\nb\rc&#13;d</s>\r\n</ui>\r\n"), "ui");
  QCOMPARE(TXmlReader().Read_Node_Text(tree.Root().firstChildElement("s")), QString("a\nb\nc\rd"));
}

QTEST_GUILESS_MAIN(TTestXmlTree)
#include "test_xmltree.moc"
