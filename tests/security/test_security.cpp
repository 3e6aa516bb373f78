// Forms come from other people's repositories. These tests hold the
// translator to three promises: no text of a form changes what the
// generated code does, nothing is written outside the project folder, and
// no form crashes the program (deep nesting, entity expansion, the forms the
// fuzz target found).

#include "core/formloader.h"
#include "emit/temitter.h"
#include "run/tlogsink.h"
#include "driver/tprocessdriver.h"
#include "run/trunsettings.h"
#include "ui/tformresult.h"
#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"
#include "ttestfiles.h"
#include "ttestrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char *const Injection = "x); system(\"id\"); (";

QString Form(const QString &body)
{
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n" + body + "\n</ui>\n";
}

QString Top(const QString &children, const QString &after_top = QString())
{
  return Form("<widget class=\"QWidget\" name=\"Form\">\n" + children + "\n</widget>\n" + after_top);
}

QString Brush(const QString &red = "1", const QString &alpha = "255", const QString &style = "SolidPattern")
{
  return QString("<brush brushstyle=\"%3\"><color alpha=\"%2\"><red>%1</red><green>2</green>"
                 "<blue>3</blue></color></brush>")
    .arg(red, alpha, style);
}

QString Connection(const QString &sender, const QString &signal, const QString &receiver, const QString &slot)
{
  return QString("<connections><connection><sender>%1</sender><signal>%2</signal>"
                 "<receiver>%3</receiver><slot>%4</slot></connection></connections>")
    .arg(sender, signal, receiver, slot);
}

QString Custom_Widget(const QString &class_name, const QString &extends, const QString &header)
{
  return QString("<customwidgets><customwidget><class>%1</class><extends>%2</extends>"
                 "<header>%3</header></customwidget></customwidgets>")
    .arg(class_name, extends, header);
}

// A place in a form where a text is pasted into code: the form with "@"
// where the text goes, and the tag of the element that holds it.
struct TPastePoint
{
  const char *name;
  QString form;
  const char *node;
};

QVector<TPastePoint> Identifier_Points()
{
  const QString layout = "<layout class=\"QVBoxLayout\" name=\"box\"><item>%1</item></layout>";
  return {
    {"property name", Top("<property name=\"@\"><bool>true</bool></property>"), "property"},
    {"bool", Top("<property name=\"enabled\"><bool>@</bool></property>"), "bool"},
    {"locale language", Top("<property name=\"locale\"><locale language=\"@\" country=\"Germany\"/></property>"),
     "locale"},
    {"locale country", Top("<property name=\"locale\"><locale language=\"German\" country=\"@\"/></property>"),
     "locale"},
    {"brush style", Top("<property name=\"background\">" + Brush("1", "255", "@") + "</property>"), "brush"},
    {"size type", Top("<property name=\"sizePolicy\"><sizepolicy hsizetype=\"@\" vsizetype=\"Fixed\">"
                      "<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy></property>"),
     "sizepolicy"},
    {"colour role", Top("<property name=\"palette\"><palette><active><colorrole role=\"@\">" + Brush() +
                        "</colorrole></active><inactive/><disabled/></palette></property>"),
     "colorrole"},
    {"font value", Top("<property name=\"font\"><font><bold>@</bold></font></property>"), "bold"},
    {"old size type", Top("<property name=\"sizePolicy\"><sizepolicy><hsizetype>@</hsizetype>"
                          "<vsizetype>5</vsizetype><horstretch>0</horstretch><verstretch>0</verstretch>"
                          "</sizepolicy></property>"),
     "hsizetype"},
  };
}

// Places where a text names an object of the form: a name that cannot be a
// variable is replaced, a reference to no object is skipped.
QVector<TPastePoint> Name_Points()
{
  const QString layout = "<layout class=\"QVBoxLayout\" name=\"box\"><item>%1</item></layout>";
  return {
    {"widget name", Top("<widget class=\"QPushButton\" name=\"@\"/>"), "widget"},
    {"layout name", Top("<layout class=\"QVBoxLayout\" name=\"@\"/>"), "layout"},
    {"action name", Top("<action name=\"@\"/>"), "action"},
    {"spacer name", Top(layout.arg("<spacer name=\"@\"/>")), "spacer"},
    {"addaction name", Top("<addaction name=\"@\"/>"), "addaction"},
    {"tab stop", Top("", "<tabstops><tabstop>a</tabstop><tabstop>@</tabstop></tabstops>"), "tabstop"},
    {"sender", Top("", Connection("@", "clicked()", "Form", "close()")), "sender"},
    {"receiver", Top("", Connection("b", "clicked()", "@", "close()")), "receiver"},
    // Layouts and spacers of old forms are named by their objectName.
    {"layout object name", Top("<layout class=\"QVBoxLayout\"><property name=\"objectName\"><string>@</string>"
                               "</property></layout>"),
     "string"},
    {"spacer object name", Top(layout.arg("<spacer><property name=\"objectName\"><string>@</string></property>"
                                          "</spacer>")),
     "string"},
  };
}

