// Tests of the complete output mode of the translator: the value kinds it
// adds (and that the default output still leaves out), translator comments
// and disambiguation, the spellings that build on Qt 5.15 and Qt 6 (layout
// margins, font weights, removed enum values), and the form elements that
// only this mode writes (icons of pages and combo items, tool bar breaks,
// gradient and texture brushes).

#include "translator_fixture.h"

namespace {

QString Read_Value(const QString &children, bool complete)
{
  TFormResult result;
  result.form_name = "MainDialog";
  TFormTranslator translator(result, Test_Run::Options(complete));
  QString text;
  const QString outcome = TFixture::Outcome([&] {
    const TPropertyValue value =
        translator.Read_Property_Value(TFixture::Load(translator, "<property name=\"p\">" + children + "</property>"));
    text = value.Is_Text()                         ? value.code
           : value.kind == TValueKind::None    ? QString("none")
           : value.kind == TValueKind::Dropped ? QString("dropped")
                                               : QString("other");
  });
  return outcome == "ok" ? text : outcome;
}

// Every statement of a translated form, setup, construction and connection
// lists in that order, and the warnings.
struct TTranslated
{
  QStringList statements;
  QStringList warnings;
  QString error;
};

TTranslated Translate(const QString &children, const QString &top_class, bool complete)
{
  TFormResult result;
  TTranslated translated;
  if (!TFixture::Translate(result, TFixture::Form(children, top_class), Test_Run::Options(complete)))
    translated.error = result.error_message;
  translated.statements = result.setup_statements + result.construction_statements + result.connection_statements;
  translated.warnings = result.warnings;
  return translated;
}

const QString icon_set = "<iconset><normaloff>:/a.png</normaloff></iconset>";
const QString icon_setup = "\ticon.addFile(QStringLiteral(\":/a.png\"),QSize(),QIcon::Normal,QIcon::Off);";

QString Stop(const char *position, int red)
{
  return QString("<gradientstop position=\"%1\"><color alpha=\"255\"><red>%2</red><green>0</green><blue>0</blue>"
                 "</color></gradientstop>")
      .arg(position)
      .arg(red);
}

const QString linear_gradient =
    "<brush brushstyle=\"LinearGradientPattern\"><gradient startx=\"0\" starty=\"0\" endx=\"1\" endy=\"0.5\" "
    "type=\"LinearGradient\" spread=\"PadSpread\" coordinatemode=\"ObjectBoundingMode\">" +
    Stop("0", 255) + Stop("1", 10) + "</gradient></brush>";

QString Palette(const QString &roles)
{
  return "<property name=\"palette\"><palette><active>" + roles + "</active><inactive/><disabled/></palette></property>";
}

} // namespace

class TTestTranslatorComplete : public QObject
{
  Q_OBJECT

private slots:
  void Values_data();
  void Values();
  void Statements_data();
  void Statements();
  void Refused_Values_data();
  void Refused_Values();
  void One_Icon_Per_Icon_Set();
  void Slots_By_Name_data();
  void Slots_By_Name();
};

