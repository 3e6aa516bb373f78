// Tests of Translate_Form: the version check, load and missing-attribute
// errors, hostile top widget texts, the top widget record, the order of the
// top-level walk (actions before layouts) and the final declaration sort.

#include "translator_fixture.h"

namespace {

const QString object_name = "\tthis->setObjectName(QStringLiteral(\"MainDialog\"));";

QString Top(const QString &attributes, const QString &children = QString())
{
  return "<ui version=\"4.0\"><widget " + attributes + ">" + children + "</widget></ui>";
}

// The position of a statement in the construction list; fails the test when
// it is missing.
int Position(const TFormResult &result, const QString &statement)
{
  const int position = result.construction_statements.toList().indexOf(statement);
  if (position < 0)
    qWarning("missing statement: %s", qPrintable(statement));
  return position;
}

} // namespace

class TTestTranslatorForm : public QObject
{
  Q_OBJECT

private slots:
  void Version_Check_data();
  void Version_Check();
  void Errors_data();
  void Errors();
  void Missing_File();
  void Failure_Keeps_What_Was_Added();
  void Top_Widget_data();
  void Top_Widget();
  void Top_Level_Order();
  void Top_Level_Add_Actions_data();
  void Top_Level_Add_Actions();
  void Declarations_Sorted();
  void Qt_Class_As_Form_data();
  void Qt_Class_As_Form();
  void First_Format();
};

void TTestTranslatorForm::Version_Check_data()
{
  QTest::addColumn<QString>("version");
  QTest::addColumn<bool>("passes");

  QTest::newRow("4.0") << "4.0" << true;
  QTest::newRow("4.1") << "4.1" << true;
  QTest::newRow("5") << "5" << true;
  QTest::newRow("3.9") << "3.9" << false;
  QTest::newRow("not a number") << "four" << false;
  QTest::newRow("empty") << "" << false;
  QTest::newRow("nan") << "nan" << false;
}

void TTestTranslatorForm::Version_Check()
{
  QFETCH(QString, version);
  QFETCH(bool, passes);
  TFormResult result;
  QCOMPARE(TFixture::Translate(result, TFixture::Form(QString(), "QWidget", version)), passes);
  QCOMPARE(result.Source_Classes().contains("QApplication"), passes);
  if (!passes) {
    QCOMPARE(result.error_message, QString("UI file version not tested."));
    QVERIFY(result.construction_statements.toList().isEmpty());
  }
}

void TTestTranslatorForm::Errors_data()
{
  QTest::addColumn<QString>("form");
  QTest::addColumn<QString>("error");

  QTest::newRow("no version") << "<ui><widget class=\"QWidget\" name=\"F\"/></ui>"
                              << "Node attribute 'version' missing and not optional.";
  QTest::newRow("root in upper case") << "<UI version=\"4.0\"/>" << "Identification 'ui' does not match 'UI'";
  QTest::newRow("no top widget") << "<ui version=\"4.0\"><class>F</class></ui>"
                                 << "Cannot read attribute from a NULL node";
  QTest::newRow("no class") << Top("name=\"F\"") << "Node attribute 'class' missing and not optional.";
  QTest::newRow("no name") << Top("class=\"QWidget\"") << "Node attribute 'name' missing and not optional.";
  QTest::newRow("form name with a path") << Top("class=\"QWidget\" name=\"../../x\"")
                                         << "Invalid text '../../x' in node 'widget'.";
  QTest::newRow("form name with code") << Top("class=\"QWidget\" name=\"F(); int x\"")
                                       << "Invalid text 'F(); int x' in node 'widget'.";
  QTest::newRow("empty form name") << Top("class=\"QWidget\" name=\"\"") << "Invalid text '' in node 'widget'.";
  QTest::newRow("class with code") << Top("class=\"QWidget{};\" name=\"F\"")
                                   << "Invalid text 'QWidget{};' in node 'widget'.";
  QTest::newRow("property without name") << Top("class=\"QWidget\" name=\"F\"", "<property><bool>true</bool></property>")
                                         << "Node attribute 'name' missing and not optional.";
}

