// Tests of the property statements: every special property, the generic
// rule's shapes and destinations, dynamic properties, layout margins, the
// missing-element and hostile-text errors, and the naming of auxiliary
// objects across one form.

#include "translator_fixture.h"

namespace {

// What one Add_Property call left in a fresh record.
struct TOutcome
{
  QStringList setup, construction, connection, warnings, locals, classes;
  QString margins, error;
};

TOutcome Add(const QString &property, const QString &target = "w", const QString &class_name = "QWidget",
             int column = -1)
{
  TFormResult result;
  result.form_name = "MainDialog";
  TFormTranslator translator(result, Test_Run::Options());
  TOutcome outcome;
  outcome.error = TFixture::Outcome(
      [&] { translator.Add_Property(target, class_name, TFixture::Load(translator, property), column); });
  outcome.setup = result.setup_statements;
  outcome.construction = result.construction_statements;
  outcome.connection = result.connection_statements;
  outcome.warnings = result.warnings;
  outcome.locals = TFixture::Declarations(result);
  outcome.classes = result.Source_Classes();
  const int *m = result.pending_margins;
  outcome.margins = QString("%1,%2,%3,%4").arg(m[0]).arg(m[1]).arg(m[2]).arg(m[3]);
  return outcome;
}

QString Property(const QString &name, const QString &value, const QString &attributes = QString())
{
  return QString("<property name=\"%1\"%2>%3</property>").arg(name, attributes, value);
}

const QString text_ok = "<string>OK</string>";
const QString tr_ok = "QApplication::translate(\"TMainDialog\",\"OK\",0)";
const QString rect = "<rect><x>10</x><y>20</y><width>300</width><height>200</height></rect>";
const QString size = "<size><width>16</width><height>24</height></size>";
const QString red_brush = "<brush brushstyle=\"SolidPattern\"><color alpha=\"255\"><red>255</red><green>0</green>"
                          "<blue>0</blue></color></brush>";

} // namespace

class TTestTranslatorProperties : public QObject
{
  Q_OBJECT

private slots:
  void Statements_data();
  void Statements();
  void Auxiliary_Objects_data();
  void Auxiliary_Objects();
  void Margins_data();
  void Margins();
  void Errors_data();
  void Errors();
  void Names_Across_A_Form();
  void Names_Clear_Of_Form_Objects_data();
  void Names_Clear_Of_Form_Objects();
};