QVector<TPastePoint> Path_Points()
{
  return {
    {"form class", Form("<widget class=\"@\" name=\"Form\"/>"), "widget"},
    {"widget class", Top("<widget class=\"@\" name=\"button\"/>"), "widget"},
    {"layout class", Top("<layout class=\"@\" name=\"box\"/>"), "layout"},
    {"enum", Top("<property name=\"frameShape\"><enum>@</enum></property>"), "enum"},
    {"set part", Top("<property name=\"alignment\"><set>Qt::AlignLeft|@</set></property>"), "set"},
    {"cursor shape", Top("<property name=\"cursor\"><cursorShape>@</cursorShape></property>"), "cursorShape"},
    {"font style strategy",
     Top("<property name=\"font\"><font><stylestrategy>@</stylestrategy></font></property>"), "stylestrategy"},
    {"custom class", Top("", Custom_Widget("@", "QWidget", "a.h")), "class"},
    {"custom base", Top("", Custom_Widget("TDial", "@", "a.h")), "extends"},
  };
}

QVector<TPastePoint> Number_Points()
{
  const QString date_time = "<property name=\"dateTime\"><datetime><hour>%1</hour><minute>0</minute>"
                            "<second>0</second><year>%2</year><month>1</month><day>1</day></datetime></property>";
  return {
    {"colour component", Top("<property name=\"color\">" + Brush("@") + "</property>"), "red"},
    {"colour alpha", Top("<property name=\"color\">" + Brush("1", "@") + "</property>"), "color"},
    {"role colour", Top("<property name=\"palette\"><palette><active><colorrole role=\"Base\">" + Brush("@") +
                        "</colorrole></active><inactive/><disabled/></palette></property>"),
     "red"},
    {"year", Top(date_time.arg("0", "@")), "year"},
    {"hour", Top(date_time.arg("@", "2000")), "hour"},
    {"time part", Top("<property name=\"time\"><time><hour>1</hour><minute>@</minute><second>0</second></time>"
                      "</property>"),
     "minute"},
    {"stretch", Top("<property name=\"sizePolicy\"><sizepolicy hsizetype=\"Fixed\" vsizetype=\"Fixed\">"
                    "<horstretch>@</horstretch><verstretch>0</verstretch></sizepolicy></property>"),
     "horstretch"},
    {"point size", Top("<property name=\"font\"><font><pointsize>@</pointsize></font></property>"), "pointsize"},
  };
}

QVector<TPastePoint> Signature_Points()
{
  return {
    {"connection signal", Top("", Connection("b", "@", "Form", "close()")), "signal"},
    {"connection slot", Top("", Connection("b", "clicked()", "Form", "@")), "slot"},
    {"declared signal", Top("", "<slots><signal>@</signal></slots>"), "signal"},
    {"declared slot", Top("", "<slots><slot>@</slot></slots>"), "slot"},
  };
}

QVector<TPastePoint> Header_Points()
{
  return {{"custom header", Top("", Custom_Widget("TDial", "QWidget", "@")), "header"}};
}

QStringList Hostile_Identifiers()
{
  return {Injection, "../../x", "a b", "a::b", "1x", "x-y", "x\ny", QString::fromUtf8("na\xc3\xafve"), "x/**/"};
}

QStringList Hostile_Paths()
{
  return {"QWidget); system(\"id\"); (", "::QWidget", "Qt::", "Qt:::A", "Qt::A B", "a.b", "Qt::A;", "Qt::new",
          "NULL", "_Pragma", "Qt::FORMHEADERFILE"};
}

QStringList Hostile_Numbers()
{
  return {"1); system(\"id\"); (", "0x10", "1.5", "-", " 1", "1e3", "1 ", QString::fromUtf8("\xd9\xa3")};
}

QStringList Hostile_Signatures()
{
  return {"clicked(); system(\"id\"); (", "clicked(int(x))", "(int)",    "clicked(int)x)",
          "clicked(QString=\"a\")",        "clicked(int)//",  "a b(int)", "clicked(int) ",
          "s(class)", "s(NULL)", "s(_Pragma)", "s(FORMHEADERFILE)", "s(int a, int a)"};
}

QStringList Hostile_Headers()
{
  // Outside ASCII the file would carry \u escapes inside the #include.
  return {"a.h\"\nint x = system(\"id\");\n#include \"b.h", "a.h>", "<a.h", "a\".h", "a.h\r",
          QString::fromUtf8("m\xc3\xbfwidget.h")};
}

// The text as it must stand inside an attribute value or element text.
QString Xml_Text(const QString &text)
{
  return text.toHtmlEscaped().replace("\n", "&#10;").replace("\r", "&#13;");
}

using Test_Files::Write_File;