void TTestTranslatorForm::Errors()
{
  QFETCH(QString, form);
  QFETCH(QString, error);
  TFormResult result;
  QVERIFY(!TFixture::Translate(result, form));
  QCOMPARE(result.error_message, error);
}

void TTestTranslatorForm::Missing_File()
{
  QTemporaryDir folder;
  const QString path = folder.filePath("none.ui");
  TFormResult result;
  QVERIFY(!TFormTranslator(result, Test_Run::Options()).Translate_Form(path));
  QCOMPARE(result.error_message, QString("Cannot open file '%1' for reading.").arg(path));
}

// A failure in the middle leaves the statements made so far and sorts
// nothing.
void TTestTranslatorForm::Failure_Keeps_What_Was_Added()
{
  const QString children = "<widget class=\"QLabel\" name=\"label2\"/><widget class=\"QLabel\" name=\"label1\"/>"
                           "<widget class=\"QLabel\" name=\"label0\"><property name=\"background\"/></widget>";
  TFormResult result;
  QVERIFY(!TFixture::Translate(result, TFixture::Form(children)));
  QCOMPARE(result.error_message, QString("Cannot read attribute from a NULL node"));
  QCOMPARE(result.construction_statements.toList().first(), object_name);
  QCOMPARE(TFixture::Declarations(result).mid(0, 3),
           (QStringList{"QLabel *label2", "QLabel *label1", "QLabel *label0"}));
}

void TTestTranslatorForm::Top_Widget_data()
{
  QTest::addColumn<QString>("top_class");
  QTest::addColumn<QString>("children");
  QTest::addColumn<QString>("base_class");
  QTest::addColumn<QStringList>("construction");
  QTest::addColumn<QStringList>("connection");

  const QString geometry =
      "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width><height>300</height></rect></property>";
  const QString title = "<property name=\"windowTitle\"><string>Main</string></property>";
  QTest::newRow("dialog") << "QDialog" << geometry + title << "QDialog"
                          << QStringList{object_name, "\tthis->resize(400,300);"}
                          << QStringList{"\tthis->setWindowTitle(QApplication::translate(\"TMainDialog\",\"Main\",0));"};
  QTest::newRow("line") << "Line" << "<property name=\"orientation\"><enum>Qt::Vertical</enum></property>" << "QFrame"
                        << QStringList{object_name, "\tthis->setFrameShape(QFrame::VLine);"} << QStringList();
  QTest::newRow("nothing") << "QWidget" << "" << "QWidget" << QStringList{object_name} << QStringList();
}

void TTestTranslatorForm::Top_Widget()
{
  QFETCH(QString, top_class);
  QFETCH(QString, children);
  QFETCH(QString, base_class);
  QFETCH(QStringList, construction);
  QFETCH(QStringList, connection);
  TFormResult result;
  QVERIFY2(TFixture::Translate(result, TFixture::Form(children, top_class)), qPrintable(result.error_message));
  QCOMPARE(result.Base_Class(), base_class);
  QCOMPARE(result.Form_Name(), QString("MainDialog"));
  QCOMPARE(result.construction_statements.toList(), construction);
  QCOMPARE(result.connection_statements.toList(), connection);
  QCOMPARE(result.Source_Classes(), QStringList{"QApplication"});
}