// Each value in the complete output, and what the default output gives.
void TTestTranslatorComplete::Values_data()
{
  QTest::addColumn<QString>("children");
  QTest::addColumn<QString>("complete");
  QTest::addColumn<QString>("default_value");

  const QString tr_a = "QApplication::translate(\"TMainDialog\",\"a\",nullptr)";
  QTest::newRow("date") << "<date><year>2020</year><month>3</month><day>4</day></date>" << "QDate(2020,3,4)"
                        << "none";
  QTest::newRow("string list") << "<stringlist><string>a</string><string>b\"</string></stringlist>"
                               << "QStringList() << " + tr_a +
                                      " << QApplication::translate(\"TMainDialog\",\"b\\\"\",nullptr)"
                               << "none";
  QTest::newRow("string list untranslated") << "<stringlist notr=\"true\"><string>a</string></stringlist>"
                                            << "QStringList() << QStringLiteral(\"a\")" << "none";
  QTest::newRow("empty string list") << "<stringlist/>" << "QStringList()" << "none";
  QTest::newRow("url") << "<url><string>http://x.org/\"</string></url>"
                       << "QUrl(QStringLiteral(\"http://x.org/\\\"\"))" << "none";
  QTest::newRow("char") << "<char><unicode>65</unicode></char>" << "QChar(65)" << "none";
  QTest::newRow("point") << "<point><x>1</x><y>-2</y></point>" << "QPoint(1,-2)" << "none";
  QTest::newRow("pointf") << "<pointf><x>1.5</x><y>2</y></pointf>" << "QPointF(1.5,2)" << "none";
  QTest::newRow("rectf") << "<rectf><x>1</x><y>2</y><width>3.25</width><height>4</height></rectf>"
                         << "QRectF(1,2,3.25,4)" << "none";
  QTest::newRow("sizef") << "<sizef><width>3.5</width><height>nan</height></sizef>" << "QSizeF(3.5,0)" << "none";
  QTest::newRow("pixmap") << "<pixmap resource=\"r.qrc\">:/a.png</pixmap>" << "QPixmap(QStringLiteral(\":/a.png\"))"
                          << "none";
  QTest::newRow("empty pixmap") << "<pixmap/>" << "QPixmap()" << "none";
  QTest::newRow("colour") << "<color><red>1</red><green>2</green><blue>3</blue></color>" << "QColor(1,2,3,255)"
                          << "none";
  QTest::newRow("unsigned") << "<UInt>7</UInt>" << "7u" << "none";
  QTest::newRow("long long") << "<longlong>-7</longlong>" << "qlonglong(-7)" << "none";
  QTest::newRow("known kinds first") << "<date><year>1</year><month>1</month><day>1</day></date><number>3</number>"
                                     << "other" << "other";
  QTest::newRow("disambiguation") << "<string comment=\"menu\">a</string>"
                                  << "QApplication::translate(\"TMainDialog\",\"a\",\"menu\")"
                                  << "QApplication::translate(\"TMainDialog\",\"a\",0)";
  QTest::newRow("translator comment") << "<string extracomment=\"a */ b\nc\">a</string>"
                                      << "/*: a * / b c */" + tr_a
                                      << "QApplication::translate(\"TMainDialog\",\"a\",0)";
  QTest::newRow("untranslated keeps no comment") << "<string notr=\"true\" comment=\"x\">a</string>"
                                                 << "QStringLiteral(\"a\")" << "QStringLiteral(\"a\")";
  QTest::newRow("removed enum replaced") << "<enum>QComboBox::AdjustToMinimumContentsLength</enum>"
                                         << "QComboBox::AdjustToMinimumContentsLengthWithIcon"
                                         << "QComboBox::AdjustToMinimumContentsLength";
  QTest::newRow("removed set part dropped")
      << "<set>QPainter::Antialiasing|QPainter::HighQualityAntialiasing</set>" << "QPainter::Antialiasing"
      << "QPainter::Antialiasing|QPainter::HighQualityAntialiasing";
  QTest::newRow("set with nothing left") << "<set>QPainter::HighQualityAntialiasing</set>" << "dropped"
                                         << "QPainter::HighQualityAntialiasing";
}

void TTestTranslatorComplete::Values()
{
  QFETCH(QString, children);
  QFETCH(QString, complete);
  QFETCH(QString, default_value);
  QCOMPARE(Read_Value(children, true), complete);
  QCOMPARE(Read_Value(children, false), default_value);
}