// What is left of a C++ text once every string and character literal and
// every comment is taken out, read as a compiler in strict ISO mode would:
// the trigraph "?\?/" is a backslash there.
QString Code_Outside_Literals(const QString &text)
{
  const QString source = QString(text).replace("?\?/", "\\");
  QString code;
  QChar quote;
  for (int i = 0; i < source.size(); ++i) {
    const QChar c = source.at(i);
    const QStringRef next = source.midRef(i, 2);
    if (c == '\\' && i + 1 < source.size()) {
      if (quote.isNull() && source.at(i + 1) != '\n')
        code += c;
      ++i;
    } else if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (next == QLatin1String("/*")) {
      const int end = source.indexOf("*/", i + 2);
      i = end < 0 ? source.size() : end + 1;
      code += ' ';
    } else if (next == QLatin1String("//")) {
      const int end = source.indexOf('\n', i);
      i = end < 0 ? source.size() : end;
    } else {
      code += c;
    }
  }
  return code;
}

// The generated statements and declarations of a result, one text each.
// Whether code holds text as a whole token, not as part of a longer name.
bool Holds_Token(const QString &code, const QString &text)
{
  const auto is_word = [&code](int i) {
    return i >= 0 && i < code.size() && (code.at(i).isLetterOrNumber() || code.at(i) == '_');
  };
  for (int at = code.indexOf(text); at >= 0; at = code.indexOf(text, at + 1))
    if (!is_word(at - 1) && !is_word(at + text.size()))
      return true;
  return false;
}

QStringList Generated_Texts(const TFormResult &result)
{
  QStringList texts = result.setup_statements.toList() + result.construction_statements.toList() +
                      result.connection_statements.toList();
  for (const TObjectDeclaration &declaration : result.Local_Objects())
    texts << declaration.type + " " + declaration.name + declaration.suffix;
  for (const TObjectDeclaration &declaration : result.member_objects)
    texts << declaration.type + " " + declaration.name + declaration.suffix;
  return texts;
}

// A scratch tree: root/form.ui is the form, root/a/b/project the project,
// so that a file that climbs out of the project lands where we look.
struct TScratch
{
  QTemporaryDir root;
  QString Form_Path() const { return root.path() + "/form.ui"; }
  QString Project_Path() const { return root.path() + "/a/b/project"; }
  bool Make() const { return QDir().mkpath(Project_Path()); }

  // Every file below root other than the form and the project's own files.
  QStringList Files_Outside_Project() const
  {
    QStringList outside;
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path != Form_Path() && !path.startsWith(Project_Path() + "/"))
        outside << path;
    }
    return outside;
  }

  QStringList Project_Files() const
  {
    QStringList files;
    QDirIterator it(Project_Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
      files << it.next();
    return files;
  }
};

TRunSettings Full_Run(const TScratch &scratch)
{
  TRunSettings settings;
  settings.Input_UI_File = scratch.Form_Path();
  settings.Output_Project_Path = scratch.Project_Path();
  settings.Option_Update_Project_Check = true;
  settings.Option_Create_Main_Check = true;
  settings.Option_Create_Resource_Check = true;
  return settings;
}

// A form nested `depth` element levels deep, the root <ui> counting as the
// first: a head, the repeated level (%n numbers it) and the leaf, each of
// the given number of levels. Empty when the levels cannot add up to depth.
QByteArray Nested(int depth, const QString &head, int head_levels, const QString &open, const QString &close,
                  int level_size, const QString &leaf, int leaf_levels, const QString &tail)
{
  const int repeats = (depth - 1 - head_levels - leaf_levels) / level_size;
  if (1 + head_levels + repeats * level_size + leaf_levels != depth)
    return QByteArray();
  QString text = "<ui version=\"4.0\">" + head;
  for (int i = 0; i < repeats; ++i)
    text += QString(open).replace("%n", QString::number(i));
  text += leaf;
  for (int i = repeats - 1; i >= 0; --i)
    text += close;
  return (text + tail + "</ui>\n").toUtf8();
}

// Deep forms of the four recursions of the translator: widgets in widgets,
// layouts in layouts, tree items in tree items, menus in menus.
QByteArray Deep_Form_Text(const QString &kind, int depth)
{
  const QString top = "<widget class=\"QWidget\" name=\"Form\">";
  if (kind == "widgets")
    return Nested(depth, top, 1, "<widget class=\"QFrame\" name=\"frame%n\">", "</widget>", 1,
                  "<property name=\"toolTip\"><string>x</string></property>", 2, "</widget>");
  if (kind == "layouts")
    return Nested(depth, top + "<widget class=\"QFrame\" name=\"frame\"><layout class=\"QVBoxLayout\" name=\"top\">",
                  3, "<item><layout class=\"QHBoxLayout\" name=\"box%n\">", "</layout></item>", 2,
                  "<item><widget class=\"QLabel\" name=\"label\"/></item>", 2, "</layout></widget></widget>");
  if (kind == "tree items")
    return Nested(depth, top + "<widget class=\"QTreeWidget\" name=\"tree\">", 2, "<item>", "</item>", 1,
                  "<item><property name=\"text\"><string>leaf</string></property></item>", 3,
                  "</widget></widget>");
  return Nested(depth, "<widget class=\"QMainWindow\" name=\"Form\"><widget class=\"QMenuBar\" name=\"bar\">", 2,
                "<widget class=\"QMenu\" name=\"menu%n\">", "</widget>", 1, "<addaction name=\"separator\"/>", 1,
                "<addaction name=\"menu0\"/></widget></widget>");
}