// Children are written property, actions, layouts, widgets, addaction,
// whatever their order in the file; actions before layouts so that a tool
// bar inside a layout adds actions that already exist.
void TTestTranslatorForm::Top_Level_Order()
{
  const QString children =
      "<addaction name=\"save\"/>"
      "<widget class=\"QLabel\" name=\"label\"/>"
      "<layout class=\"QVBoxLayout\" name=\"layout\"><item><widget class=\"QToolBar\" name=\"tools\">"
      "<addaction name=\"save\"/></widget></item></layout>"
      "<action name=\"save\"><property name=\"text\"><string>Save</string></property></action>"
      "<property name=\"enabled\"><bool>true</bool></property>";
  TFormResult result;
  QVERIFY2(TFixture::Translate(result, TFixture::Form(children)), qPrintable(result.error_message));
  const int enabled = Position(result, "\tthis->setEnabled(true);");
  const int action = Position(result, "\tsave = new QAction(this);");
  const int layout = Position(result, "\tlayout = new QVBoxLayout(this);");
  const int added_to_tools = Position(result, "\ttools->addAction(save);");
  const int label = Position(result, "\tlabel = new QLabel(this);");
  const int added_to_form = Position(result, "\tthis->addAction(save);");
  QCOMPARE(Position(result, object_name), 0);
  QVERIFY(enabled > 0);
  QCOMPARE(result.construction_statements.toList().at(action - 1), QString());
  QVERIFY(enabled < action && action < layout && layout < added_to_tools);
  QVERIFY(added_to_tools < label && label < added_to_form);
  QCOMPARE(added_to_form, result.construction_statements.toList().size() - 1);
}

void TTestTranslatorForm::Top_Level_Add_Actions_data()
{
  QTest::addColumn<QString>("top_class");
  QTest::addColumn<QString>("children");
  QTest::addColumn<QString>("last");
  QTest::addColumn<QStringList>("warnings");

  QTest::newRow("separator of a menu") << "QMenu" << "<addaction name=\"separator\"/>" << "\tthis->addSeparator();"
                                       << QStringList();
  QTest::newRow("separator of a tool bar") << "QToolBar" << "<addaction name=\"separator\"/>"
                                           << "\tthis->addSeparator();" << QStringList();
  QTest::newRow("separator of a widget") << "QWidget" << "<addaction name=\"separator\"/>" << object_name
                                         << QStringList{"Separator not handled"};
  QTest::newRow("sub-menu") << "QMenu" << "<widget class=\"QMenu\" name=\"sub\"/><addaction name=\"sub\"/>"
                            << "\tthis->addAction(sub->menuAction());" << QStringList();
  QTest::newRow("hostile name") << "QMenu" << "<addaction name=\"a);f(\"/>" << object_name
                                << QStringList{"Object 'a);f(' not declared, add-action entry skipped"};
  QTest::newRow("no name") << "QMenu" << "<addaction/>" << object_name
                           << QStringList{"Object '' not declared, add-action entry skipped"};
}

void TTestTranslatorForm::Top_Level_Add_Actions()
{
  QFETCH(QString, top_class);
  QFETCH(QString, children);
  QFETCH(QString, last);
  QFETCH(QStringList, warnings);
  TFormResult result;
  if (!TFixture::Translate(result, TFixture::Form(children, top_class))) {
    QCOMPARE(result.error_message, last);
    return;
  }
  QCOMPARE(result.construction_statements.toList().last(), last);
  QCOMPARE(result.warnings, warnings);
}

// Locals and members each sorted by type, then by the number in the name.
void TTestTranslatorForm::Declarations_Sorted()
{
  QString children;
  for (const char *name : {"label10", "d_b10", "label9", "labelA", "d_a2", "label1"})
    children += QString("<widget class=\"QLabel\" name=\"%1\"/>").arg(name);
  children += "<widget class=\"QFrame\" name=\"frame\"/>";
  TFormResult result;
  QVERIFY2(TFixture::Translate(result, TFixture::Form(children)), qPrintable(result.error_message));
  QCOMPARE(TFixture::Declarations(result), (QStringList{"QFrame *frame", "QLabel *label1", "QLabel *label9",
                                                         "QLabel *label10", "QLabel *labelA"}));
  QCOMPARE(TFixture::Declarations(result, true), (QStringList{"QLabel *d_a2", "QLabel *d_b10"}));
}