// Forms of one element each: the statements the complete output writes for
// it (each must be present, in this order) and its warnings.
void TTestTranslatorComplete::Statements_data()
{
  QTest::addColumn<QString>("children");
  QTest::addColumn<QString>("top_class");
  QTest::addColumn<QStringList>("statements");
  QTest::addColumn<QStringList>("warnings");

  const QStringList none;
  QTest::newRow("layout margin") << "<layout class=\"QVBoxLayout\" name=\"box\"><property name=\"margin\">"
                                    "<number>3</number></property></layout>"
                                 << "QWidget" << QStringList{"\tbox->setContentsMargins(3,3,3,3);"} << none;
  QTest::newRow("side margin wins") << "<layout class=\"QGridLayout\" name=\"grid\"><property name=\"leftMargin\">"
                                       "<number>5</number></property><property name=\"margin\"><number>3</number>"
                                       "</property></layout>"
                                    << "QWidget" << QStringList{"\tgrid->setContentsMargins(5,3,3,3);"} << none;
  QTest::newRow("side margin of a widget")
      << "<widget class=\"QLabel\" name=\"label\"><property name=\"topMargin\"><number>3</number></property></widget>"
      << "QWidget"
      << QStringList{"\tlabel->setContentsMargins(label->contentsMargins().left(),3,label->contentsMargins().right(),"
                     "label->contentsMargins().bottom());"}
      << none;
  QTest::newRow("label margin stays") << "<widget class=\"QLabel\" name=\"label\"><property name=\"margin\">"
                                         "<number>2</number></property></widget>"
                                      << "QWidget" << QStringList{"\tlabel->setMargin(2);"} << none;
  const QString font = "<widget class=\"QLabel\" name=\"label\"><property name=\"font\"><font>%1</font></property>"
                       "</widget>";
  QTest::newRow("weight said by bold") << font.arg("<weight>75</weight><bold>true</bold>") << "QWidget"
                                       << QStringList{"\tfont.setBold(true);", "\tlabel->setFont(font);"} << none;
  QTest::newRow("weight after bold") << font.arg("<weight>63</weight><bold>true</bold>") << "QWidget"
                                     << QStringList{"\tfont.setBold(true);", "\tfont.setWeight(QFont::DemiBold);"}
                                     << none;
  QTest::newRow("weight alone") << font.arg("<weight>30</weight>") << "QWidget"
                                << QStringList{"\tfont.setWeight(QFont::Light);"} << none;
  QTest::newRow("removed style strategy") << font.arg("<stylestrategy>ForceIntegerMetrics</stylestrategy>")
                                          << "QWidget" << QStringList{"\tlabel->setFont(font);"}
                                          << QStringList{"Enum value 'QFont::ForceIntegerMetrics' removed in Qt 6, dropped"};
  QTest::newRow("window icon") << "<property name=\"windowIcon\">" + icon_set + "</property>" << "QWidget"
                               << QStringList{icon_setup, "\tthis->setWindowIcon(icon);"} << none;
  QTest::newRow("dynamic icon") << "<property name=\"badge\" stdset=\"0\">" + icon_set + "</property>" << "QWidget"
                                << QStringList{icon_setup, "\tthis->setProperty(\"badge\",QVariant(icon));"} << none;
  QTest::newRow("tab icon")
      << "<widget class=\"QTabWidget\" name=\"tabs\"><widget class=\"QWidget\" name=\"tab\"><attribute name=\"icon\">" +
             icon_set + "</attribute><attribute name=\"title\"><string notr=\"true\">T</string></attribute>"
                        "</widget></widget>"
      << "QWidget" << QStringList{icon_setup, "\ttabs->addTab(tab,icon,QStringLiteral(\"T\"));"} << none;
  QTest::newRow("tool box icon")
      << "<widget class=\"QToolBox\" name=\"box\"><widget class=\"QWidget\" name=\"page\"><attribute name=\"icon\">" +
             icon_set + "</attribute></widget></widget>"
      << "QWidget" << QStringList{icon_setup, "\tbox->addItem(page,icon,QString());"} << none;
  QTest::newRow("combo items")
      << "<widget class=\"QComboBox\" name=\"combo\"><item><property name=\"icon\">" + icon_set +
             "</property><property name=\"text\"><string notr=\"true\">A</string></property></item><item/></widget>"
      << "QWidget"
      << QStringList{icon_setup, "\tcombo->addItem(icon,QStringLiteral(\"A\"));", "\tcombo->addItem(QString());"}
      << none;
  QTest::newRow("tool bar break")
      << "<widget class=\"QToolBar\" name=\"bar\"><attribute name=\"toolBarArea\"><enum>TopToolBarArea</enum>"
         "</attribute><attribute name=\"toolBarBreak\"><bool>true</bool></attribute></widget>"
      << "QMainWindow" << QStringList{"\tthis->addToolBar(Qt::TopToolBarArea,bar);", "\tthis->insertToolBarBreak(bar);"}
      << none;
  QTest::newRow("dock features replaced")
      << "<widget class=\"QDockWidget\" name=\"dock\"><property name=\"features\">"
         "<set>QDockWidget::AllDockWidgetFeatures</set></property></widget>"
      << "QMainWindow"
      << QStringList{"\tdock->setFeatures(QDockWidget::DockWidgetClosable|QDockWidget::DockWidgetMovable|"
                     "QDockWidget::DockWidgetFloatable);"}
      << QStringList{"Enum value 'QDockWidget::AllDockWidgetFeatures' removed in Qt 6, written as "
                     "'QDockWidget::DockWidgetClosable|QDockWidget::DockWidgetMovable|QDockWidget::DockWidgetFloatable'"};
  QTest::newRow("render hints with nothing left")
      << "<widget class=\"QGraphicsView\" name=\"view\"><property name=\"renderHints\">"
         "<set>QPainter::HighQualityAntialiasing</set></property></widget>"
      << "QWidget" << QStringList{"\tview->setObjectName(QStringLiteral(\"view\"));"}
      << QStringList{"Enum value 'QPainter::HighQualityAntialiasing' removed in Qt 6, dropped"};
  QTest::newRow("stacking order")
      << "<widget class=\"QWidget\" name=\"panel\"><widget class=\"QLabel\" name=\"a\"/><widget class=\"QLabel\" "
         "name=\"b\"/><zorder>b</zorder><zorder>nothing</zorder><zorder>a</zorder></widget><zorder>panel</zorder>"
      << "QWidget" << QStringList{"\tb->raise();", "\ta->raise();", "\tpanel->raise();"} << none;
  QTest::newRow("combo box property removed in Qt 6")
      << "<widget class=\"QComboBox\" name=\"combo\"><property name=\"autoCompletion\"><bool>false</bool></property>"
         "<property name=\"editable\"><bool>true</bool></property></widget>"
      << "QWidget" << QStringList{"\tcombo->setEditable(true);", "\tcombo->setCompleter(nullptr);"}
      << QStringList{"Property 'autoCompletion' removed in Qt 6, written through the completer"};
  QTest::newRow("combo box completion case")
      << "<widget class=\"QComboBox\" name=\"combo\"><property name=\"autoCompletionCaseSensitivity\">"
         "<enum>Qt::CaseSensitive</enum></property></widget>"
      << "QWidget" << QStringList{"\tif (combo->completer()) combo->completer()->setCaseSensitivity(Qt::CaseSensitive);"}
      << QStringList{"Property 'autoCompletionCaseSensitivity' removed in Qt 6, written through the completer"};
  QTest::newRow("undeclared button group")
      << "<widget class=\"QRadioButton\" name=\"one\"><attribute name=\"buttonGroup\"><string notr=\"true\">other"
         "</string></attribute></widget>"
      << "QWidget"
      << QStringList{"\tother = new QButtonGroup(this);", "\tother->setObjectName(QStringLiteral(\"other\"));",
                     "\tother->addButton(one);"}
      << none;
  QTest::newRow("byte array property")
      << "<widget class=\"QLineEdit\" name=\"edit\"><property name=\"key\" stdset=\"0\"><cstring>a\"b</cstring>"
         "</property></widget>"
      << "QWidget" << QStringList{"\tedit->setProperty(\"key\",QVariant(QByteArray(\"a\\\"b\")));"} << none;
  QTest::newRow("menu bar separator")
      << "<widget class=\"QMenuBar\" name=\"bar\"><addaction name=\"separator\"/></widget>" << "QMainWindow"
      << QStringList{"\tbar->addSeparator();"} << none;
  QTest::newRow("palette gradient")
      << Palette("<colorrole role=\"Window\">" + linear_gradient + "</colorrole>") << "QWidget"
      << QStringList{"\tgradient.setSpread(QGradient::PadSpread);",
                     "\tgradient.setCoordinateMode(QGradient::ObjectBoundingMode);",
                     "\tgradient.setColorAt(0,QColor(255,0,0,255));", "\tgradient.setColorAt(1,QColor(10,0,0,255));",
                     "\tbrush = QBrush(gradient);", "\tpalette.setBrush(QPalette::Active,QPalette::Window,brush);",
                     "\tthis->setPalette(palette);"}
      << none;
  QTest::newRow("palette texture and pattern")
      << Palette("<colorrole role=\"Base\"><brush brushstyle=\"TexturePattern\"><texture><pixmap>:/t.png</pixmap>"
                 "</texture></brush></colorrole><colorrole role=\"Background\"><brush brushstyle=\"Dense4Pattern\">"
                 "<color alpha=\"255\"><red>1</red><green>2</green><blue>3</blue></color></brush></colorrole>")
      << "QWidget"
      << QStringList{"\tbrush = QBrush(QPixmap(QStringLiteral(\":/t.png\")));", "\tbrush_2.setStyle(Qt::Dense4Pattern);",
                     "\tpalette.setBrush(QPalette::Active,QPalette::Base,brush);",
                     "\tpalette.setBrush(QPalette::Active,QPalette::Window,brush_2);"}
      << QStringList{"Enum value 'QPalette::Background' removed in Qt 6, written as 'QPalette::Window'"};
  QTest::newRow("item gradient")
      << "<widget class=\"QListWidget\" name=\"list\"><item><property name=\"background\">" + linear_gradient +
             "</property></item></widget>"
      << "QWidget"
      << QStringList{"\tgradient.setColorAt(1,QColor(10,0,0,255));", "\tbrush = QBrush(gradient);",
                     "\tlist_item->setBackground(brush);"}
      << none;
}