// Special rows and the generic rule: (property, target, class, column) gives
// construction and connection lines and warnings; nothing else is touched.
void TTestTranslatorProperties::Statements_data()
{
  QTest::addColumn<QString>("property");
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("class_name");
  QTest::addColumn<int>("column");
  QTest::addColumn<QStringList>("construction");
  QTest::addColumn<QStringList>("connection");
  QTest::addColumn<QStringList>("warnings");

  const QStringList none;
  QTest::newRow("geometry of the form") << Property("geometry", rect) << "this" << "QDialog" << -1
                                        << QStringList{"\tthis->resize(300,200);"} << none << none;
  QTest::newRow("geometry of a widget") << Property("geometry", rect) << "d_ok" << "QPushButton" << -1
                                        << QStringList{"\td_ok->setGeometry(QRect(10,20,300,200));"} << none
                                        << none;
  QTest::newRow("geometry not a rect") << Property("geometry", size) << "this" << "QWidget" << -1 << none << none
                                       << none;
  QTest::newRow("line horizontal") << Property("orientation", "<enum>Qt::Horizontal</enum>") << "line"
                                   << "QFrame" << -1 << QStringList{"\tline->setFrameShape(QFrame::HLine);"}
                                   << none << none;
  QTest::newRow("line vertical") << Property("orientation", "<enum>Qt::Vertical</enum>") << "line" << "QFrame" << -1
                                 << QStringList{"\tline->setFrameShape(QFrame::VLine);"} << none << none;
  QTest::newRow("slider vertical") << Property("orientation", "<enum>Qt::Vertical</enum>") << "s" << "QSlider" << -1
                                   << QStringList{"\ts->setOrientation(Qt::Vertical);"} << none << none;
  QTest::newRow("orientation not a text") << Property("orientation", "<number>2</number>") << "s" << "QSlider" << -1
                                          << none << none << none;
  QTest::newRow("tab spacing") << Property("tabSpacing", "<number>4</number>") << "w" << "QWidget" << -1
                               << QStringList{"\tif (w->layout()) w->layout()->setSpacing(4);"} << none << none;
  QTest::newRow("tab spacing double, column") << Property("tabSpacing", "<double>4.7</double>") << "w" << "QWidget"
                                              << 2 << QStringList{"\tw->layout()->setSpacing(2,4);"} << none << none;
  QTest::newRow("tab spacing text") << Property("tabSpacing", "<bool>true</bool>") << "w" << "QWidget" << -1
                                    << QStringList{"\tif (w->layout()) w->layout()->setSpacing(0);"} << none << none;
  QTest::newRow("cursor") << Property("cursor", "<cursorShape>PointingHandCursor</cursorShape>") << "w" << "QWidget"
                          << -1 << QStringList{"\tw->setCursor(QCursor(Qt::PointingHandCursor));"} << none << none;
  QTest::newRow("cursor, column") << Property("cursor", "<cursorShape>IBeamCursor</cursorShape>") << "i"
                                  << "QTreeWidgetItem" << 1 << QStringList{"\ti->setCursor(QCursor(1,Qt::IBeamCursor));"}
                                  << none << none;
  QTest::newRow("cursor not usable") << Property("cursor", size) << "w" << "QWidget" << -1 << none << none << none;
  QTest::newRow("locale") << Property("locale", "<locale language=\"German\" country=\"Austria\"/>") << "w"
                          << "QWidget" << -1 << QStringList{"\tw->setLocale(QLocale(QLocale::German,QLocale::Austria));"}
                          << none << none;
  QTest::newRow("text to connections") << Property("text", text_ok) << "d_ok" << "QPushButton" << -1 << none
                                       << QStringList{"\td_ok->setText(" + tr_ok + ");"} << none;
  QTest::newRow("title to connections") << Property("title", text_ok) << "box" << "QGroupBox" << -1 << none
                                        << QStringList{"\tbox->setTitle(" + tr_ok + ");"} << none;
  QTest::newRow("window title to connections") << Property("windowTitle", text_ok) << "this" << "QDialog" << -1
                                               << none << QStringList{"\tthis->setWindowTitle(" + tr_ok + ");"}
                                               << none;
  // setText replaces a button's shortcut, and a current index needs the pages and items made first.
  QTest::newRow("shortcut to connections") << Property("shortcut", "<string>Alt+G</string>") << "b" << "QPushButton"
                                           << -1 << none
                                           << QStringList{"\tb->setShortcut(QApplication::translate(\"TMainDialog\",\"Alt+G\",0));"}
                                           << none;
  QTest::newRow("current index to connections") << Property("currentIndex", "<number>1</number>") << "this"
                                                << "QTabWidget" << -1 << none
                                                << QStringList{"\tthis->setCurrentIndex(1);"} << none;
  QTest::newRow("tool tip to construction") << Property("toolTip", text_ok) << "d_ok" << "QPushButton" << -1
                                            << QStringList{"\td_ok->setToolTip(" + tr_ok + ");"} << none << none;
  QTest::newRow("bool") << Property("enabled", "<bool>false</bool>") << "d_ok" << "QPushButton" << -1
                        << QStringList{"\td_ok->setEnabled(false);"} << none << none;
  QTest::newRow("keyword property name") << Property("default", "<bool>true</bool>") << "b" << "QPushButton" << -1
                                         << QStringList{"\tb->setDefault(true);"} << none << none;
  QTest::newRow("int") << Property("maximum", "<number>-12</number>") << "spin" << "QSpinBox" << -1
                       << QStringList{"\tspin->setMaximum(-12);"} << none << none;
  QTest::newRow("double half") << Property("value", "<double>0.5</double>") << "d" << "QDoubleSpinBox" << -1
                               << QStringList{"\td->setValue(0.5);"} << none << none;
  QTest::newRow("double one") << Property("value", "<double>1.000</double>") << "d" << "QDoubleSpinBox" << -1
                              << QStringList{"\td->setValue(1);"} << none << none;
  QTest::newRow("double kept") << Property("maximum", "<double>99999.99</double>") << "d" << "QDoubleSpinBox" << -1
                               << QStringList{"\td->setMaximum(99999.99);"} << none << none;
  QTest::newRow("double large") << Property("maximum", "<double>12345678</double>") << "d" << "QDoubleSpinBox"
                                << -1 << QStringList{"\td->setMaximum(12345678);"} << none << none;
  QTest::newRow("double tiny") << Property("singleStep", "<double>1e-10</double>") << "d" << "QDoubleSpinBox" << -1
                               << QStringList{"\td->setSingleStep(1e-10);"} << none << none;
  QTest::newRow("enum") << Property("frameShape", "<enum>QFrame::StyledPanel</enum>") << "f" << "QFrame" << -1
                        << QStringList{"\tf->setFrameShape(QFrame::StyledPanel);"} << none << none;
  QTest::newRow("set") << Property("alignment", "<set>Qt::AlignRight|AlignVCenter</set>") << "l" << "QLabel" << -1
                       << QStringList{"\tl->setAlignment(Qt::AlignRight|Qt::AlignVCenter);"} << none << none;
  QTest::newRow("rect") << Property("frameRect", rect) << "f" << "QFrame" << -1
                        << QStringList{"\tf->setFrameRect(QRect(10,20,300,200));"} << none << none;
  QTest::newRow("minimum size") << Property("minimumSize", size) << "w" << "QWidget" << -1
                                << QStringList{"\tw->setMinimumSize(16,24);"} << none << none;
  QTest::newRow("base size") << Property("baseSize", size) << "w" << "QWidget" << -1
                             << QStringList{"\tw->setBaseSize(16,24);"} << none << none;
  QTest::newRow("icon size") << Property("iconSize", size) << "b" << "QPushButton" << -1
                             << QStringList{"\tb->setIconSize(QSize(16,24));"} << none << none;
  QTest::newRow("grid size") << Property("gridSize", size) << "l" << "QListWidget" << -1
                             << QStringList{"\tl->setGridSize(QSize(16,24));"} << none << none;
  QTest::newRow("column form") << Property("text", text_ok) << "tree_item" << "QTreeWidgetItem" << 1 << none
                               << QStringList{"\ttree_item->setText(1," + tr_ok + ");"} << none;
  QTest::newRow("column form of a size") << Property("sizeHint", size) << "i" << "QTreeWidgetItem" << 0
                                         << QStringList{"\ti->setSizeHint(0,QSize(16,24));"} << none << none;
  QTest::newRow("tree item flags without column")
      << Property("flags", "<set>ItemIsSelectable|ItemIsEnabled</set>") << "i" << "QTreeWidgetItem" << 1
      << QStringList{"\ti->setFlags(Qt::ItemIsSelectable|Qt::ItemIsEnabled);"} << none << none;
  QTest::newRow("table item flags") << Property("flags", "<set>ItemIsEnabled</set>") << "t" << "QTableWidgetItem"
                                    << -1 << QStringList{"\tt->setFlags(Qt::ItemIsEnabled);"} << none << none;
  QTest::newRow("window icon not handled")
      << Property("windowIcon", "<iconset><normaloff>a.png</normaloff></iconset>") << "this" << "QDialog" << -1
      << none << none << QStringList{"Property 'windowIcon' not handled"};
  QTest::newRow("no value not handled") << Property("p", "<date><year>1</year></date>") << "w" << "QWidget" << -1
                                        << none << none << QStringList{"Property 'p' not handled"};
  QTest::newRow("empty shortcut") << "<property name=\"shortcut\"/>" << "a" << "QAction" << -1 << none << none
                                  << none;
  QTest::newRow("empty value of a shortcut") << Property("shortcut", "<keysequence/>") << "a" << "QAction" << -1
                                             << none << none << none;
  QTest::newRow("shortcut of an unread value")
      << Property("shortcut", "<keysequence>Ctrl+K</keysequence>") << "a" << "QAction" << -1 << none << none
      << QStringList{"Property 'shortcut' not handled"};
  QTest::newRow("empty value of another property") << Property("p", "<keysequence/>") << "w" << "QWidget" << -1
                                                   << none << none << QStringList{"Property 'p' not handled"};
  QTest::newRow("empty name") << Property("", text_ok) << "w" << "QWidget" << -1 << none << none
                              << QStringList{"Property name is empty."};
  QTest::newRow("dynamic text") << Property("hint", text_ok, " stdset=\"0\"") << "w" << "QWidget" << -1
                                << QStringList{"\tw->setProperty(\"hint\",QVariant(" + tr_ok + "));"} << none << none;
  QTest::newRow("dynamic int") << Property("level", "<number>3</number>", " stdset=\"0\"") << "w" << "QWidget" << -1
                               << QStringList{"\tw->setProperty(\"level\",QVariant(3));"} << none << none;
  QTest::newRow("dynamic double stays double") << Property("ratio", "<double>2</double>", " stdset=\"0\"") << "w"
                                               << "QWidget" << -1
                                               << QStringList{"\tw->setProperty(\"ratio\",QVariant(2.0));"} << none
                                               << none;
  QTest::newRow("dynamic rect") << Property("area", rect, " stdset=\"0\"") << "w" << "QWidget" << -1
                                << QStringList{"\tw->setProperty(\"area\",QVariant(QRect(10,20,300,200)));"} << none
                                << none;
  QTest::newRow("dynamic size") << Property("cell", size, " stdset=\"0\"") << "w" << "QWidget" << -1
                                << QStringList{"\tw->setProperty(\"cell\",QVariant(QSize(16,24)));"} << none << none;
  QTest::newRow("dynamic locale") << Property("loc", "<locale language=\"C\" country=\"AnyCountry\"/>", " stdset=\"0\"")
                                  << "w" << "QWidget" << -1
                                  << QStringList{"\tw->setProperty(\"loc\",QVariant(QLocale(QLocale::C,QLocale::AnyCountry)));"}
                                  << none << none;
  // An enumerator or cursor shape has no QVariant constructor of its own.
  QTest::newRow("dynamic enum through fromValue")
      << Property("penStyle", "<enum>Qt::DashDotLine</enum>", " stdset=\"0\"") << "w" << "QWidget" << -1
      << QStringList{"\tw->setProperty(\"penStyle\",QVariant::fromValue(Qt::DashDotLine));"} << none << none;
  QTest::newRow("dynamic cursor shape as a cursor")
      << Property("cursor", "<cursorShape>PointingHandCursor</cursorShape>", " stdset=\"0\"") << "w" << "QWidget"
      << -1 << QStringList{"\tw->setProperty(\"cursor\",QVariant(QCursor(Qt::PointingHandCursor)));"} << none
      << none;
  QTest::newRow("dynamic set stays an int")
      << Property("align", "<set>Qt::AlignLeft|Qt::AlignTop</set>", " stdset=\"0\"") << "w" << "QWidget" << -1
      << QStringList{"\tw->setProperty(\"align\",QVariant(Qt::AlignLeft|Qt::AlignTop));"} << none << none;
  QTest::newRow("dynamic text before an enum")
      << Property("mode", "<enum>Qt::DashLine</enum>" + text_ok, " stdset=\"0\"") << "w" << "QWidget" << -1
      << QStringList{"\tw->setProperty(\"mode\",QVariant(" + tr_ok + "));"} << none << none;
  QTest::newRow("dynamic special name") << Property("geometry", rect, " stdset=\"0\"") << "w" << "QWidget" << -1
                                        << QStringList{"\tw->setProperty(\"geometry\",QVariant(QRect(10,20,300,200)));"}
                                        << none << none;
  QTest::newRow("dynamic name escaped") << Property("a&quot;b", "<bool>true</bool>", " stdset=\"0\"") << "w" << "QWidget"
                                        << -1 << QStringList{"\tw->setProperty(\"a\\\"b\",QVariant(true));"} << none
                                        << none;
  QTest::newRow("dynamic text setter to connections") << Property("text", text_ok, " stdset=\"0\"") << "w"
                                                      << "QWidget" << -1 << none
                                                      << QStringList{"\tw->setProperty(\"text\",QVariant(" + tr_ok + "));"}
                                                      << none;
  QTest::newRow("dynamic not handled") << Property("list", "<stringlist/>", " stdset=\"0\"") << "w" << "QWidget" << -1
                                       << none << none << QStringList{"Property 'list' not handled"};
  QTest::newRow("stdset 1 is not dynamic") << Property("geometry", rect, " stdset=\"1\"") << "this" << "QWidget"
                                           << -1 << QStringList{"\tthis->resize(300,200);"} << none << none;
}