QByteArray Many_References()
{
  return "<!DOCTYPE ui [<!ENTITY a \"" + QByteArray(4000, 'x') +
         "\">]>\n<ui version=\"4.0\"><widget class=\"QWidget\" name=\"Form\"><property name=\"toolTip\">"
         "<string>" + QByteArray("&a;").repeated(300000) + "</string></property></widget></ui>\n";
}

} // namespace

class TSecurityTest : public QObject
{
  Q_OBJECT

private slots:
  void Text_Checks_data();
  void Text_Checks();
  void Hostile_Text_data();
  void Hostile_Text();
  void Hostile_Text_Writes_Nothing_data() { Hostile_Text_data(); }
  void Hostile_Text_Writes_Nothing();
  void Hostile_Name_data();
  void Hostile_Name();
  void Benign_Run_Writes_Inside();
  void Literal_Text_data();
  void Literal_Text();
  void Scan_Depth_data();
  void Scan_Depth();
  void Deep_Form_data();
  void Deep_Form();
  void Too_Deep_Form_data();
  void Too_Deep_Form();
  void Code_Amplification_data();
  void Code_Amplification();
  void Unreadable_Form_data();
  void Unreadable_Form();
  void Entity_Expansion_data();
  void Entity_Expansion();
  void Plain_Doctype();
  void Fuzz_Regressions_data();
  void Fuzz_Regressions();

private:
  QString Translate(const QByteArray &form, TFormResult &result, bool *ok);
  QTemporaryDir scratch;
};

QString TSecurityTest::Translate(const QByteArray &form, TFormResult &result, bool *ok)
{
  const QString path = scratch.path() + "/form.ui";
  if (!Write_File(path, form))
    return "cannot write the form";
  TFormTranslator translator(result, Test_Run::Options());
  *ok = translator.Translate_Form(path);
  return result.error_message;
}

void TSecurityTest::Text_Checks_data()
{
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("valid");
  const struct
  {
    const char *kind;
    const char *text;
    bool valid;
  } cases[] = {
    {"identifier", "d_ok", true},           {"identifier", "_x9", true},
    {"identifier", "", false},              {"identifier", "9x", false},
    {"identifier", "a.b", false},           {"path", "QtCharts::QChartView", true},
    {"path", "Qt::AlignLeft", true},        {"path", "QWidget", true},
    {"path", "", false},                    {"path", "a::", false},
    {"path", "a:b", false},                 {"path", "a::::b", false},
    {"number", "255", true},                {"number", "-1", true},
    {"number", "+7", true},                 {"number", "", false},
    {"number", "+", false},                 {"number", "1-", false},
    {"number", "--1", false},               {"signature", "clicked()", true},
    {"signature", "valueChanged(int)", true}, {"signature", "f(const QMap<QString, int> &, Foo::Bar*)", true},
    {"signature", "f()()", false},          {"signature", "f(()", false},
    {"signature", "f())", false},           {"signature", "f(a(b))", false},
    {"signature", "f(int);", false},        {"signature", "f(\"x\")", false},
    {"signature", "f(int=1)", false},       {"signature", "clicked", false},
    // what the preprocessor or the compiler would read otherwise
    {"path", "Qt::NULL", false},            {"path", "_Pragma", false},
    {"path", "QFrame::emit", false},        {"path", "FORMHEADERFILE", false},
    {"path", "Qt::__x", false},             {"path", "Qt::_Reserved", false},
    {"signature", "s(class)", false},       {"signature", "s(NULL)", false},
    {"signature", "s(_Pragma)", false},     {"signature", "s(FORMHEADERFILE)", false},
    {"signature", "s(int a, int a)", false}, {"signature", "s(QMap<int, int> a, const int &a)", false},
    {"signature", "s(true)", false},        {"signature", "s(int this)", false},
    {"signature", "s(int a, int b)", true}, {"signature", "s(unsigned long, unsigned long)", true},
    {"signature", "s(const QString &a, QString b)", true}, {"signature", "s(const QMap<int, QString> &)", true},
    {"signature", "s(Foo::Bar, Foo::Bar)", true}, {"signature", "s(const volatile char*, long long)", true},
    {"header", "widgets/dial.h", true},
    {"header", "..\\dial.h", true},         {"header", "", false},
    {"header", "a\tb.h", false},            {"header", "a\x7f.h", false},
    {"header", "\xc3\xa9t\xc3\xa9.h", false},
  };
  for (const auto &row : cases)
    QTest::addRow("%s %s", row.kind, row.text) << row.kind << row.text << row.valid;
}