void TTestTranslatorComplete::Statements()
{
  QFETCH(QString, children);
  QFETCH(QString, top_class);
  QFETCH(QStringList, statements);
  QFETCH(QStringList, warnings);
  const TTranslated translated = Translate(children, top_class, true);
  QCOMPARE(translated.error, QString());
  int from = 0;
  for (const QString &statement : statements) {
    const int at = translated.statements.indexOf(statement, from);
    if (at < 0)
      qInfo("%s", qPrintable(translated.statements.join('\n')));
    QVERIFY2(at >= 0, qPrintable("missing or out of order: " + statement));
    from = at + 1;
  }
  QCOMPARE(translated.warnings, warnings);
}

// Texts that would be pasted into the code outside a literal are checked.
void TTestTranslatorComplete::Refused_Values_data()
{
  QTest::addColumn<QString>("children");
  QTest::addColumn<QString>("text");

  QTest::newRow("char") << "<char><unicode>65);x(</unicode></char>" << "65);x(";
  QTest::newRow("date") << "<date><year>1+1</year><month>1</month><day>1</day></date>" << "1+1";
  QTest::newRow("colour alpha") << "<color alpha=\"2,3\"><red>1</red><green>2</green><blue>3</blue></color>" << "2,3";
  QTest::newRow("unsigned") << "<UInt>u</UInt>" << "u";
}