void TTestTranslatorProperties::Statements()
{
  QFETCH(QString, property);
  QFETCH(QString, target);
  QFETCH(QString, class_name);
  QFETCH(int, column);
  QFETCH(QStringList, construction);
  QFETCH(QStringList, connection);
  QFETCH(QStringList, warnings);
  const TOutcome outcome = Add(property, target, class_name, column);
  QCOMPARE(outcome.error, QString("ok"));
  QCOMPARE(outcome.construction, construction);
  QCOMPARE(outcome.connection, connection);
  QCOMPARE(outcome.warnings, warnings);
  QCOMPARE(outcome.setup, QStringList());
}

// Properties that build a value object: its declaration, its setup lines,
// the set-call and the classes the source file includes for it.
void TTestTranslatorProperties::Auxiliary_Objects_data()
{
  QTest::addColumn<QString>("property");
  QTest::addColumn<int>("column");
  QTest::addColumn<QStringList>("locals");
  QTest::addColumn<QStringList>("setup");
  QTest::addColumn<QStringList>("construction");
  QTest::addColumn<QStringList>("classes");

  QTest::newRow("icon") << Property("icon", "<iconset><normalon>:/b.png</normalon><normaloff>:/a.png</normaloff></iconset>")
                        << -1 << QStringList{"QIcon icon"}
                        << QStringList{"\ticon.addFile(QStringLiteral(\":/a.png\"),QSize(),QIcon::Normal,QIcon::Off);",
                                       "\ticon.addFile(QStringLiteral(\":/b.png\"),QSize(),QIcon::Normal,QIcon::On);"}
                        << QStringList{"\tw->setIcon(icon);"} << QStringList{"QIcon"};
  QTest::newRow("icon without iconset, column") << Property("icon", "<string>x</string>") << 0
                                                << QStringList{"QIcon icon"} << QStringList()
                                                << QStringList{"\tw->setIcon(0,icon);"} << QStringList{"QIcon"};
  QTest::newRow("font") << Property("font", "<font><family>Arial \"Narrow\"</family><pointsize>12</pointsize>"
                                            "<bold>true</bold><strikeout>false</strikeout>"
                                            "<stylestrategy>PreferAntialias</stylestrategy></font>")
                        << -1 << QStringList{"QFont font"}
                        << QStringList{"\tfont.setFamily(QStringLiteral(\"Arial \\\"Narrow\\\"\"));", "\tfont.setPointSize(12);",
                                       "\tfont.setBold(true);", "\tfont.setStrikeOut(false);",
                                       "\tfont.setStyleStrategy(QFont::PreferAntialias);"}
                        << QStringList{"\tw->setFont(font);"} << QStringList{"QFont"};
  QTest::newRow("font of newer versions") << Property("font", "<font><weight>75</weight><fontweight>DemiBold</fontweight>"
                                                              "<hintingpreference>PreferNoHinting</hintingpreference>"
                                                              "<antialiasing>false</antialiasing><kerning>true</kerning>"
                                                              "<italic></italic></font>")
                                          << 1 << QStringList{"QFont font"}
                                          << QStringList{"\tfont.setWeight(75);", "\tfont.setWeight(QFont::DemiBold);",
                                                         "\tfont.setHintingPreference(QFont::PreferNoHinting);",
                                                         "\tfont.setStyleStrategy(QFont::NoAntialias);",
                                                         "\tfont.setKerning(true);"}
                                          << QStringList{"\tw->setFont(1,font);"} << QStringList{"QFont"};
  QTest::newRow("antialiasing on is the default strategy")
      << Property("font", "<font><antialiasing>true</antialiasing></font>") << -1 << QStringList{"QFont font"}
      << QStringList{"\tfont.setStyleStrategy(QFont::PreferDefault);"} << QStringList{"\tw->setFont(font);"}
      << QStringList{"QFont"};
  QTest::newRow("style strategy wins over antialiasing after it")
      << Property("font", "<font><stylestrategy>PreferQuality</stylestrategy><antialiasing>true</antialiasing></font>")
      << -1 << QStringList{"QFont font"} << QStringList{"\tfont.setStyleStrategy(QFont::PreferQuality);"}
      << QStringList{"\tw->setFont(font);"} << QStringList{"QFont"};
  QTest::newRow("style strategy wins over antialiasing before it")
      << Property("font", "<font><antialiasing>false</antialiasing><stylestrategy>PreferQuality</stylestrategy></font>")
      << -1 << QStringList{"QFont font"} << QStringList{"\tfont.setStyleStrategy(QFont::PreferQuality);"}
      << QStringList{"\tw->setFont(font);"} << QStringList{"QFont"};
  QTest::newRow("font without font element") << Property("font", "") << -1 << QStringList{"QFont font"}
                                             << QStringList() << QStringList{"\tw->setFont(font);"}
                                             << QStringList{"QFont"};
  QTest::newRow("background") << Property("background", red_brush) << -1 << QStringList{"QBrush brush"}
                              << QStringList{"\tbrush.setStyle(Qt::SolidPattern);",
                                             "\tbrush.setColor(QColor(255,0,0,255));"}
                              << QStringList{"\tw->setBackground(brush);"} << QStringList{"QBrush", "QColor"};
  QTest::newRow("gradient foreground, column")
      << Property("foreground", "<brush brushstyle=\"LinearGradientPattern\"><gradient type=\"LinearGradient\"/></brush>")
      << 2 << QStringList{"QBrush brush"} << QStringList{"\tbrush.setStyle(Qt::LinearGradientPattern);"}
      << QStringList{"\tw->setForeground(2,brush);"} << QStringList{"QBrush", "QColor"};
  QTest::newRow("size policy")
      << Property("sizePolicy", "<sizepolicy hsizetype=\"Preferred\" vsizetype=\"Fixed\"><horstretch>1</horstretch>"
                                "<verstretch>0</verstretch></sizepolicy>")
      << -1 << QStringList{"QSizePolicy size_policy(QSizePolicy::Preferred,QSizePolicy::Fixed)"}
      << QStringList{"\tsize_policy.setHorizontalStretch(1);", "\tsize_policy.setVerticalStretch(0);"}
      << QStringList{"\tw->setSizePolicy(size_policy);"} << QStringList{"QSizePolicy"};
  QTest::newRow("size policy of old versions")
      << Property("sizePolicy", "<sizepolicy><hsizetype>7</hsizetype><vsizetype>13</vsizetype>"
                                "<horstretch>0</horstretch><verstretch>2</verstretch></sizepolicy>")
      << -1 << QStringList{"QSizePolicy size_policy(QSizePolicy::Expanding,QSizePolicy::Ignored)"}
      << QStringList{"\tsize_policy.setHorizontalStretch(0);", "\tsize_policy.setVerticalStretch(2);"}
      << QStringList{"\tw->setSizePolicy(size_policy);"} << QStringList{"QSizePolicy"};
  QTest::newRow("palette")
      << Property("palette", "<palette><active><colorrole role=\"WindowText\">" + red_brush +
                                 "</colorrole><colorrole role=\"Base\"><brush brushstyle=\"SolidPattern\"><color "
                                 "alpha=\"10\"><red>1</red><green>2</green><blue>3</blue></color></brush></colorrole>"
                                 "</active><inactive/><disabled><colorrole role=\"Text\"><brush "
                                 "brushstyle=\"LinearGradientPattern\"><gradient/></brush></colorrole></disabled></palette>")
      << -1
      << QStringList{"QPalette palette", "QBrush brush(QColor(255,0,0,255))", "QBrush brush_2(QColor(1,2,3,10))"}
      << QStringList()
      << QStringList{"", "\tpalette.setBrush(QPalette::Active,QPalette::WindowText,brush);",
                     "\tpalette.setBrush(QPalette::Active,QPalette::Base,brush_2);", "", "", "",
                     "\tw->setPalette(palette);"}
      << QStringList{"QBrush", "QColor", "QPalette"};
}