// Only the class name as the code spells it can clash with a Qt class: the
// prefix is part of it. Namespaces are spelled as drawn.
void TTestTranslatorForm::Qt_Class_As_Form_data()
{
  QTest::addColumn<QString>("form_name");
  QTest::addColumn<QString>("class_prefix");
  QTest::addColumn<QString>("error");

  QTest::newRow("Qt class, default prefix") << "QFileDialog" << "T" << QString();
  QTest::newRow("Qt class, empty prefix") << "QFileDialog" << "" << "Invalid text 'QFileDialog' in node 'class'.";
  QTest::newRow("prefix makes a Qt class") << "FileDialog" << "Q" << "Invalid text 'QFileDialog' in node 'class'.";
  QTest::newRow("prefix with a space") << "Dialog" << " Q " << "Invalid text 'QDialog' in node 'class'.";
  QTest::newRow("Qt class as namespace") << "QFileDialog::Panel" << "T"
                                         << "Invalid text 'QFileDialog::Panel' in node 'widget'.";
  QTest::newRow("keyword") << "class" << "T" << "Invalid text 'class' in node 'widget'.";
}

void TTestTranslatorForm::Qt_Class_As_Form()
{
  QFETCH(QString, form_name);
  QFETCH(QString, class_prefix);
  QFETCH(QString, error);
  TFormResult result;
  TRunSettings settings;
  settings.Option_Class_Prefix = class_prefix;
  const bool translated = TFixture::Translate(
      result, Top("class=\"QDialog\" name=\"" + form_name + "\"", "<widget class=\"QLabel\" name=\"label\"/>"),
      Resolve_Options(settings));
  QCOMPARE(translated, error.isEmpty());
  QCOMPARE(result.error_message, error);
}

// Forms of the first format name their objects by an objectName property
// instead of the name attribute; the property is not written again.
void TTestTranslatorForm::First_Format()
{
  const auto named = [](const QString &tag_and_class, const QString &name, const QString &inner) {
    return "<" + tag_and_class + "><property name=\"objectName\"><string notr=\"true\">" + name +
           "</string></property>" + inner + "</" + tag_and_class.section(' ', 0, 0) + ">";
  };
  const QString button = named("widget class=\"QPushButton\"", "okButton",
                               "<property name=\"text\"><string>OK</string></property>");
  const QString layout = named("layout class=\"QVBoxLayout\"", "vboxLayout", "<item>" + button + "</item>");
  const QString action = named("action", "actionQuit", "");
  const QString form =
      "<ui version=\"4.0\"><class>Old</class>" +
      named("widget class=\"QDialog\"", "OldDialog", action + layout) +
      "<connections><connection><sender>okButton</sender><signal>clicked()</signal><receiver>OldDialog</receiver>"
      "<slot>accept()</slot></connection></connections></ui>";
  TFormResult result;
  QVERIFY2(TFixture::Translate(result, form), qPrintable(result.error_message));
  QCOMPARE(result.Form_Name(), QString("OldDialog"));
  const QStringList construction = result.construction_statements.toList();
  for (const QString &statement :
       {QString("\tthis->setObjectName(QStringLiteral(\"OldDialog\"));"), QString("\tactionQuit = new QAction(this);"),
        QString("\tvboxLayout = new QVBoxLayout(this);"), QString("\tokButton = new QPushButton(this);"),
        QString("\tokButton->setObjectName(QStringLiteral(\"okButton\"));")})
    QVERIFY2(construction.contains(statement), qPrintable(statement + " missing in\n" + construction.join('\n')));
  QCOMPARE(construction.filter("setObjectName").size(), 4);
  QVERIFY(result.connection_statements.toList().contains("\tconnect(okButton,SIGNAL(clicked(void)),this,SLOT(accept(void)));"));
  QCOMPARE(result.warnings, QStringList());
}

QTEST_GUILESS_MAIN(TTestTranslatorForm)
#include "test_translator_form.moc"