void TTestTranslatorComplete::Refused_Values()
{
  QFETCH(QString, children);
  QFETCH(QString, text);
  QVERIFY2(Read_Value(children, true).startsWith("Invalid text '" + text + "'"),
           qPrintable(Read_Value(children, true)));
}

// One icon set used three times (window icon, a button, an action) is
// loaded once in the complete output; another set gets its own icon. The
// default output keeps one icon per use.
void TTestTranslatorComplete::One_Icon_Per_Icon_Set()
{
  const QString edit = "<iconset><normaloff>:/data/icons/edit.svg</normaloff>:/data/icons/edit.svg</iconset>";
  const QString other = "<iconset><normaloff>:/other.svg</normaloff></iconset>";
  const QString children =
      "<property name=\"windowIcon\">" + edit + "</property>"
      "<action name=\"editAction\"><property name=\"icon\">" + edit + "</property></action>"
      "<widget class=\"QPushButton\" name=\"editButton\"><property name=\"icon\">" + edit + "</property></widget>"
      "<widget class=\"QToolButton\" name=\"otherButton\"><property name=\"icon\">" + other + "</property></widget>";
  TFormResult result;
  QVERIFY2(TFixture::Translate(result, TFixture::Form(children, "QMainWindow"), Test_Run::Options(true)),
           qPrintable(result.error_message));
  QCOMPARE(TFixture::Declarations(result).filter(QRegularExpression("^QIcon ")),
           (QStringList{"QIcon icon", "QIcon icon_2"}));
  QCOMPARE(result.setup_statements.toList().filter("addFile").size(), 2);
  const QStringList construction = result.construction_statements.toList();
  for (const char *statement : {"\tthis->setWindowIcon(icon);", "\teditAction->setIcon(icon);",
                                 "\teditButton->setIcon(icon);", "\totherButton->setIcon(icon_2);"})
    QVERIFY2(construction.contains(QString(statement)), statement);

  TFormResult house;
  QVERIFY(TFixture::Translate(house, TFixture::Form(children, "QMainWindow")));
  QCOMPARE(house.setup_statements.toList().filter("edit.svg").size(), 2);
}