void TTestTranslatorProperties::Auxiliary_Objects()
{
  QFETCH(QString, property);
  QFETCH(int, column);
  QFETCH(QStringList, locals);
  QFETCH(QStringList, setup);
  QFETCH(QStringList, construction);
  QFETCH(QStringList, classes);
  const TOutcome outcome = Add(property, "w", "QWidget", column);
  QCOMPARE(outcome.error, QString("ok"));
  QCOMPARE(outcome.locals, locals);
  QCOMPARE(outcome.setup, setup);
  QCOMPARE(outcome.construction, construction);
  QCOMPARE(outcome.classes, classes);
  QCOMPARE(outcome.warnings, QStringList());
}

// Margin properties of layouts wait for the layout's setContentsMargins.
void TTestTranslatorProperties::Margins_data()
{
  QTest::addColumn<QString>("property");
  QTest::addColumn<QString>("class_name");
  QTest::addColumn<QString>("margins");
  QTest::addColumn<QStringList>("construction");
  QTest::addColumn<QStringList>("warnings");

  QTest::newRow("grid left") << Property("leftMargin", "<number>9</number>") << "QGridLayout" << "9,-1,-1,-1"
                             << QStringList() << QStringList();
  QTest::newRow("vbox top") << Property("topMargin", "<number>0</number>") << "QVBoxLayout" << "-1,0,-1,-1"
                            << QStringList() << QStringList();
  QTest::newRow("hbox right") << Property("rightMargin", "<number>3</number>") << "QHBoxLayout" << "-1,-1,3,-1"
                              << QStringList() << QStringList();
  QTest::newRow("form bottom") << Property("bottomMargin", "<number>5</number>") << "QFormLayout" << "-1,-1,-1,5"
                               << QStringList() << QStringList();
  QTest::newRow("widget left: no such setter")
      << Property("leftMargin", "<number>9</number>") << "QLabel" << "-1,-1,-1,-1" << QStringList()
      << QStringList{"Property 'leftMargin' not handled"};
  QTest::newRow("layout spacing") << Property("spacing", "<number>6</number>") << "QGridLayout" << "-1,-1,-1,-1"
                                  << QStringList{"\tw->setSpacing(6);"}
                                  << QStringList();
  QTest::newRow("margin not an int")
      << Property("leftMargin", "<double>2.5</double>") << "QGridLayout" << "-1,-1,-1,-1" << QStringList()
      << QStringList{"Property 'leftMargin' not handled"};
}

