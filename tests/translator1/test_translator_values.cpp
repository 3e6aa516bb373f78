// Tests of the property values: each value element and the precedence among
// them, incomplete and hostile value elements, the string literal wrapper,
// and the escaping of form texts (checked also by compiling the literals).

#include "translator_fixture.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

QString Describe(const TPropertyValue &value)
{
  switch (value.kind) {
  case TValueKind::Rect: {
    const QRect &r = value.rect;
    return QString("rect:%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  }
  case TValueKind::Size: return QString("size:%1,%2").arg(value.size.width()).arg(value.size.height());
  case TValueKind::Number: return "int:" + QString::number(value.number);
  case TValueKind::Double: return "double:" + QString::number(value.real, 'g', QLocale::FloatingPointShortest);
  case TValueKind::Icon: return "list:" + value.parts.join(" | ");
  case TValueKind::None: return "none";
  default: return value.Is_Text() ? "text:" + value.code : QString("unexpected");
  }
}

// Reads the value of <property name="p"> holding the given children.
QString Read_Value(const QString &children, bool translate = true)
{
  TFormResult result;
  result.form_name = "MainDialog";
  TRunSettings settings;
  settings.Option_Enable_Translate_Check = translate;
  TFormTranslator translator(result, Resolve_Options(settings));
  QString description;
  const QString outcome = TFixture::Outcome([&] {
    description = Describe(translator.Read_Property_Value(
        TFixture::Load(translator, "<property name=\"p\">" + children + "</property>")));
  });
  return outcome == "ok" ? description : outcome;
}

const QString tr_name = "text:QApplication::translate(\"TMainDialog\",\"Name:\",0)";

} // namespace

class TTestTranslatorValues : public QObject
{
  Q_OBJECT

private slots:
  void Value_Elements_data();
  void Value_Elements();
  void Value_Errors_data();
  void Value_Errors();
  void String_Literals_data();
  void String_Literals();
  void Render_String_data();
  void Render_String();
  void Escape_Literal_data();
  void Escape_Literal();
  void Escaped_Literals_Compile();
};

void TTestTranslatorValues::Value_Elements_data()
{
  QTest::addColumn<QString>("children");
  QTest::addColumn<bool>("translate");
  QTest::addColumn<QString>("expected");

  QTest::newRow("rect") << "<rect><x>1</x><y>-2</y><width>30</width><height>40</height></rect>" << true
                        << "rect:1,-2,30,40";
  QTest::newRow("size") << "<size><width>30</width><height>40</height></size>" << true << "size:30,40";
  // A part left out or empty is 0, as Qt's form compiler takes it.
  QTest::newRow("rect without height") << "<rect><x>1</x><y>2</y><width>30</width></rect>" << true
                                       << "rect:1,2,30,0";
  QTest::newRow("size without text") << "<size><width>3</width><height/></size>" << true << "size:3,0";
  QTest::newRow("number") << "<number>-7</number>" << true << "int:-7";
  QTest::newRow("number not a number") << "<number>12px</number>" << true << "int:0";
  QTest::newRow("double") << "<double>0.5</double>" << true << "double:0.5";
  QTest::newRow("double kept exactly") << "<double>99999.99</double>" << true << "double:99999.99";
  QTest::newRow("double not finite") << "<double>inf</double>" << true << "double:0";
  QTest::newRow("cursor gets Qt") << "<cursorShape>PointingHandCursor</cursorShape>" << true
                                  << "text:Qt::PointingHandCursor";
  QTest::newRow("cursor scoped") << "<cursorShape>Qt::IBeamCursor</cursorShape>" << true << "text:Qt::IBeamCursor";
  QTest::newRow("locale") << "<locale language=\"English\" country=\"UnitedStates\"/>" << true
                          << "text:QLocale::English,QLocale::UnitedStates";
  QTest::newRow("string translated") << "<string>Name:</string>" << true << tr_name;
  QTest::newRow("string literal") << "<string>Name:</string>" << false << "text:QStringLiteral(\"Name:\")";
  QTest::newRow("empty string, translate off") << "<string></string>" << false
                                               << "text:QApplication::translate(\"TMainDialog\",\"\",0)";
  QTest::newRow("empty notr string") << "<string notr=\"true\"/>" << true << "text:QStringLiteral(\"\")";
  QTest::newRow("notr") << "<string notr=\"true\">Name:</string>" << true << "text:QStringLiteral(\"Name:\")";
  QTest::newRow("notr upper case is no notr") << "<string notr=\"TRUE\">Name:</string>" << true << tr_name;
  QTest::newRow("string escaped, translated") << "<string>C:\\temp \"x\"</string>" << true
                                              << "text:QApplication::translate(\"TMainDialog\",\"C:\\\\temp \\\"x\\\"\",0)";
  QTest::newRow("string escaped, literal") << "<string>a\nb</string>" << false
                                           << "text:QStringLiteral(\"a\\n\" \\\n\t\t\"b\")";
  QTest::newRow("string escaped, notr") << QString("<string notr=\"true\">\u00e9</string>") << true
                                        << "text:QStringLiteral(\"\\u00E9\")";
  QTest::newRow("enum gets Qt") << "<enum>Horizontal</enum>" << true << "text:Qt::Horizontal";
  QTest::newRow("enum scoped") << "<enum>QFrame::StyledPanel</enum>" << true << "text:QFrame::StyledPanel";
  QTest::newRow("bool") << "<bool>false</bool>" << true << "text:false";
  QTest::newRow("set") << "<set>Qt::AlignLeading|AlignVCenter</set>" << true
                       << "text:Qt::AlignLeading|Qt::AlignVCenter";
  QTest::newRow("brush colour") << "<brush brushstyle=\"SolidPattern\"><color alpha=\"128\"><red>255</red>"
                                   "<green>0</green><blue>7</blue></color></brush>"
                                << true << "text:QColor(255,0,7,128)";
  QTest::newRow("gradient brush") << "<brush brushstyle=\"LinearGradientPattern\"><gradient/></brush>" << true
                                  << "none";
  QTest::newRow("brush without colour goes on") << "<brush brushstyle=\"NoBrush\"/><time><hour>1</hour>"
                                                   "<minute>2</minute><second>3</second></time>"
                                                << true << "text:QTime(1,2,3)";
  QTest::newRow("bare colour") << "<color alpha=\"255\"><red>1</red><green>2</green><blue>3</blue></color>" << true
                               << "none";
  QTest::newRow("datetime") << "<datetime><hour>13</hour><minute>5</minute><second>0</second><year>2024</year>"
                               "<month>1</month><day>31</day></datetime>"
                            << true << "text:QDateTime(QDate(2024,1,31), QTime(13,5,0))";
  QTest::newRow("time") << "<time><hour>13</hour><minute>5</minute><second>9</second></time>" << true
                        << "text:QTime(13,5,9)";
  QTest::newRow("iconset in fixed order")
      << "<iconset resource=\"r.qrc\"><selectedon>:/s.png</selectedon><normaloff>:/n.png</normaloff></iconset>"
      << true
      << "list:QStringLiteral(\":/n.png\"),QSize(),QIcon::Normal,QIcon::Off | "
         "QStringLiteral(\":/s.png\"),QSize(),QIcon::Selected,QIcon::On";
  QTest::newRow("iconset paths escaped") << QString("<iconset><disabledon>C:\\ic\u00f4ne.png</disabledon></iconset>")
                                         << true
                                         << "list:QStringLiteral(\"C:\\\\ic\\u00F4ne.png\"),QSize(),QIcon::Disabled,QIcon::On";
  QTest::newRow("empty state adds nothing") << "<iconset><normaloff/><activeon>a.png</activeon></iconset>" << true
                                            << "list:QStringLiteral(\"a.png\"),QSize(),QIcon::Active,QIcon::On";
  QTest::newRow("iconset without states") << "<iconset/>" << true << "list:";
  QTest::newRow("iconset of first versions") << "<iconset>image0.png</iconset>" << true
                                             << "list:QStringLiteral(\"image0.png\"),QSize(),QIcon::Normal,QIcon::Off";
  QTest::newRow("string before enum") << "<enum>Horizontal</enum><string>Name:</string>" << true << tr_name;
  QTest::newRow("table order, not document order")
      << "<number>3</number><rect><x>0</x><y>0</y><width>1</width><height>2</height></rect>" << true
      << "rect:0,0,1,2";
  QTest::newRow("date") << "<date><year>2024</year><month>1</month><day>1</day></date>" << true << "none";
  QTest::newRow("stringlist") << "<stringlist><string>a</string></stringlist>" << true << "none";
  QTest::newRow("font") << "<font><bold>true</bold></font>" << true << "none";
  QTest::newRow("no value") << "" << true << "none";
}

void TTestTranslatorValues::Value_Elements()
{
  QFETCH(QString, children);
  QFETCH(bool, translate);
  QFETCH(QString, expected);
  QCOMPARE(Read_Value(children, translate), expected);
}

void TTestTranslatorValues::Value_Errors_data()
{
  QTest::addColumn<QString>("children");
  QTest::addColumn<QString>("expected");

  QTest::newRow("colour without alpha") << "<brush><color><red>1</red><green>2</green><blue>3</blue></color></brush>"
                                        << "Node attribute 'alpha' missing and not optional.";
  QTest::newRow("locale without country") << "<locale language=\"German\"/>"
                                          << "Node attribute 'country' missing and not optional.";
  QTest::newRow("empty enum") << "<enum></enum>" << "Node Text for 'enum' is not optional.";
  QTest::newRow("time without second") << "<time><hour>1</hour><minute>2</minute></time>"
                                       << "Node 'second' is missing from node 'time' and not optional.";
  QTest::newRow("hostile enum") << "<enum>x); system(\"rm -rf ~\"); (</enum>"
                                << "Invalid text 'x); system(\"rm -rf ~\"); (' in node 'enum'.";
  QTest::newRow("hostile set part") << "<set>AlignLeft|x);y(</set>" << "Invalid text 'x);y(' in node 'set'.";
  QTest::newRow("empty set part") << "<set>AlignLeft|</set>" << "Invalid text '' in node 'set'.";
  QTest::newRow("hostile bool") << "<bool>true);x(</bool>" << "Invalid text 'true);x(' in node 'bool'.";
  QTest::newRow("hostile cursor") << "<cursorShape>Arrow;</cursorShape>"
                                  << "Invalid text 'Arrow;' in node 'cursorShape'.";
  QTest::newRow("hostile language") << "<locale language=\"C)\" country=\"X\"/>"
                                    << "Invalid text 'C)' in node 'locale'.";
  QTest::newRow("hostile colour part")
      << "<brush><color alpha=\"1\"><red>1+f()</red><green>2</green><blue>3</blue></color></brush>"
      << "Invalid text '1+f()' in node 'red'.";
  QTest::newRow("hostile alpha") << "<brush><color alpha=\"1)\"><red>1</red><green>2</green><blue>3</blue></color></brush>"
                                 << "Invalid text '1)' in node 'color'.";
  QTest::newRow("hostile date part")
      << "<datetime><year>2024,0</year><month>1</month><day>1</day><hour>0</hour><minute>0</minute>"
         "<second>0</second></datetime>"
      << "Invalid text '2024,0' in node 'year'.";
}

void TTestTranslatorValues::Value_Errors()
{
  QFETCH(QString, children);
  QFETCH(QString, expected);
  QCOMPARE(Read_Value(children), expected);
}

// Each escaping rule through a <string> value, in the three wrappers.
void TTestTranslatorValues::String_Literals_data()
{
  QTest::addColumn<QString>("string");
  QTest::addColumn<bool>("translate");
  QTest::addColumn<QString>("expected");

  const QList<QPair<QString, QString>> texts = {
    {"two\nlines", "two\\n\" \\\n\t\t\"lines"},
    {"C:\\temp", "C:\\\\temp"},
    {"a &quot;quoted&quot; word", "a \\\"quoted\\\" word"},
    {QString::fromUtf8("\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"), "\\u00E9 \\u20AC \\U0001F600"}};
  for (const auto &text : texts) {
    const QString name = text.second.left(12);
    const QString escaped = text.second;
    QTest::newRow(qPrintable("translated: " + name))
        << "<string>" + text.first + "</string>" << true
        << "text:QApplication::translate(\"TMainDialog\",\"" + escaped + "\",0)";
    QTest::newRow(qPrintable("literal: " + name))
        << "<string>" + text.first + "</string>" << false << "text:QStringLiteral(\"" + escaped + "\")";
    QTest::newRow(qPrintable("notr: " + name))
        << "<string notr=\"true\">" + text.first + "</string>" << true << "text:QStringLiteral(\"" + escaped + "\")";
  }
}

void TTestTranslatorValues::String_Literals()
{
  QFETCH(QString, string);
  QFETCH(bool, translate);
  QFETCH(QString, expected);
  QCOMPARE(Read_Value(string, translate), expected);
}

void TTestTranslatorValues::Render_String_data()
{
  QTest::addColumn<bool>("translate");
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");

  QTest::newRow("translated") << true << "T" << "Name:" << "QApplication::translate(\"TMainDialog\",\"Name:\",0)";
  QTest::newRow("literal") << false << "T" << "Name:" << "QStringLiteral(\"Name:\")";
  QTest::newRow("empty is translated") << false << "T" << "" << "QApplication::translate(\"TMainDialog\",\"\",0)";
  QTest::newRow("context from prefix") << true << "C\"" << "x" << "QApplication::translate(\"C\\\"MainDialog\",\"x\",0)";
}

void TTestTranslatorValues::Render_String()
{
  QFETCH(bool, translate);
  QFETCH(QString, prefix);
  QFETCH(QString, text);
  QFETCH(QString, expected);
  TFormResult result;
  result.form_name = "MainDialog";
  TRunSettings settings;
  settings.Option_Class_Prefix = prefix;
  settings.Option_Enable_Translate_Check = translate;
  QCOMPARE(TFormTranslator(result, Resolve_Options(settings)).Render_String(text), expected);
}

void TTestTranslatorValues::Escape_Literal_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");

  QTest::newRow("plain") << "Name: 100%1" << "Name: 100%1";
  QTest::newRow("backslash") << "C:\\temp" << "C:\\\\temp";
  QTest::newRow("quoted word") << "say \"hi\"" << "say \\\"hi\\\"";
  QTest::newRow("two lines") << "first\nsecond" << "first\\n\" \\\n\t\t\"second";
  QTest::newRow("carriage return") << "a\r\nb" << "a\\r\\n\" \\\n\t\t\"b";
  QTest::newRow("controls in octal") << QString("a\x01" "7\x1f") << "a\\0017\\037";
  QTest::newRow("tab stays") << "a\tb" << "a\tb";
  QTest::newRow("delete") << "\x7f" << "\\177";
  QTest::newRow("outside ASCII") << QString::fromUtf8("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80")
                                 << "\\u00E9\\u20AC\\U0001F600";
  QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + "x" + QChar(0xDC00) << "\\uFFFDx\\uFFFD";
  QTest::newRow("trigraph") << "?\?=?\?/" << "?\\?=?\\?/";
}

