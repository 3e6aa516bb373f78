// Tests of the direct form reader: on every fixture form and on a table of
// small cases it ends exactly as the stream reader's pass does (the same
// tree, or the same message), and it takes the forms of the common shape
// itself instead of leaving them all to the stream reader.

#include "core/formloader.h"
#include "core/xmlfastread.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The node and everything below it, a line per node.
void Describe(const TXmlNode &node, int depth, QStringList &out)
{
  QString line = QString(depth, ' ') + node.nodeName() + " [" + node.nodeValue() + "]";
  if (node.isElement()) {
    const TXmlElement element = node.toElement();
    for (int i = 0; i < element.attributeCount(); ++i)
      line += " " + element.attributeName(i) + "=[" + element.attributeValue(i) + "]";
  }
  out += line;
  for (TXmlNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
    Describe(child, depth + 1, out);
}

// The tree as lines, or the loader's message.
QStringList Outcome(const QByteArray &content, bool direct, bool from_file)
{
  const TFormLoader loader(direct ? TFormLoader::TReading::Direct_Where_Possible
                                 : TFormLoader::TReading::Stream_Only);
  QTemporaryDir folder;
  TXmlTree tree;
  try {
    if (from_file) {
      const QString path = folder.filePath("form.ui");
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {"cannot write"};
      file.close();
      tree = loader.Load_Form_File(path, "ui");
    } else {
      tree = loader.Load_Form_Data(content, "ui");
    }
  } catch (const TXmlFileException &exception) {
    return {exception.message};
  }
  QStringList lines;
  Describe(tree.Root(), 0, lines);
  return lines;
}

void Compare_Readers(const QByteArray &content)
{
  for (const bool from_file : {false, true}) {
    const QStringList direct = Outcome(content, true, from_file);
    const QStringList stream = Outcome(content, false, from_file);
    if (direct != stream) {
      QStringList difference;
      for (int i = 0; i < qMax(direct.size(), stream.size()); ++i) {
        const QString a = direct.value(i, "(none)");
        const QString b = stream.value(i, "(none)");
        if (a != b)
          difference += QString("line %1: direct %2 | stream %3").arg(i).arg(a, b);
      }
      QFAIL(qPrintable(difference.mid(0, 5).join('\n')));
    }
  }
}

} // namespace

class TTestXmlFast : public QObject
{
  Q_OBJECT

private slots:
  void Same_As_Stream_On_Fixture_Forms_data();
  void Same_As_Stream_On_Fixture_Forms();
  void Same_As_Stream_On_Cases_data();
  void Same_As_Stream_On_Cases();
};

void TTestXmlFast::Same_As_Stream_On_Fixture_Forms_data()
{
  QTest::addColumn<QString>("path");
  QDirIterator forms(FW_TEST_DATA, {"*.ui"}, QDir::Files, QDirIterator::Subdirectories);
  while (forms.hasNext()) {
    const QString path = forms.next();
    QTest::newRow(qPrintable(QDir(FW_TEST_DATA).relativeFilePath(path))) << path;
  }
}

void TTestXmlFast::Same_As_Stream_On_Fixture_Forms()
{
  QFETCH(QString, path);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  Compare_Readers(file.readAll());
}