void TTestTranslatorProperties::Margins()
{
  QFETCH(QString, property);
  QFETCH(QString, class_name);
  QFETCH(QString, margins);
  QFETCH(QStringList, construction);
  QFETCH(QStringList, warnings);
  const TOutcome outcome = Add(property, "w", class_name);
  QCOMPARE(outcome.margins, margins);
  QCOMPARE(outcome.construction, construction);
  QCOMPARE(outcome.warnings, warnings);
}

void TTestTranslatorProperties::Errors_data()
{
  QTest::addColumn<QString>("property");
  QTest::addColumn<QString>("error");

  QTest::newRow("no name") << "<property><bool>true</bool></property>"
                           << "Node attribute 'name' missing and not optional.";
  QTest::newRow("background without brush") << Property("background", "")
                                            << "Cannot read attribute from a NULL node";
  QTest::newRow("brush without style") << Property("foreground", "<brush/>")
                                       << "Node attribute 'brushstyle' missing and not optional.";
  QTest::newRow("size policy without element") << Property("sizePolicy", "")
                                               << "Cannot read attribute from a NULL node";
  QTest::newRow("size policy without type") << Property("sizePolicy", "<sizepolicy hsizetype=\"Fixed\"/>")
                                            << "Node attribute 'vsizetype' missing and not optional.";
  QTest::newRow("palette without element") << Property("palette", "") << "Cannot get child from a NULL node";
  QTest::newRow("palette without group") << Property("palette", "<palette><active/><disabled/></palette>")
                                         << "Cannot get child from a NULL node";
  QTest::newRow("colour role without role") << Property("palette", "<palette><active><colorrole/></active></palette>")
                                            << "Node attribute 'role' missing and not optional.";
  // As uic reads it: the parts left out are 0.
  QTest::newRow("incomplete rectangle") << Property("geometry", "<rect><x>1</x></rect>") << "ok";
  QTest::newRow("hostile setter name") << Property("x(0);system(&quot;a&quot;);//", text_ok)
                                       << "Invalid text 'x(0);system(\"a\");//' in node 'property'.";
  QTest::newRow("hostile brush style") << Property("background", "<brush brushstyle=\"NoBrush);f(\"/>")
                                       << "Invalid text 'NoBrush);f(' in node 'brush'.";
  QTest::newRow("hostile palette role")
      << Property("palette", "<palette><active><colorrole role=\"Base,x\"/></active></palette>")
      << "Invalid text 'Base,x' in node 'colorrole'.";
  QTest::newRow("hostile font value") << Property("font", "<font><pointsize>12);f(</pointsize></font>")
                                      << "Invalid text '12);f(' in node 'pointsize'.";
  QTest::newRow("hostile font tag") << Property("font", "<font><a-b>1</a-b></font>")
                                    << "Invalid text 'A-b' in node 'a-b'.";
  QTest::newRow("hostile style strategy") << Property("font", "<font><stylestrategy>A;B</stylestrategy></font>")
                                          << "Invalid text 'A;B' in node 'stylestrategy'.";
  QTest::newRow("hostile size type") << Property("sizePolicy", "<sizepolicy hsizetype=\"Fixed)\" vsizetype=\"Fixed\"/>")
                                     << "Invalid text 'Fixed)' in node 'sizepolicy'.";
  QTest::newRow("unknown old size type") << Property("sizePolicy", "<sizepolicy><hsizetype>2</hsizetype>"
                                                                   "<vsizetype>0</vsizetype></sizepolicy>")
                                         << "Invalid text '2' in node 'hsizetype'.";
  QTest::newRow("hostile stretch") << Property("sizePolicy", "<sizepolicy hsizetype=\"Fixed\" vsizetype=\"Fixed\">"
                                                             "<horstretch>1;</horstretch></sizepolicy>")
                                   << "Invalid text '1;' in node 'horstretch'.";
}