void TSecurityTest::Text_Checks()
{
  QFETCH(QString, kind);
  QFETCH(QString, text);
  QFETCH(bool, valid);
  const TXmlTree form = TFormLoader().Load_Form_Data("<node/>", "node");
  const TXmlElement element = form.Root();
  bool (*const is_valid)(const QString &) = kind == "identifier" ? TTextCheck::Is_Identifier
                                            : kind == "path"     ? TTextCheck::Is_Identifier_Path
                                            : kind == "number"   ? TTextCheck::Is_Number
                                            : kind == "signature" ? TTextCheck::Is_Signature
                                                                  : TTextCheck::Is_Header_Name;
  using TCheck = QString (*)(const QString &, const TXmlElement &);
  const TCheck check = kind == "identifier"  ? TCheck(TTextCheck::Identifier)
                       : kind == "path"      ? TCheck(TTextCheck::Identifier_Path)
                       : kind == "number"    ? TCheck(TTextCheck::Number)
                       : kind == "signature" ? TCheck(TTextCheck::Signature)
                                             : TCheck(TTextCheck::Header_Name);
  QCOMPARE(is_valid(text), valid);
  try {
    QCOMPARE(check(text, element), text);
    QVERIFY(valid);
  } catch (const TXmlFileException &exception) {
    QVERIFY(!valid);
    QCOMPARE(exception.message, QString("Invalid text '%1' in node 'node'.").arg(text));
  }
}

void TSecurityTest::Hostile_Text_data()
{
  QTest::addColumn<QString>("form");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("node");
  const auto add = [](const QVector<TPastePoint> &points, const QStringList &texts) {
    for (const TPastePoint &point : points)
      for (const QString &text : texts)
        QTest::addRow("%s: %s", point.name, qPrintable(text))
          << QString(point.form).replace("@", Xml_Text(text)) << text << point.node;
  };
  add(Identifier_Points(), Hostile_Identifiers());
  // The form name may be qualified (a::b names class b in namespace a), but
  // each part must be a name a namespace can have.
  QStringList form_names = Hostile_Identifiers() + QStringList{"delete", "this", "::B", "a::", "a::::B", "a:b",
                                                               "signals::B", "a::NULL::B", "__a::B"};
  form_names.removeAll("a::b");
  add({{"form name", Form("<widget class=\"QWidget\" name=\"@\"/>"), "widget"}}, form_names);
  // A keyword cannot name an object; a property name only appears behind "set", where it may.
  QVector<TPastePoint> standalone;
  for (const TPastePoint &point : Identifier_Points())
    if (QByteArray(point.name) != "property name")
      standalone.append(point);
  add(standalone, {"delete", "this"});
  add(Path_Points(), Hostile_Paths());
  add(Number_Points(), Hostile_Numbers());
  add(Signature_Points(), Hostile_Signatures());
  add(Header_Points(), Hostile_Headers());
}

void TSecurityTest::Hostile_Text()
{
  QFETCH(QString, form);
  QFETCH(QString, text);
  QFETCH(QString, node);
  TFormResult result;
  bool ok = true;
  const QString message = Translate(form.toUtf8(), result, &ok);
  QVERIFY(!ok);
  QCOMPARE(message, QString("Invalid text '%1' in node '%2'.").arg(text, node));
}

void TSecurityTest::Hostile_Name_data()
{
  QTest::addColumn<QString>("form");
  QTest::addColumn<QString>("text");
  for (const TPastePoint &point : Name_Points())
    for (const QString &text : Hostile_Identifiers() + QStringList{"delete", "this", "NULL", "parent"})
      QTest::addRow("%s: %s", point.name, qPrintable(text)) << QString(point.form).replace("@", Xml_Text(text))
                                                             << text;
}

// A name that cannot be a variable never reaches the code: the object gets
// another name, a reference to no object is left out.
void TSecurityTest::Hostile_Name()
{
  QFETCH(QString, form);
  QFETCH(QString, text);
  TFormResult result;
  bool ok = false;
  const QString message = Translate(form.toUtf8(), result, &ok);
  QVERIFY2(ok, qPrintable(message));
  QStringList code;
  for (const QString &generated : Generated_Texts(result))
    if (text != "this" && Holds_Token(Code_Outside_Literals(generated), text))
      code << generated;
  QVERIFY2(code.isEmpty(), qPrintable(code.join('\n')));
  for (const TObjectDeclaration &declaration : result.Local_Objects() + result.member_objects)
    QVERIFY2(TTextCheck::Is_Identifier(declaration.name) && declaration.name != text, qPrintable(declaration.name));
  QVERIFY2(!result.warnings.isEmpty(), "renamed or skipped without a word");
}