// Slots named on_<object>_<signal>: the complete output connects them by
// name at the end of the constructor, whatever the form declares; the
// default output says once that it does not.
void TTestTranslatorComplete::Slots_By_Name_data()
{
  QTest::addColumn<QString>("declared");
  QTest::addColumn<QString>("warning");

  const QString tail = " not connected automatically: connect %1 in the class, or write the class with --complete, "
                       "which connects slots named on_<object>_<signal>";
  QTest::newRow("none") << "<slot>Find_Next(int)</slot>" << QString();
  QTest::newRow("one") << "<slot>on_button_clicked()</slot>"
                       << "Slot 'on_button_clicked()' is" + tail.arg("it");
  QTest::newRow("object with underscores") << "<slot>on_d_replace_button_toggled(bool)</slot><slot>on_button_pressed()</slot>"
                                           << "Slots 'on_d_replace_button_toggled(bool)', 'on_button_pressed()' are" +
                                                  tail.arg("them");
  QTest::newRow("the form itself") << "<slot>on_MainDialog_customContextMenuRequested(QPoint)</slot>"
                                   << "Slot 'on_MainDialog_customContextMenuRequested(QPoint)' is" + tail.arg("it");
  QTest::newRow("no such object") << "<slot>on_nothing_clicked()</slot><slot>on_button_()</slot>" << QString();
}

void TTestTranslatorComplete::Slots_By_Name()
{
  QFETCH(QString, declared);
  QFETCH(QString, warning);
  const QString children = "<widget class=\"QPushButton\" name=\"button\"/>"
                           "<widget class=\"QPushButton\" name=\"d_replace_button\"/>";
  TFormResult result;
  QVERIFY(TFixture::Translate(result, TFixture::Form(children, "QWidget", "4.0", "<slots>" + declared + "</slots>")));
  QCOMPARE(result.warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
  QVERIFY(!result.connection_statements.toList().join('\n').contains("connectSlotsByName"));

  TFormResult complete;
  QVERIFY(TFixture::Translate(complete, TFixture::Form(children, "QWidget", "4.0", "<slots>" + declared + "</slots>"),
                              Test_Run::Options(true)));
  QCOMPARE(complete.warnings, QStringList());
  QCOMPARE(complete.connection_statements.toList().last(), QString("\tQMetaObject::connectSlotsByName(this);"));
}

QTEST_MAIN(TTestTranslatorComplete)
#include "test_translator_complete.moc"