void TTestTranslatorProperties::Errors()
{
  QFETCH(QString, property);
  QFETCH(QString, error);
  QCOMPARE(Add(property).error, error);
}

// One form: auxiliary names grow within it (icon, icon_2 ...; palette
// brushes and background brushes share one sequence), each object's setup
// lines start after a blank line, and a size policy is declared after its
// setup lines.
void TTestTranslatorProperties::Names_Across_A_Form()
{
  const QString icon = Property("icon", "<iconset><normaloff>:/i.png</normaloff></iconset>");
  const QString palette =
      Property("palette", "<palette><active><colorrole role=\"Base\">" + red_brush + "</colorrole><colorrole "
                          "role=\"Text\">" + red_brush + "</colorrole></active><inactive/><disabled/></palette>");
  const QString policy = Property("sizePolicy", "<sizepolicy hsizetype=\"Fixed\" vsizetype=\"Minimum\">"
                                                "<horstretch>0</horstretch></sizepolicy>");
  const QString widgets =
      "<widget class=\"QPushButton\" name=\"a\">" + icon + "</widget><widget class=\"QPushButton\" name=\"b\">" +
      icon + policy + "</widget><widget class=\"QToolButton\" name=\"c\">" + icon + palette + policy +
      Property("background", red_brush) + "</widget>";
  TFormResult result;
  QVERIFY2(TFixture::Translate(result, TFixture::Form(widgets)), qPrintable(result.error_message));

  QStringList values;
  for (const QString &declaration : TFixture::Declarations(result))
    if (!declaration.contains('*'))
      values.append(declaration);
  QCOMPARE(values, (QStringList{"QBrush brush(QColor(255,0,0,255))", "QBrush brush_2(QColor(255,0,0,255))",
                                "QBrush brush_3", "QIcon icon", "QIcon icon_2", "QIcon icon_3", "QPalette palette",
                                "QSizePolicy size_policy(QSizePolicy::Fixed,QSizePolicy::Minimum)",
                                "QSizePolicy size_policy_2(QSizePolicy::Fixed,QSizePolicy::Minimum)"}));
  const QString normal = "(QStringLiteral(\":/i.png\"),QSize(),QIcon::Normal,QIcon::Off);";
  QCOMPARE(result.setup_statements.toList(),
           (QStringList{"\ticon.addFile" + normal, "", "\ticon_2.addFile" + normal, "",
                        "\tsize_policy.setHorizontalStretch(0);", "", "\ticon_3.addFile" + normal, "", "",
                        "\tsize_policy_2.setHorizontalStretch(0);", "", "\tbrush_3.setStyle(Qt::SolidPattern);",
                        "\tbrush_3.setColor(QColor(255,0,0,255));"}));
}