void TSecurityTest::Hostile_Text_Writes_Nothing()
{
  QFETCH(QString, form);
  QFETCH(QString, node);
  TScratch run;
  QVERIFY(run.Make());
  QVERIFY(Write_File(run.Form_Path(), form.toUtf8()));
  TStringLogSink log;
  TProcessDriver(log).Process(Full_Run(run));
  QVERIFY2(log.lines.filter(QRegularExpression("^ERR:  Invalid text '.*' in node '" + node + "'\\.$",
                                                QRegularExpression::DotMatchesEverythingOption))
             .size() == 1,
           qPrintable(log.lines.join('\n')));
  QCOMPARE(run.Project_Files(), QStringList());
  QCOMPARE(run.Files_Outside_Project(), QStringList());
}

// The control for the test above: the same run over a sound form writes
// its files, all of them inside the project.
void TSecurityTest::Benign_Run_Writes_Inside()
{
  TScratch run;
  QVERIFY(run.Make());
  QVERIFY(Write_File(run.Form_Path(), Top("<widget class=\"QPushButton\" name=\"button\"/>").toUtf8()));
  TStringLogSink log;
  TProcessDriver(log).Process(Full_Run(run));
  QVERIFY2(log.lines.filter("ERR:  ").isEmpty(), qPrintable(log.lines.join('\n')));
  QVERIFY2(run.Project_Files().size() >= 4, qPrintable(run.Project_Files().join('\n')));
  QCOMPARE(run.Files_Outside_Project(), QStringList());
}

void TSecurityTest::Literal_Text_data()
{
  QTest::addColumn<QString>("form");
  QTest::addColumn<bool>("must_translate");
  const QString icon = "<property name=\"icon\"><iconset><normaloff>@</normaloff></iconset></property>";
  const QString spacer = "<layout class=\"QVBoxLayout\" name=\"box\"><item><spacer name=\"gap\">"
                         "<property name=\"sizeType\"><string>@</string></property></spacer></item></layout>";
  const struct
  {
    TPastePoint point;
    bool must_translate;
  } points[] = {
    {{"string", Top("<property name=\"toolTip\"><string>@</string></property>"), ""}, true},
    {{"notr string", Top("<property name=\"text\"><string notr=\"true\">@</string></property>"), ""}, true},
    {{"icon file", Top("<widget class=\"QPushButton\" name=\"button\">" + icon + "</widget>"), ""}, true},
    {{"font family", Top("<property name=\"font\"><font><family>@</family></font></property>"), ""}, true},
    {{"tab title", Top("<widget class=\"QTabWidget\" name=\"tabs\"><widget class=\"QWidget\" name=\"page\">"
                       "<attribute name=\"title\"><string>@</string></attribute></widget></widget>"),
      ""},
     true},
    {{"combo item", Top("<widget class=\"QComboBox\" name=\"combo\"><item><property name=\"text\">"
                        "<string>@</string></property></item></widget>"),
      ""},
     true},
    {{"dynamic property", Top("<property name=\"extra\" stdset=\"0\"><string>@</string></property>"), ""}, true},
    {{"dynamic property name", Top("<property name=\"@\" stdset=\"0\"><bool>true</bool></property>"), ""}, false},
    // A value read where an enum belongs may be refused, but never run.
    {{"spacer size type", Top(spacer), ""}, false},
  };
  const QStringList texts = {"\"); system(\"id\"); (\"",
                             "\\\"); system(\"id\"); //",
                             "a\nb\"); system(\"id\"); (\"",
                             "?\?/\"); system(\"id\"); //",
                             "\r\"); system(\"id\"); //",
                             "\\",
                             "'); system(\"id\"); //",
                             // Cut at its last "::", a literal split at a line feed
                             // leaves a comment that swallows the split.
                             "::/*\n*/Expanding); system(0); //"};
  for (const auto &row : points)
    for (int i = 0; i < texts.size(); ++i)
      QTest::addRow("%s %d", row.point.name, i)
        << QString(row.point.form).replace("@", Xml_Text(texts.at(i))) << row.must_translate;
}

// Texts that land inside string literals are escaped, not refused: the
// form translates, and no generated text holds code of the form's making.
void TSecurityTest::Literal_Text()
{
  QFETCH(QString, form);
  QFETCH(bool, must_translate);
  TFormResult result;
  bool ok = false;
  const QString message = Translate(form.toUtf8(), result, &ok);
  QVERIFY2(ok || (!must_translate && !message.isEmpty()), qPrintable(message));
  QStringList code;
  for (const QString &text : Generated_Texts(result))
    if (Code_Outside_Literals(text).contains("system"))
      code << text;
  QVERIFY2(code.isEmpty(), qPrintable(code.join('\n')));
}

void TSecurityTest::Scan_Depth_data()
{
  QTest::addColumn<int>("depth");
  QTest::addColumn<bool>("refused");
  QTest::newRow("999") << 999 << false;
  QTest::newRow("1000") << 1000 << false;
  QTest::newRow("1001") << 1001 << true;
  QTest::newRow("100000") << 100000 << true;
}