// taken: the direct reader reads the case itself; otherwise it declines
// and the stream reader's pass gives the outcome.
void TTestXmlFast::Same_As_Stream_On_Cases_data()
{
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<bool>("taken");
  const auto add = [](const char *name, const QByteArray &content, bool taken) {
    QTest::newRow(name) << content << taken;
  };
  add("plain form", "<ui version=\"4.0\"><class>F</class><widget class=\"QWidget\" name=\"F\"/></ui>", true);
  add("declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui><a/></ui>\n", true);
  add("declaration, single quotes, standalone",
      "<?xml version='1.0' encoding='utf-8' standalone='yes' ?><ui/>", true);
  add("byte order mark", "\xef\xbb\xbf<?xml version=\"1.0\"?><ui><s>x</s></ui>", true);
  add("line ends in text", "<ui>\r\n<s>a\r\nb\rc&#13;d\r</s>\r\n</ui>\r\n", true);
  add("white space in attributes", "<ui a=\"x\ty\nz\r\nw\rv\" b=\"&#9;&#10;&#13;\" c = '1' ></ui >", true);
  add("references", "<ui><s>a&amp;b&lt;&gt;&quot;&apos;&#65;&#x263a;&#X41;</s><t>&#32;</t></ui>", false);
  add("references, lower x", "<ui><s>a&amp;b&lt;&gt;&quot;&apos;&#65;&#x263a;&#x1F600;</s><t>&#32;</t></ui>", true);
  add("non-ASCII", "<ui><s>\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80</s><w name=\"\xc3\xa9\"/></ui>", true);
  add("blank runs dropped", "<ui><s> </s><t>\n\t</t><u>  a b \n</u></ui>", true);
  add("cdata", "<ui><s><![CDATA[ <x> & ]]></s><t><![CDATA[ ]]></t><u>a<![CDATA[b\r\nc]]>d</u></ui>", true);
  add("comments", "<!-- before --><ui><!-- c --><s>x<!--y-->z</s></ui><!-- after -->\n", true);
  add("empty root", "<ui/>", true);
  add("other root", "<form/>", true);
  add("names", "<ui><r-.1 a.b-c=\"1\" d_e=\"2\"/></ui>", true);
  add("greater-than in text and values", "<ui a=\">\">a>b</ui>", true);
  add("1000 levels", "<ui>" + QByteArray("<a>").repeated(999) + QByteArray("</a>").repeated(999) + "</ui>", true);

  // Left to the stream reader: its messages, or shapes this reader does not copy.
  add("1001 levels", "<ui>" + QByteArray("<a>").repeated(1000) + QByteArray("</a>").repeated(1000) + "</ui>", false);
  const QByteArray named = "<widget name=\"" + QByteArray(60000, 'w') + "\">";
  add("too much code", "<ui>" + named + QByteArray("<item/>").repeated(2000) + "</widget></ui>", false);
  add("empty", "", false);
  add("blank only", " \n", false);
  add("tag mismatch", "<ui><a></ui>", false);
  add("unclosed", "<ui><a>", false);
  add("two roots", "<ui/><ui/>", false);
  add("text after the root", "<ui/>x", false);
  add("text before the root", "x<ui/>", false);
  add("duplicate attribute", "<ui a=\"1\" a=\"2\"/>", false);
  add("attributes without a blank", "<ui a=\"1\"b=\"2\"/>", false);
  add("attribute without a value", "<ui a/>", false);
  add("unquoted value", "<ui a=1/>", false);
  add("less-than in a value", "<ui a=\"<\"/>", false);
  add("]]> in text", "<ui>a]]>b</ui>", false);
  add("bare ampersand", "<ui>a & b</ui>", false);
  add("unknown entity", "<ui>&nbsp;</ui>", false);
  add("reference to NUL", "<ui>&#0;</ui>", false);
  add("reference to a surrogate", "<ui>&#xD800;</ui>", false);
  add("reference beyond Unicode", "<ui>&#x110000;</ui>", false);
  add("reference to U+FFFE", "<ui>&#xFFFE;</ui>", false);
  add("unterminated reference", "<ui>&amp</ui>", false);
  add("control character", QByteArray("<ui>a\x01" "b</ui>"), false);
  add("NUL in a tag", QByteArray("<ui>\n<a b\0c=\"1\"/></ui>", 22), false);
  add("DEL", "<ui>a\x7f" "b</ui>", false);
  add("C1 control", "<ui>a\xc2\x85" "b</ui>", false);
  add("invalid UTF-8", "<ui>\xc3\x28</ui>", false);
  add("overlong UTF-8", "<ui>\xc0\xaf</ui>", false);
  add("truncated UTF-8", "<ui>\xe2\x82</ui>", false);
  add("UTF-8 surrogate", "<ui>\xed\xa0\x80</ui>", false);
  add("U+FFFE", "<ui>\xef\xbf\xbe</ui>", false);
  add("byte order mark inside", "<ui>a\xef\xbb\xbf" "b</ui>", false);
  add("non-ASCII name", "<ui><\xc3\xa9/></ui>", false);
  add("name starting with a digit", "<ui><1a/></ui>", false);
  add("name starting with an underscore", "<ui><_a/></ui>", false);
  add("namespace", "<ui xmlns=\"urn:a\"><p:s xmlns:p=\"urn:p\"/></ui>", false);
  add("undeclared prefix", "<ui><p:s/></ui>", false);
  add("instruction", "<ui><?pi data?></ui>", false);
  add("instruction before the root", "<?pi data?><ui/>", false);
  add("document type", "<!DOCTYPE ui><ui/>", false);
  add("entity declaration", "<!DOCTYPE ui [<!ENTITY a \"x\">]><ui>&a;</ui>", false);
  add("blank before the declaration", "\n<?xml version=\"1.0\"?><ui/>", false);
  add("version 1.1", "<?xml version=\"1.1\"?><ui/>", false);
  add("declaration without a version", "<?xml encoding=\"UTF-8\"?><ui/>", false);
  add("other encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ui>\xe9</ui>", false);
  add("UTF-16", QByteArray("\xff\xfe<\0u\0i\0/\0>\0", 12), false);
  add("double dash in a comment", "<ui><!-- a -- b --></ui>", false);
  add("comment ending in a dash", "<ui><!-- a ---></ui>", false);
  add("line end in a comment", "<ui><!-- a\r\nb --></ui>", false);
  add("unclosed comment", "<ui><!-- a </ui>", false);
  add("unclosed CDATA", "<ui><![CDATA[ a </ui>", false);
}

void TTestXmlFast::Same_As_Stream_On_Cases()
{
  QFETCH(QByteArray, content);
  QFETCH(bool, taken);
  Compare_Readers(content);
  QCOMPARE(TXmlFastRead::Read(content.constData(), content.size()).has_value(), taken);
}

QTEST_GUILESS_MAIN(TTestXmlFast)
#include "test_xmlfast.moc"