// A generated name never takes the name of one of the form's own objects,
// also when that object comes later in the form: the constructor would
// declare the name twice.
void TTestTranslatorProperties::Names_Clear_Of_Form_Objects_data()
{
  QTest::addColumn<QString>("children");
  QTest::addColumn<QStringList>("declarations");

  const QString icon = Property("icon", "<iconset><normaloff>:/i.png</normaloff></iconset>");
  QTest::newRow("action icon, later label named icon")
      << "<action name=\"save\">" + icon + "</action><widget class=\"QLabel\" name=\"icon\"/>"
      << QStringList{"QAction *save", "QIcon icon_2", "QLabel *icon"};
  QTest::newRow("font, later widgets named font and font_2")
      << "<widget class=\"QLabel\" name=\"a\">" + Property("font", "<font><bold>true</bold></font>") +
             "</widget><widget class=\"QLabel\" name=\"font\"/><widget class=\"QLabel\" name=\"font_2\"/>"
      << QStringList{"QFont font_3", "QLabel *a", "QLabel *font", "QLabel *font_2"};
  QTest::newRow("nested item, later widget")
      << "<widget class=\"QTreeWidget\" name=\"tree\"><item>" + Property("text", text_ok) +
             "</item></widget><widget class=\"QLabel\" name=\"tree_item\"/>"
      << QStringList{"QLabel *tree_item", "QTreeWidget *tree", "QTreeWidgetItem *tree_item_2"};
  QTest::newRow("nameless layout, later layout named by its object name")
      << "<layout class=\"QVBoxLayout\"><item><widget class=\"QWidget\" name=\"inner\"><layout "
         "class=\"QVBoxLayout\">" + Property("objectName", "<string>vboxLayout</string>") +
             "</layout></widget></item></layout>"
      << QStringList{"QVBoxLayout *vboxLayout", "QVBoxLayout *vboxLayout_2", "QWidget *inner"};
}

void TTestTranslatorProperties::Names_Clear_Of_Form_Objects()
{
  QFETCH(QString, children);
  QFETCH(QStringList, declarations);
  TFormResult result;
  QVERIFY2(TFixture::Translate(result, TFixture::Form(children)), qPrintable(result.error_message));
  QCOMPARE(TFixture::Declarations(result), declarations);
}

QTEST_GUILESS_MAIN(TTestTranslatorProperties)
#include "test_translator_properties.moc"