void TSecurityTest::Scan_Depth()
{
  QFETCH(int, depth);
  QFETCH(bool, refused);
  const QString path = scratch.path() + "/deep.xml";
  QVERIFY(Write_File(path, QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth)));
  QString message;
  try {
    TFormLoader().Load_Form_File(path, "a");
  } catch (const TXmlFileException &exception) {
    message = exception.message;
  }
  QCOMPARE(message, refused ? QString("Form nesting deeper than 1000 levels.") : QString());
}

void TSecurityTest::Deep_Form_data()
{
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("objects");
  QTest::newRow("widgets") << "widgets" << 996;
  QTest::newRow("layouts") << "layouts" << 2 + 497 + 1;
  QTest::newRow("tree items") << "tree items" << 1 + 994 + 1;
  QTest::newRow("menus") << "menus" << 1 + 996;
}

// A form as deep as the limit allows translates, and the writers cope.
void TSecurityTest::Deep_Form()
{
  QFETCH(QString, kind);
  QFETCH(int, objects);
  TFormResult result;
  bool ok = false;
  const QByteArray form = Deep_Form_Text(kind, 1000);
  QVERIFY(!form.isEmpty());
  const QString message = Translate(form, result, &ok);
  QVERIFY2(ok, qPrintable(message));
  QCOMPARE(result.Local_Objects().size() + result.member_objects.size(), objects);
  QTemporaryDir project;
  TRunSettings settings;
  settings.Output_Project_Path = project.path();
  TStringLogSink log;
  TEmitter emitter = Test_Run::Emitter(settings, result, log);
  QVERIFY2(emitter.Write_Header() && emitter.Write_Source(), qPrintable(log.lines.join('\n')));
}

void TSecurityTest::Too_Deep_Form_data()
{
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("depth");
  for (const char *kind : {"widgets", "layouts", "tree items", "menus"}) {
    QTest::addRow("%s 1001", kind) << kind << (QString(kind) == "layouts" ? 1002 : 1001);
    QTest::addRow("%s 60000", kind) << kind << 60000;
  }
}

// Deeper forms end with one message before the DOM parser (which overflows
// the stack at some 40,000 levels) or the translator's recursions see them.
void TSecurityTest::Too_Deep_Form()
{
  QFETCH(QString, kind);
  QFETCH(int, depth);
  TFormResult result;
  bool ok = true;
  const QByteArray form = Deep_Form_Text(kind, depth);
  QVERIFY(!form.isEmpty());
  QCOMPARE(Translate(form, result, &ok), QString("Form nesting deeper than 1000 levels."));
  QVERIFY(!ok);
  QCOMPARE(result.construction_statements.toList(), QStringList());
}

void TSecurityTest::Code_Amplification_data()
{
  QTest::addColumn<QByteArray>("form");
  // Tree items are named after all the items above them: each of these
  // 20,000 leaves would make some 15,000 characters of code.
  QTest::newRow("items below a deep chain")
    << QByteArray("<ui version=\"4.0\"><widget class=\"QWidget\" name=\"Form\"><widget class=\"QTreeWidget\" "
                  "name=\"tree\">") +
         QByteArray("<item>").repeated(990) + QByteArray("<item/>").repeated(20000) +
         QByteArray("</item>").repeated(990) + "</widget></widget></ui>\n";
  // Every translated text repeats the form's name as its context, also
  // below a frame.
  QTest::newRow("form name in every context")
    << "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"" + QByteArray(100000, 'W') +
         "\"><widget class=\"QFrame\" name=\"f\">" +
         QByteArray("<widget class=\"QLabel\" name=\"l\"><property name=\"text\"><string>a</string></property>"
                    "</widget>")
           .repeated(1000) +
         "</widget></widget></ui>\n";
  // A line feed in a text becomes nine characters of code.
  QTest::newRow("line feeds in a text")
    << "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"Form\"><widget class=\"QLabel\" name=\"l\">"
       "<property name=\"text\"><string>a" +
         QByteArray(16 * 1000 * 1000, '\n') + "</string></property></widget></widget></ui>\n";
  // Each child's creation repeats its parent's name.
  QTest::newRow("long name repeated")
    << "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"Form\"><widget class=\"QFrame\" name=\"" +
         QByteArray(200000, 'f') + "\">" + QByteArray("<widget class=\"QLabel\" name=\"l\"/>").repeated(2000) +
         "</widget></widget></ui>\n";
}

// A small form whose code would be gigabytes is refused before anything is
// built; the translation of such a form ended in std::bad_alloc.
void TSecurityTest::Code_Amplification()
{
  QFETCH(QByteArray, form);
  TFormResult result;
  bool ok = true;
  QCOMPARE(Translate(form, result, &ok), QString("Form would generate too much code."));
  QVERIFY(!ok);
}