void TTestTranslatorValues::Escape_Literal()
{
  QFETCH(QString, text);
  QFETCH(QString, expected);
  const QString escaped = TFormTranslator::Escape_Literal(text);
  QCOMPARE(escaped, expected);
  for (QChar c : escaped)
    QVERIFY(c.unicode() < 0x80);
}

// The compiled literals hold exactly the form's texts, as UTF-16 (the
// QStringLiteral form) and as UTF-8 (the translate form).
void TTestTranslatorValues::Escaped_Literals_Compile()
{
  const QString compiler = QStandardPaths::findExecutable("c++");
  if (compiler.isEmpty())
    QSKIP("no C++ compiler on this machine");
  const QStringList texts = {
    "C:\\temp\\q",         "say \"hi\"", "line one\nline two\n", "a\r\tb\x01" "9", "?\?=", "\x7f",
    QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"), QString(QChar(0xD83D)) + "z"};
  QString source = "#include <cstdio>\nint main()\n{\n";
  QString expected;
  for (const QString &text : texts) {
    const QString literal = "\"" + TFormTranslator::Escape_Literal(text) + "\"";
    source += "\t{ const char16_t w[] = u" + literal + "; for (char16_t c : w) std::printf(\"%x \", unsigned(c)); }\n";
    source += "\t{ const char n[] = " + literal + "; for (char c : n) std::printf(\"%x \", unsigned(c) & 255); }\n";
    source += "\tstd::printf(\"\\n\");\n";
    QString sound = text;
    if (sound.endsWith("z"))
      sound[0] = QChar(0xFFFD);  // a lone surrogate has no character
    for (QChar c : sound)
      expected += QString::number(c.unicode(), 16) + " ";
    expected += "0 ";
    for (char c : sound.toUtf8())
      expected += QString::number(uchar(c), 16) + " ";
    expected += "0 \n";
  }
  source += "\treturn 0;\n}\n";
  QTemporaryDir folder;
  QFile file(folder.filePath("literals.cpp"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(source.toLatin1());
  file.close();
  QProcess build;
  build.start(compiler, {"-std=c++11", "-Wall", "-Werror", file.fileName(), "-o", folder.filePath("literals")});
  QVERIFY(build.waitForFinished(60000));
  QVERIFY2(build.exitCode() == 0, build.readAllStandardError().constData());
  QProcess run;
  run.start(folder.filePath("literals"), QStringList());
  QVERIFY(run.waitForFinished(30000));
  const QStringList lines = QString::fromLatin1(run.readAllStandardOutput()).split('\n');
  const QStringList expected_lines = expected.split('\n');
  QCOMPARE(lines.size(), expected_lines.size());
  for (int i = 0; i < lines.size(); ++i)
    QCOMPARE(lines.at(i), expected_lines.at(i));
}

QTEST_GUILESS_MAIN(TTestTranslatorValues)
#include "test_translator_values.moc"