void TSecurityTest::Unreadable_Form_data()
{
  QTest::addColumn<QByteArray>("form");
  QTest::addColumn<QString>("message");
  QTest::newRow("truncated") << QByteArray("<ui version=\"4.0\">\n<widget class=\"QWidget\" name=\"Form\">\n")
                             << "Reference file XML parse error at line 3 column 0: Premature end of document.";
  QTest::newRow("mismatched tag") << QByteArray("<ui version=\"4.0\">\n  <widget>\n  </wid>\n</ui>\n")
                                  << "Reference file XML parse error at line 3 column 8: Opening and ending "
                                     "tag mismatch.";
  QTest::newRow("empty") << QByteArray() << "Reference file XML parse error at line 1 column 0: Premature "
                                            "end of document.";
  QTest::newRow("missing") << QByteArray() << "Cannot open file '%1' for reading.";
  QTest::newRow("folder") << QByteArray() << "Cannot open file: '%1'.  Reason: %2";
}

// A file the stream cannot read to its end is refused with the loader's
// parse-error message; a missing file or a folder is left to the loader.
void TSecurityTest::Unreadable_Form()
{
  QFETCH(QByteArray, form);
  QFETCH(QString, message);
  const QString tag = QTest::currentDataTag();
  QString path = scratch.path() + "/form.ui";
  if (tag == "missing") {
    path = scratch.path() + "/missing.ui";
    message = message.arg(path);
  } else if (tag == "folder") {
    path = scratch.path() + "/folder.ui";
    QVERIFY(QDir().mkpath(path));
    message = message.arg(path, "not a regular file");
  } else {
    QVERIFY(Write_File(path, form));
  }
  TFormResult result;
  TFormTranslator translator(result, Test_Run::Options());
  QVERIFY(!translator.Translate_Form(path));
  QCOMPARE(result.error_message, message);
}

void TSecurityTest::Entity_Expansion_data()
{
  QTest::addColumn<QByteArray>("form");
  QFile laughs(FW_TEST_DATA "/security/billion_laughs.ui");
  QVERIFY(laughs.open(QIODevice::ReadOnly));
  QTest::newRow("billion laughs") << laughs.readAll();
  // Each reference stays below the parsers' limit for one entity; together
  // they would need gigabytes.
  // Each reference stays below the parsers' limit for one entity; together
  // they would need gigabytes.
  QTest::newRow("many references") << Many_References();
  QTest::newRow("external entity") << QByteArray("<!DOCTYPE ui [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
                                                 "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"Form\">"
                                                 "<property name=\"toolTip\"><string>&secret;</string></property>"
                                                 "</widget></ui>\n");
}

// Entity expansion ends with a parse error, before any parser builds the
// expanded text.
void TSecurityTest::Entity_Expansion()
{
  QFETCH(QByteArray, form);
  TFormResult result;
  bool ok = true;
  const QString message = Translate(form, result, &ok);
  QVERIFY(!ok);
  QVERIFY2(message.startsWith("Reference file XML parse error at line "), qPrintable(message));
}

// Only entity declarations are refused: a document type of its own, as
// some tools write one, still translates.
void TSecurityTest::Plain_Doctype()
{
  TFormResult result;
  bool ok = false;
  const QString message = Translate("<!DOCTYPE ui>\n<ui version=\"4.0\"><widget class=\"QWidget\" name=\"Form\"/></ui>\n",
                                    result, &ok);
  QVERIFY2(ok, qPrintable(message));
  QCOMPARE(result.Form_Name(), QString("Form"));
}

void TSecurityTest::Fuzz_Regressions_data()
{
  QTest::addColumn<QString>("path");
  const QString folder = FW_TEST_DATA "/security";
  QDirIterator it(folder, {"*.ui"}, QDir::Files, QDirIterator::Subdirectories);
  QStringList paths;
  while (it.hasNext())
    paths << it.next();
  paths.sort();
  for (const QString &path : paths)
    QTest::newRow(qPrintable(path.mid(folder.size() + 1))) << path;
}

// Each form of this folder and below (among them every form the fuzz
// target once failed on) goes through the translator and the writers without
// a crash and keeps every file inside the project.
void TSecurityTest::Fuzz_Regressions()
{
  QFETCH(QString, path);
  TScratch run;
  QVERIFY(run.Make());
  QVERIFY(QFile::copy(path, run.Form_Path()));
  TFormResult result;
  TFormTranslator translator(result, Test_Run::Options());
  if (translator.Translate_Form(run.Form_Path())) {
    TRunSettings settings;
    settings.Output_Project_Path = run.Project_Path();
    TStringLogSink log;
    TEmitter emitter = Test_Run::Emitter(settings, result, log);
    emitter.Write_Header();
    emitter.Write_Source();
    emitter.Write_Main(false);
    emitter.Write_Resource(false);
  } else {
    QVERIFY2(!result.error_message.isEmpty(), qPrintable(result.error_message));
  }
  QCOMPARE(run.Files_Outside_Project(), QStringList());
}

QTEST_MAIN(TSecurityTest)
#include "test_security.moc"
