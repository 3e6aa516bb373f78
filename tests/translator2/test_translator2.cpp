// The widget tree, layouts, item widgets, tab order, connections and declared
// signals and slots, each checked through Translate_Form on small forms.

#include "ui/tformresult.h"
#include "ttestrun.h"
#include "ui/tformtranslator.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using TLines = QStringList;

// A text as the default settings render it for a form named Form.
QString Tr(const QString &text)
{
  return QString("QApplication::translate(\"TForm\",\"%1\",0)").arg(text);
}

QString Named(const QString &name)
{
  return QString("%1->setObjectName(QStringLiteral(\"%1\"));").arg(name);
}

QString Form(const QString &top_class, const QString &body, const QString &root_extra = QString())
{
  return QString("<ui version=\"4.0\"><widget class=\"%1\" name=\"Form\">%2</widget>%3</ui>")
      .arg(top_class, body, root_extra);
}

// Statement lines without the one tab every statement starts with, so that
// the expected lines stay readable; a line without it is marked.
TLines Untabbed(const QStringList &lines)
{
  TLines untabbed;
  for (const QString &line : lines) {
    if (line.isEmpty())
      untabbed.append(line);
    else if (line.startsWith('\t'))
      untabbed.append(line.mid(1));
    else
      untabbed.append("<no tab>" + line);
  }
  return untabbed;
}

QString Function_Text(const TFunctionSignature &function)
{
  return function.name + "(" + function.parameters.join('|') + ")";
}

TLines Declarations(const QVector<TObjectDeclaration> &list)
{
  TLines lines;
  for (const TObjectDeclaration &declaration : list)
    lines.append(QString("%1 %2%3%4")
                     .arg(declaration.type, declaration.pointer == 1 ? "*" : "", declaration.name,
                          declaration.suffix));
  return lines;
}

TLines To_Lines(const std::set<QString> &set)
{
  return TLines(set.begin(), set.end());
}

// A deep but admissible form: every step of the chain adds its element
// levels, up to just below the nesting limit of 1000.
QString Deep_Form(const QString &kind)
{
  const int levels = 997;  // ui and the top widget take two more
  QString open, close;
  auto chain = [&](int steps, const QString &start, const QString &end) {
    for (int i = 0; i < steps; ++i) {
      open += start.contains("%1") ? start.arg(i) : start;
      close.prepend(end);
    }
  };
  if (kind == "pages") {
    chain(levels, "<widget class=\"QFrame\" name=\"w%1\">", "</widget>");
  } else if (kind == "menus") {
    chain(levels, "<widget class=\"QMenu\" name=\"m%1\">", "</widget>");
  } else if (kind == "layouts") {
    chain(1, "<layout class=\"QVBoxLayout\" name=\"l%1\">", "</layout>");
    chain((levels - 1) / 2, "<item><layout class=\"QHBoxLayout\" name=\"h%1\">", "</layout></item>");
  } else if (kind == "widgets in layouts") {
    chain(levels / 3, "<layout class=\"QVBoxLayout\" name=\"l%1\"><item><widget class=\"QWidget\" name=\"w%1\">",
          "</widget></item></layout>");
  } else if (kind == "tree items") {
    chain(1, "<widget class=\"QTreeWidget\" name=\"t%1\">", "</widget>");
    chain(levels - 1, "<item>", "</item>");
  }
  return Form("QWidget", open + close);
}

} // namespace

class TestTranslator2 : public QObject
{
  Q_OBJECT

private slots:
  void Widget_Tree_data();
  void Widget_Tree();
  void Layouts_data();
  void Layouts();
  void Item_Widgets_data();
  void Item_Widgets();
  void Groups_And_Buddies_data();
  void Groups_And_Buddies();
  void Declarations_And_Classes_data();
  void Declarations_And_Classes();
  void Fixture_Forms_data();
  void Fixture_Forms();
  void Custom_Widget_Records();
  void Tab_Order_And_Connections_data();
  void Tab_Order_And_Connections();
  void Signals_And_Slots_data();
  void Signals_And_Slots();
  void Hostile_Texts_data();
  void Hostile_Texts();
  void Object_Names_data();
  void Object_Names();
  void References_data();
  void References();
  void Deep_Nesting_data();
  void Deep_Nesting();
  void Dispatch_Class_data();
  void Dispatch_Class();

private:
  bool Translate(const QString &form_text);
  void Translate_File(const QString &path);
  void Add_Statement_Columns();
  void Check_Statements();

  QTemporaryDir folder;
  TFormResult result;
};

bool TestTranslator2::Translate(const QString &form_text)
{
  const QString path = folder.filePath("form.ui");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  file.write(form_text.toUtf8());
  file.close();
  Translate_File(path);
  return result.error_message.isEmpty();
}

void TestTranslator2::Translate_File(const QString &path)
{
  result.Reset_Result();
  result.error_message.clear();
  TFormTranslator translator(result, Test_Run::Options());
  translator.Translate_Form(path);
}

// Columns shared by the statement tables: the top widget's class, its
// children, extra elements of the root, and what is expected.
void TestTranslator2::Add_Statement_Columns()
{
  QTest::addColumn<QString>("top");
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("root");
  QTest::addColumn<TLines>("construction");
  QTest::addColumn<TLines>("connection");
  QTest::addColumn<TLines>("warnings");
}

void TestTranslator2::Check_Statements()
{
  QFETCH(QString, top);
  QFETCH(QString, body);
  QFETCH(QString, root);
  QFETCH(TLines, construction);
  QFETCH(TLines, connection);
  QFETCH(TLines, warnings);
  QVERIFY2(Translate(Form(top, body, root)), qPrintable(result.error_message));
  construction.prepend("this->setObjectName(QStringLiteral(\"Form\"));");
  QCOMPARE(Untabbed(result.construction_statements), construction);
  QCOMPARE(Untabbed(result.connection_statements), connection);
  QCOMPARE(result.warnings, warnings);
}

void TestTranslator2::Widget_Tree_data()
{
  Add_Statement_Columns();
  const QString one = "<attribute name=\"title\"><string>One</string></attribute>";

  QTest::newRow("direct child of a plain form: parent only")
      << "QDialog" << "<widget class=\"QLabel\" name=\"label\"/>" << ""
      << TLines{"", "label = new QLabel(this);", Named("label")} << TLines{} << TLines{};
  QTest::newRow("direct child of a tab widget form")
      << "QTabWidget"
      << "<widget class=\"QWidget\" name=\"tab\">" + one +
             "<attribute name=\"toolTip\"><string>Tip</string></attribute></widget>"
      << ""
      << TLines{"", "tab = new QWidget(this);", Named("tab"), "this->addTab(tab," + Tr("One") + ");",
                "this->setTabToolTip(this->indexOf(tab)," + Tr("Tip") + ");"}
      << TLines{} << TLines{};
  QTest::newRow("direct child of a tool box form")
      << "QToolBox"
      << "<widget class=\"QWidget\" name=\"page\"><attribute name=\"label\"><string>Page</string></attribute></widget>"
      << "" << TLines{"", "page = new QWidget(this);", Named("page"), "this->addItem(page," + Tr("Page") + ");"}
      << TLines{} << TLines{};
  const QStringList direct_pages = {"QWizard", "addPage", "QStackedWidget", "addWidget", "QSplitter", "addWidget",
                                    "QScrollArea", "setWidget", "QMdiArea", "addSubWindow", "QToolBar", "addWidget",
                                    "QDockWidget", "setWidget"};
  for (int i = 0; i < direct_pages.size(); i += 2)
    QTest::addRow("direct child of a %s form", qPrintable(direct_pages.at(i)))
        << direct_pages.at(i) << "<widget class=\"QWidget\" name=\"page\"/>" << ""
        << TLines{"", "page = new QWidget(this);", Named("page"), "this->" + direct_pages.at(i + 1) + "(page);"}
        << TLines{} << TLines{};

  QTest::newRow("direct child of a menu form: sub-menu attached, added by its action")
      << "QMenu" << "<widget class=\"QMenu\" name=\"sub\"/><addaction name=\"sub\"/><addaction name=\"separator\"/>"
      << ""
      << TLines{"", "sub = new QMenu(this);", Named("sub"), "this->addMenu(sub);", "this->addAction(sub->menuAction());",
                "this->addSeparator();"}
      << TLines{} << TLines{};

  QTest::newRow("tab pages: title only in addTab, tip and what's this after it, icon skipped")
      << "QWidget"
      << "<widget class=\"QTabWidget\" name=\"tabs\"><widget class=\"QWidget\" name=\"one\">"
         "<attribute name=\"icon\"><iconset><normaloff>a.png</normaloff></iconset></attribute>" + one +
             "<attribute name=\"whatsThis\"><string>What</string></attribute>"
             "<attribute name=\"toolTip\"><string>Tip</string></attribute></widget>"
             "<widget class=\"QWidget\" name=\"two\"/></widget>"
      << ""
      << TLines{"", "tabs = new QTabWidget(this);", Named("tabs"), "", "one = new QWidget();", Named("one"),
                "tabs->addTab(one," + Tr("One") + ");",
                "tabs->setTabWhatsThis(tabs->indexOf(one)," + Tr("What") + ");",
                "tabs->setTabToolTip(tabs->indexOf(one)," + Tr("Tip") + ");", "", "two = new QWidget();",
                Named("two"), "tabs->addTab(two,QString());"}
      << TLines{} << TLines{};
  QTest::newRow("tool box page: label in addItem, tip after it, what's this skipped")
      << "QWidget"
      << "<widget class=\"QToolBox\" name=\"box\"><widget class=\"QWidget\" name=\"page\">"
         "<attribute name=\"toolTip\"><string>Tip</string></attribute>"
         "<attribute name=\"label\"><string>Page</string></attribute>"
         "<attribute name=\"whatsThis\"><string>W</string></attribute></widget></widget>"
      << ""
      << TLines{"", "box = new QToolBox(this);", Named("box"), "", "page = new QWidget();", Named("page"),
                "box->addItem(page," + Tr("Page") + ");", "box->setItemToolTip(box->indexOf(page)," + Tr("Tip") + ");"}
      << TLines{} << TLines{};
  const QStringList containers = {"QStackedWidget", "addWidget", "QScrollArea", "setWidget",
                                  "QSplitter", "addWidget", "QMdiArea", "addSubWindow",
                                  "QDockWidget", "setWidget", "QWizard", "addPage",
                                  "QToolBar", "addWidget"};
  for (int i = 0; i < containers.size(); i += 2)
    QTest::addRow("page of a %s", qPrintable(containers.at(i)))
        << "QWidget"
        << "<widget class=\"" + containers.at(i) + "\" name=\"box\"><attribute name=\"title\"><string>T</string>"
           "</attribute><widget class=\"QWidget\" name=\"page\">" + one + "</widget></widget>"
        << ""
        << TLines{"", "box = new " + containers.at(i) + "(this);", Named("box"), "",
                  // a splitter takes its page in as it is made on it
                  containers.at(i) == "QSplitter" ? "page = new QWidget(box);" : "page = new QWidget();",
                  Named("page"), "box->" + containers.at(i + 1) + "(page);"}
        << TLines{} << TLines{};
  QTest::newRow("child of a plain container: created on its parent, not attached")
      << "QWidget" << "<widget class=\"QFrame\" name=\"frame\"><widget class=\"QLabel\" name=\"inside\"/></widget>"
      << "" << TLines{"", "frame = new QFrame(this);", Named("frame"), "", "inside = new QLabel(frame);", Named("inside")}
      << TLines{} << TLines{};

  QTest::newRow("line without a shadow gets a sunken one")
      << "QWidget"
      << "<widget class=\"Line\" name=\"line\"><property name=\"orientation\"><enum>Qt::Horizontal</enum></property>"
         "</widget>"
      << ""
      << TLines{"", "line = new QFrame(this);", Named("line"), "line->setFrameShape(QFrame::HLine);",
                "line->setFrameShadow(QFrame::Sunken);"}
      << TLines{} << TLines{};
  QTest::newRow("line with a shadow keeps it")
      << "QWidget"
      << "<widget class=\"Line\" name=\"line\"><property name=\"frameShadow\"><enum>QFrame::Raised</enum></property>"
         "<property name=\"orientation\"><enum>Qt::Vertical</enum></property></widget>"
      << ""
      << TLines{"", "line = new QFrame(this);", Named("line"), "line->setFrameShadow(QFrame::Raised);",
                "line->setFrameShape(QFrame::VLine);"}
      << TLines{} << TLines{};

  QTest::newRow("menu of a dialog: actions and a separator")
      << "QDialog"
      << "<action name=\"act\"/><widget class=\"QMenu\" name=\"popup\"><addaction name=\"act\"/>"
         "<addaction name=\"separator\"/></widget>"
      << ""
      << TLines{"", "act = new QAction(this);", Named("act"), "", "popup = new QMenu(this);", Named("popup"),
                "popup->addAction(act);", "popup->addSeparator();"}
      << TLines{} << TLines{};
  QTest::newRow("tool bar in a layout: separator")
      << "QWidget"
      << "<layout class=\"QVBoxLayout\" name=\"box\"><item><widget class=\"QToolBar\" name=\"bar\">"
         "<addaction name=\"separator\"/></widget></item></layout>"
      << ""
      << TLines{"", "box = new QVBoxLayout(this);", Named("box"), "", "bar = new QToolBar(this);", Named("bar"),
                "bar->addSeparator();", "box->addWidget(bar);"}
      << TLines{} << TLines{};
  QTest::newRow("separator of a plain widget is skipped with a warning")
      << "QWidget" << "<widget class=\"QWidget\" name=\"panel\"><addaction name=\"separator\"/></widget>" << ""
      << TLines{"", "panel = new QWidget(this);", Named("panel")} << TLines{} << TLines{"Separator not handled"};
  QTest::newRow("separators of the form: tool bar form and plain form")
      << "QToolBar" << "<action name=\"a\"/><addaction name=\"a\"/><addaction name=\"separator\"/>" << ""
      << TLines{"", "a = new QAction(this);", Named("a"), "this->addAction(a);", "this->addSeparator();"}
      << TLines{} << TLines{};
  QTest::newRow("separator of a plain form")
      << "QWidget" << "<addaction name=\"separator\"/>" << "" << TLines{} << TLines{}
      << TLines{"Separator not handled"};
  QTest::newRow("actions of a widget")
      << "QWidget" << "<widget class=\"QWidget\" name=\"panel\"><action name=\"go\"/><addaction name=\"go\"/></widget>"
      << ""
      << TLines{"", "panel = new QWidget(this);", Named("panel"), "", "go = new QAction(panel);", Named("go"),
                "panel->addAction(go);"}
      << TLines{} << TLines{};

  const QString customs = "<customwidgets><customwidget><class>AppWindow</class><extends>QMainWindow</extends>"
                          "</customwidget><customwidget><class>Popup</class><extends>QMenu</extends>"
                          "</customwidget></customwidgets>";
  QTest::newRow("custom form extending a main window")
      << "AppWindow" << "<widget class=\"QWidget\" name=\"central\"/>" << customs
      << TLines{"", "central = new QWidget(this);", Named("central"), "this->setCentralWidget(central);"}
      << TLines{} << TLines{};
  QTest::newRow("custom menu: separators and menu actions")
      << "QDialog"
      << "<widget class=\"Popup\" name=\"popup\"><widget class=\"Popup\" name=\"sub\"/><addaction name=\"sub\"/>"
         "<addaction name=\"separator\"/></widget>"
      << customs
      << TLines{"", "popup = new Popup(this);", Named("popup"), "", "sub = new Popup(popup);", Named("sub"),
                "popup->addMenu(sub);", "popup->addAction(sub->menuAction());", "popup->addSeparator();"}
      << TLines{} << TLines{};
  QTest::newRow("a class of Qt declared as a custom widget stays Qt's, without the declared header")
      << "QWidget" << "<widget class=\"QPushButton\" name=\"ok\"/>"
      << "<customwidgets><customwidget><class>QPushButton</class><extends>QPushButton</extends>"
         "<header>oldbutton.h</header></customwidget></customwidgets>"
      << TLines{"", "ok = new QPushButton(this);", Named("ok")} << TLines{}
      << TLines{"Custom widget 'QPushButton' is a class of Qt, declaration ignored"};
  QTest::newRow("main window parts outside a main window are not attached")
      << "QWidget"
      << "<widget class=\"QToolBar\" name=\"bar\"/><widget class=\"QStatusBar\" name=\"status\"/>"
         "<widget class=\"QMenuBar\" name=\"menus\"/>"
      << ""
      << TLines{"", "bar = new QToolBar(this);", Named("bar"), "", "status = new QStatusBar(this);", Named("status"),
                "", "menus = new QMenuBar(this);", Named("menus")}
      << TLines{} << TLines{};
  QTest::newRow("tool bars and dock widgets without an area, area as a number")
      << "QMainWindow"
      << "<widget class=\"QToolBar\" name=\"t1\"/><widget class=\"QToolBar\" name=\"t2\">"
         "<attribute name=\"toolBarArea\"><number>8</number></attribute></widget>"
         "<widget class=\"QDockWidget\" name=\"d1\"/>"
      << ""
      << TLines{"", "t1 = new QToolBar(this);", Named("t1"), "this->addToolBar(t1);", "", "t2 = new QToolBar(this);",
                Named("t2"), "this->addToolBar(static_cast<Qt::ToolBarArea>(8),t2);", "",
                "d1 = new QDockWidget(this);", Named("d1"), "this->addDockWidget(Qt::LeftDockWidgetArea,d1);"}
      << TLines{} << TLines{};

  const QString check = "<property name=\"checkable\"><bool>true</bool></property>";
  QTest::newRow("action groups of the form: own properties, actions and nested groups inside")
      << "QMainWindow"
      << "<action name=\"quit\"/><actiongroup name=\"modes\"><action name=\"a\">" + check + "</action>"
         "<actiongroup name=\"inner\"><action name=\"b\"/></actiongroup><action name=\"c\"/>"
         "<property name=\"exclusive\"><bool>false</bool></property></actiongroup>"
         "<actiongroup name=\"empty\"/><addaction name=\"a\"/>"
      << ""
      << TLines{"", "quit = new QAction(this);", Named("quit"), "modes = new QActionGroup(this);", Named("modes"),
                "modes->setExclusive(false);", "a = new QAction(modes);", Named("a"), "a->setCheckable(true);",
                "c = new QAction(modes);", Named("c"), "inner = new QActionGroup(modes);", Named("inner"),
                "b = new QAction(inner);", Named("b"), "empty = new QActionGroup(this);", Named("empty"),
                "this->addAction(a);"}
      << TLines{} << TLines{};
  QTest::newRow("action group of a widget: made before the widget's children add its actions")
      << "QWidget"
      << "<widget class=\"QMenu\" name=\"menu\"><actiongroup name=\"g\"><action name=\"one\"/></actiongroup>"
         "<widget class=\"QMenu\" name=\"sub\"><addaction name=\"one\"/></widget><addaction name=\"sub\"/></widget>"
      << ""
      << TLines{"", "menu = new QMenu(this);", Named("menu"), "", "g = new QActionGroup(menu);", Named("g"),
                "one = new QAction(g);", Named("one"), "", "sub = new QMenu(menu);", Named("sub"),
                "menu->addMenu(sub);", "sub->addAction(one);", "menu->addAction(sub->menuAction());"}
      << TLines{} << TLines{};

  // A menu made after the bar that adds it: the bar's whole block waits
  // until the widget tree stands, and keeps its order.
  QTest::newRow("tool bar adding a menu of a later menu bar")
      << "QMainWindow"
      << "<action name=\"open\"/><widget class=\"QToolBar\" name=\"bar\"><addaction name=\"open\"/>"
         "<addaction name=\"file\"/><addaction name=\"separator\"/></widget>"
         "<widget class=\"QMenuBar\" name=\"menus\"><widget class=\"QMenu\" name=\"file\"/>"
         "<addaction name=\"file\"/></widget><addaction name=\"open\"/>"
      << ""
      << TLines{"", "open = new QAction(this);", Named("open"), "", "bar = new QToolBar(this);", Named("bar"),
                "this->addToolBar(bar);", "", "menus = new QMenuBar(this);", Named("menus"), "this->setMenuBar(menus);",
                "", "file = new QMenu(menus);", Named("file"), "menus->addMenu(file);",
                "menus->addAction(file->menuAction());", "", "bar->addAction(open);",
                "bar->addAction(file->menuAction());", "bar->addSeparator();", "this->addAction(open);"}
      << TLines{} << TLines{};
  QTest::newRow("menus of custom classes and actions of later widgets, named before them")
      << "QWidget"
      << "<widget class=\"QMenuBar\" name=\"first\"><addaction name=\"later\"/><addaction name=\"late_action\"/>"
         "</widget><widget class=\"QMenuBar\" name=\"second\"><widget class=\"Popup\" name=\"later\">"
         "<action name=\"late_action\"/></widget></widget>"
      << customs
      << TLines{"", "first = new QMenuBar(this);", Named("first"), "", "second = new QMenuBar(this);",
                Named("second"), "", "later = new Popup(second);", Named("later"), "second->addMenu(later);", "",
                "late_action = new QAction(later);", Named("late_action"), "",
                "first->addAction(later->menuAction());", "first->addAction(late_action);"}
      << TLines{} << TLines{};
}

void TestTranslator2::Widget_Tree()
{
  Check_Statements();
}

void TestTranslator2::Layouts_data()
{
  Add_Statement_Columns();
  QTest::newRow("box layouts, nested, horizontal spacer")
      << "QWidget"
      << "<layout class=\"QVBoxLayout\" name=\"v\"><item><widget class=\"QLabel\" name=\"a\"/></item>"
         "<item><layout class=\"QHBoxLayout\" name=\"h\"><item><widget class=\"QLabel\" name=\"b\"/></item>"
         "<item><spacer name=\"hs\"><property name=\"orientation\"><enum>Qt::Horizontal</enum></property>"
         "<property name=\"sizeHint\" stdset=\"0\"><size><width>40</width><height>20</height></size></property>"
         "</spacer></item></layout></item></layout>"
      << ""
      << TLines{"", "v = new QVBoxLayout(this);", Named("v"), "", "a = new QLabel(this);", Named("a"),
                "v->addWidget(a);", "", "h = new QHBoxLayout();", Named("h"), "", "b = new QLabel(this);", Named("b"),
                "h->addWidget(b);", "", "hs = new QSpacerItem(40,20,QSizePolicy::Expanding,QSizePolicy::Minimum);",
                "h->addItem(hs);", "v->addLayout(h);"}
      << TLines{} << TLines{};
  QTest::newRow("grid cells and spans, nested layout, vertical spacer")
      << "QWidget"
      << "<layout class=\"QGridLayout\" name=\"grid\">"
         "<item row=\"0\" column=\"1\"><widget class=\"QLabel\" name=\"a\"/></item>"
         "<item row=\"1\" column=\"0\" rowspan=\"2\" colspan=\"2\"><widget class=\"QLabel\" name=\"b\"/></item>"
         "<item row=\"2\" column=\"0\" colspan=\"3\"><layout class=\"QHBoxLayout\" name=\"line\"/></item>"
         "<item row=\"3\" column=\"1\"><spacer name=\"vs\"><property name=\"sizeType\"><enum>QSizePolicy::Fixed</enum>"
         "</property><property name=\"sizeHint\"><size><width>20</width><height>40</height></size></property>"
         "</spacer></item></layout>"
      << ""
      << TLines{"", "grid = new QGridLayout(this);", Named("grid"), "", "a = new QLabel(this);", Named("a"),
                "grid->addWidget(a,0,1,1,1);", "", "b = new QLabel(this);", Named("b"), "grid->addWidget(b,1,0,2,2);",
                "", "line = new QHBoxLayout();", Named("line"), "grid->addLayout(line,2,0,1,3);", "",
                "vs = new QSpacerItem(20,40,QSizePolicy::Minimum,QSizePolicy::Fixed);", "grid->addItem(vs,3,1,1,1);"}
      << TLines{} << TLines{};
  QTest::newRow("one margin and spacing on a grid")
      << "QWidget"
      << "<layout class=\"QGridLayout\" name=\"grid\"><property name=\"leftMargin\"><number>9</number></property>"
         "<property name=\"spacing\"><number>6</number></property></layout>"
      << ""
      << TLines{"", "grid = new QGridLayout(this);", Named("grid"), "grid->setSpacing(6);",
                "grid->setContentsMargins(9,-1,-1,-1);"}
      << TLines{} << TLines{};
  QTest::newRow("margins of nested layouts stay their own")
      << "QWidget"
      << "<layout class=\"QVBoxLayout\" name=\"v\"><property name=\"bottomMargin\"><number>5</number></property>"
         "<item><layout class=\"QHBoxLayout\" name=\"h\"><property name=\"leftMargin\"><number>1</number></property>"
         "<property name=\"topMargin\"><number>2</number></property><property name=\"rightMargin\"><number>3</number>"
         "</property><property name=\"bottomMargin\"><number>4</number></property></layout></item>"
         "<item><layout class=\"QHBoxLayout\" name=\"plain\"/></item></layout>"
      << ""
      << TLines{"", "v = new QVBoxLayout(this);", Named("v"), "v->setContentsMargins(-1,-1,-1,5);", "",
                "h = new QHBoxLayout();", Named("h"), "h->setContentsMargins(1,2,3,4);", "v->addLayout(h);", "",
                "plain = new QHBoxLayout();", Named("plain"), "v->addLayout(plain);"}
      << TLines{} << TLines{};
  QTest::newRow("spacer without properties")
      << "QWidget" << "<layout class=\"QVBoxLayout\" name=\"v\"><item><spacer name=\"s\"/></item></layout>" << ""
      << TLines{"", "v = new QVBoxLayout(this);", Named("v"), "",
                "s = new QSpacerItem(0,0,QSizePolicy::Minimum,QSizePolicy::Expanding);", "v->addItem(s);"}
      << TLines{} << TLines{};
  QTest::newRow("nameless layouts and spacers of old designers")
      << "QWidget"
      << "<layout class=\"QVBoxLayout\"><item><widget class=\"QLabel\" name=\"hboxLayout\"/></item>"
         "<item><layout class=\"QHBoxLayout\"><item><spacer><property name=\"sizeType\"><enum>Fixed</enum>"
         "</property></spacer></item><item><spacer name=\"\"><property name=\"objectName\"><string>gap</string>"
         "</property></spacer></item><item><spacer/></item></layout></item>"
         "<item><layout class=\"QGridLayout\" name=\"\"><property name=\"objectName\">"
         "<string notr=\"true\">innerGrid</string></property><property name=\"spacing\"><number>2</number>"
         "</property></layout></item>"
         "<item><widget class=\"QWidget\" name=\"holder\"><layout class=\"widgets::QFlowLayout\"/></widget></item></layout>"
      << ""
      << TLines{"", "vboxLayout = new QVBoxLayout(this);", Named("vboxLayout"), "", "hboxLayout = new QLabel(this);",
                Named("hboxLayout"), "vboxLayout->addWidget(hboxLayout);", "", "hboxLayout_2 = new QHBoxLayout();",
                Named("hboxLayout_2"), "", "spacerItem = new QSpacerItem(0,0,QSizePolicy::Minimum,QSizePolicy::Fixed);",
                "hboxLayout_2->addItem(spacerItem);", "",
                "gap = new QSpacerItem(0,0,QSizePolicy::Minimum,QSizePolicy::Expanding);", "hboxLayout_2->addItem(gap);",
                "", "spacerItem_2 = new QSpacerItem(0,0,QSizePolicy::Minimum,QSizePolicy::Expanding);",
                "hboxLayout_2->addItem(spacerItem_2);", "vboxLayout->addLayout(hboxLayout_2);", "",
                "innerGrid = new QGridLayout();", Named("innerGrid"), "innerGrid->setSpacing(2);",
                "vboxLayout->addLayout(innerGrid);", "", "holder = new QWidget(this);", Named("holder"), "",
                "flowLayout = new widgets::QFlowLayout(holder);", Named("flowLayout"),
                "flowLayout->setContentsMargins(0,0,0,0);", "vboxLayout->addWidget(holder);"}
      << TLines{} << TLines{};
  QTest::newRow("form layout items without rows")
      << "QWidget"
      << "<layout class=\"QFormLayout\" name=\"form\"><item><widget class=\"QLabel\" name=\"a\"/></item>"
         "<item><layout class=\"QHBoxLayout\" name=\"inner\"/></item></layout>"
      << ""
      << TLines{"", "form = new QFormLayout(this);", Named("form"), "", "a = new QLabel(this);", Named("a"),
                "form->addWidget(a);", "", "inner = new QHBoxLayout();", Named("inner"), "form->addRow(inner);"}
      << TLines{} << TLines{};

  const QString label = "<widget class=\"QLabel\" name=\"%1\"/>";
  QTest::newRow("box stretch: non-zero factors after the items")
      << "QWidget"
      << "<layout class=\"QHBoxLayout\" name=\"h\" stretch=\"1,0,+2\"><item>" + label.arg("a") + "</item><item>" +
             label.arg("b") + "</item><item>" + label.arg("c") + "</item></layout>"
      << ""
      << TLines{"", "h = new QHBoxLayout(this);", Named("h"), "", "a = new QLabel(this);", Named("a"),
                "h->addWidget(a);", "", "b = new QLabel(this);", Named("b"), "h->addWidget(b);", "",
                "c = new QLabel(this);", Named("c"), "h->addWidget(c);", "h->setStretch(0,1);", "h->setStretch(2,2);"}
      << TLines{} << TLines{};
  QTest::newRow("grid stretch and minimum sizes, empty and all-zero lists give nothing")
      << "QWidget"
      << "<layout class=\"QGridLayout\" name=\"g\" rowstretch=\"0,3\" columnstretch=\"2\" "
         "rowminimumheight=\"0,0,25\" columnminimumwidth=\"-1\"><item row=\"0\" column=\"0\">" + label.arg("a") +
             "</item><item row=\"1\" column=\"0\"><layout class=\"QVBoxLayout\" name=\"v\" stretch=\"\"/></item>"
             "<item row=\"1\" column=\"1\"><layout class=\"QGridLayout\" name=\"inner\" rowstretch=\"0,0\"/>"
             "</item></layout>"
      << ""
      << TLines{"", "g = new QGridLayout(this);", Named("g"), "", "a = new QLabel(this);", Named("a"),
                "g->addWidget(a,0,0,1,1);", "", "v = new QVBoxLayout();", Named("v"), "g->addLayout(v,1,0,1,1);", "",
                "inner = new QGridLayout();", Named("inner"), "g->addLayout(inner,1,1,1,1);", "g->setRowStretch(1,3);",
                "g->setColumnStretch(0,2);", "g->setRowMinimumHeight(2,25);", "g->setColumnMinimumWidth(0,-1);"}
      << TLines{} << TLines{};
  QTest::newRow("stretch of layouts without such calls is ignored")
      << "QWidget"
      << "<layout class=\"QFormLayout\" name=\"f\" stretch=\"1\" rowstretch=\"1\"><item>" + label.arg("a") +
             "</item></layout>"
      << ""
      << TLines{"", "f = new QFormLayout(this);", Named("f"), "", "a = new QLabel(this);", Named("a"),
                "f->addWidget(a);"}
      << TLines{} << TLines{};
  QTest::newRow("item alignment: last argument in box and grid layouts, Qt scope added")
      << "QWidget"
      << "<layout class=\"QVBoxLayout\" name=\"v\"><item alignment=\"Qt::AlignLeft|AlignTop\">" + label.arg("a") +
             "</item><item alignment=\"\">" + label.arg("b") + "</item><item alignment=\"Qt::AlignRight\">"
             "<layout class=\"QGridLayout\" name=\"g\"><item row=\"1\" column=\"2\" colspan=\"2\" "
             "alignment=\"Qt::AlignHCenter\">" + label.arg("c") + "</item><item row=\"2\" column=\"0\" "
             "alignment=\"Qt::AlignTop\"><spacer name=\"s\"/></item></layout></item></layout>"
      << ""
      << TLines{"", "v = new QVBoxLayout(this);", Named("v"), "", "a = new QLabel(this);", Named("a"),
                "v->addWidget(a,0,Qt::AlignLeft|Qt::AlignTop);", "", "b = new QLabel(this);", Named("b"),
                "v->addWidget(b);", "", "g = new QGridLayout();", Named("g"), "", "c = new QLabel(this);", Named("c"),
                "g->addWidget(c,1,2,1,2,Qt::AlignHCenter);", "",
                "s = new QSpacerItem(0,0,QSizePolicy::Minimum,QSizePolicy::Expanding);", "g->addItem(s,2,0,1,1);",
                "v->addLayout(g);"}
      << TLines{} << TLines{};
  QTest::newRow("item alignment in form and other layouts: a call after the placing")
      << "QWidget"
      << "<layout class=\"QFormLayout\" name=\"f\"><item row=\"0\" column=\"1\" alignment=\"Qt::AlignBottom\">" +
             label.arg("a") + "</item><item alignment=\"Qt::AlignLeft\">" + label.arg("b") + "</item><item>"
             "<widget class=\"QWidget\" name=\"holder\"><layout class=\"FlowLayout\" name=\"flow\">"
             "<item alignment=\"Qt::AlignRight\">" + label.arg("c") + "</item></layout></widget></item></layout>"
      << ""
      << TLines{"", "f = new QFormLayout(this);", Named("f"), "", "a = new QLabel(this);", Named("a"),
                "f->setWidget(0,QFormLayout::FieldRole,a);", "f->setAlignment(a,Qt::AlignBottom);", "",
                "b = new QLabel(this);", Named("b"), "f->addWidget(b);", "f->setAlignment(b,Qt::AlignLeft);", "",
                "holder = new QWidget(this);", Named("holder"), "", "flow = new FlowLayout(holder);", Named("flow"),
                "flow->setContentsMargins(0,0,0,0);", "",
                "c = new QLabel(holder);", Named("c"), "flow->addWidget(c);", "flow->setAlignment(c,Qt::AlignRight);",
                "f->addWidget(holder);"}
      << TLines{} << TLines{};
  const QString box = "<widget class=\"QGroupBox\" name=\"box\"><layout class=\"QGridLayout\" name=\"grid\">%1"
                      "<item row=\"0\" column=\"0\"><layout class=\"QHBoxLayout\" name=\"row\">%2</layout></item>"
                      "</layout></widget>";
  const QString spacing = "<property name=\"spacing\"><number>2</number></property>";
  const QString margin = "<property name=\"margin\"><number>1</number></property>";
  const QString left = "<property name=\"leftMargin\"><number>5</number></property>";
  const TLines box_lines = {"", "box = new QGroupBox(this);", Named("box"), "", "grid = new QGridLayout(box);",
                            Named("grid")};
  QTest::newRow("layout defaults: before the layout's own properties; a nested layout gets no margin")
      << "QWidget" << box.arg(left + "<property name=\"horizontalSpacing\"><number>3</number></property>", "")
      << "<layoutdefault spacing=\"6\" margin=\"11\"/>"
      << box_lines + TLines{"grid->setSpacing(6);", "grid->setContentsMargins(11,11,11,11);",
                            "grid->setHorizontalSpacing(3);", "grid->setContentsMargins(5,-1,-1,-1);", "",
                            "row = new QHBoxLayout();", Named("row"), "row->setSpacing(6);",
                            "grid->addLayout(row,0,0,1,1);"}
      << TLines{} << TLines{};
  QTest::newRow("layout defaults: a layout's spacing and margin properties replace them")
      << "QWidget" << box.arg(margin, spacing) << "<layoutdefault spacing=\"6\" margin=\"11\"/>"
      << box_lines + TLines{"grid->setSpacing(6);", "grid->setMargin(1);", "", "row = new QHBoxLayout();",
                            Named("row"), "row->setSpacing(2);", "grid->addLayout(row,0,0,1,1);"}
      << TLines{} << TLines{};
  QTest::newRow("layout functions win over the numbers, each on its own")
      << "QWidget" << box.arg("", "")
      << "<layoutdefault spacing=\"6\" margin=\"11\"/><layoutfunction margin=\"ns::margin\"/>"
      << box_lines + TLines{"grid->setSpacing(6);",
                            "grid->setContentsMargins(ns::margin(),ns::margin(),ns::margin(),ns::margin());", "",
                            "row = new QHBoxLayout();", Named("row"), "row->setSpacing(6);",
                            "grid->addLayout(row,0,0,1,1);"}
      << TLines{} << TLines{};
  QTest::newRow("layout defaults with one value only")
      << "QWidget" << box.arg("", "") << "<layoutdefault margin=\"4\"/>"
      << box_lines + TLines{"grid->setContentsMargins(4,4,4,4);", "", "row = new QHBoxLayout();", Named("row"),
                            "grid->addLayout(row,0,0,1,1);"}
      << TLines{} << TLines{};
  QTest::newRow("layout defaults: an own value equal to the number stands for the function")
      << "QWidget" << box.arg("<property name=\"margin\"><number>11</number></property>",
                              "<property name=\"spacing\"><number>6</number></property>" + margin)
      << "<layoutdefault spacing=\"6\" margin=\"11\"/><layoutfunction spacing=\"sp\" margin=\"mg\"/>"
      << box_lines + TLines{"grid->setSpacing(sp());", "grid->setContentsMargins(mg(),mg(),mg(),mg());", "",
                            "row = new QHBoxLayout();", Named("row"), "row->setSpacing(sp());",
                            "row->setMargin(1);", "grid->addLayout(row,0,0,1,1);"}
      << TLines{} << TLines{};
  QTest::newRow("layout widgets: margins not set by side are 0; native widgets, widgets with children, pages keep "
                "theirs")
      << "QWidget"
      << "<widget class=\"QWidget\" name=\"holder\"><layout class=\"QHBoxLayout\" name=\"h\">"
         "<property name=\"margin\"><number>5</number></property>"
         "<property name=\"topMargin\"><number>4</number></property></layout></widget>"
         "<widget class=\"QWidget\" name=\"native\" native=\"true\"><layout class=\"QHBoxLayout\" name=\"n\"/>"
             "</widget><widget class=\"QWidget\" name=\"outer\"><widget class=\"QLabel\" name=\"child\"/>"
             "<layout class=\"QHBoxLayout\" name=\"o\"/></widget><widget class=\"QScrollArea\" name=\"scroll\">"
             "<widget class=\"QWidget\" name=\"contents\"><layout class=\"QHBoxLayout\" name=\"c\"/></widget></widget>"
             "<widget class=\"Panel\" name=\"panel\"><widget class=\"QWidget\" name=\"page\">"
             "<layout class=\"QHBoxLayout\" name=\"pp\"/></widget></widget>"
      << "<customwidgets><customwidget><class>Panel</class><extends>QWidget</extends><container>1</container>"
         "</customwidget></customwidgets>"
      << TLines{"", "holder = new QWidget(this);", Named("holder"), "", "h = new QHBoxLayout(holder);", Named("h"),
                "h->setMargin(5);", "h->setContentsMargins(0,4,0,0);", "", "native = new QWidget(this);",
                Named("native"), "", "n = new QHBoxLayout(native);", Named("n"), "", "outer = new QWidget(this);",
                Named("outer"), "", "child = new QLabel(outer);", Named("child"), "", "o = new QHBoxLayout(outer);",
                Named("o"), "", "scroll = new QScrollArea(this);", Named("scroll"), "", "contents = new QWidget();",
                Named("contents"), "scroll->setWidget(contents);", "", "c = new QHBoxLayout(contents);", Named("c"), "",
                "panel = new Panel(this);", Named("panel"), "", "page = new QWidget(panel);", Named("page"), "",
                "pp = new QHBoxLayout(page);", Named("pp")}
      << TLines{} << TLines{};
}

void TestTranslator2::Layouts()
{
  Check_Statements();
}

void TestTranslator2::Item_Widgets_data()
{
  Add_Statement_Columns();
  QTest::newRow("combo box items, non-text values skipped")
      << "QWidget"
      << "<widget class=\"QComboBox\" name=\"combo\"><item><property name=\"text\"><string>One</string></property>"
         "</item><item><property name=\"icon\"><iconset/></property><property name=\"text\"><string>Two</string>"
         "</property></item></widget>"
      << ""
      << TLines{"", "combo = new QComboBox(this);", Named("combo"), "combo->insertItems(0,QStringList()",
                "\t\t<< " + Tr("One"), "\t\t<< " + Tr("Two"), "\t\t);"}
      << TLines{} << TLines{};
  QTest::newRow("combo box without items")
      << "QWidget" << "<widget class=\"QComboBox\" name=\"combo\"/>" << ""
      << TLines{"", "combo = new QComboBox(this);", Named("combo")} << TLines{} << TLines{};
  QTest::newRow("list items, names unique among all locals")
      << "QWidget"
      << "<widget class=\"QLabel\" name=\"list_item\"/><widget class=\"QListWidget\" name=\"list\"><item>"
         "<property name=\"text\"><string>A</string></property></item><item><property name=\"toolTip\">"
         "<string>T</string></property></item></widget>"
      << ""
      << TLines{"", "list_item = new QLabel(this);", Named("list_item"), "", "list = new QListWidget(this);",
                Named("list"), "list_item_2 = new QListWidgetItem(list);", "list_item_3 = new QListWidgetItem(list);",
                "list_item_3->setToolTip(" + Tr("T") + ");"}
      << TLines{"list_item_2->setText(" + Tr("A") + ");"} << TLines{};
  QTest::newRow("tree: header columns, item columns, nested items")
      << "QWidget"
      << "<widget class=\"QTreeWidget\" name=\"tree\">"
         "<column><property name=\"text\"><string>Name</string></property></column>"
         "<column><property name=\"text\"><string>Size</string></property></column>"
         "<item><property name=\"text\"><string>A</string></property>"
         "<property name=\"flags\"><set>ItemIsSelectable|ItemIsEnabled</set></property>"
         "<property name=\"toolTip\"><string>tip</string></property>"
         "<property name=\"text\"><string>1</string></property>"
         "<item><property name=\"text\"><string>A1</string></property></item>"
         "<item><property name=\"text\"><string>A2</string></property></item></item>"
         "<item><property name=\"text\"><string>B</string></property></item></widget>"
      << ""
      << TLines{"", "tree = new QTreeWidget(this);", Named("tree"), "", "tree->setColumnCount(2);",
                "tree_header_item = tree->headerItem();",
                "tree_item = new QTreeWidgetItem(tree);", "tree_item->setFlags(Qt::ItemIsSelectable|Qt::ItemIsEnabled);",
                "tree_item->setToolTip(0," + Tr("tip") + ");", "tree_item_item = new QTreeWidgetItem(tree_item);",
                "tree_item_item_2 = new QTreeWidgetItem(tree_item);", "tree_item_2 = new QTreeWidgetItem(tree);"}
      << TLines{"tree_header_item->setText(0," + Tr("Name") + ");", "tree_header_item->setText(1," + Tr("Size") + ");",
                "tree_item->setText(0," + Tr("A") + ");", "tree_item->setText(1," + Tr("1") + ");",
                "tree_item_item->setText(0," + Tr("A1") + ");", "tree_item_item_2->setText(0," + Tr("A2") + ");",
                "tree_item_2->setText(0," + Tr("B") + ");"}
      << TLines{};
  QTest::newRow("tree without columns has no header item")
      << "QWidget" << "<widget class=\"QTreeWidget\" name=\"tree\"><item/></widget>" << ""
      << TLines{"", "tree = new QTreeWidget(this);", Named("tree"), "tree_item = new QTreeWidgetItem(tree);"}
      << TLines{} << TLines{};
  QTest::newRow("tree header: columns without text are kept")
      << "QWidget"
      << "<widget class=\"QTreeWidget\" name=\"tree\"><column><property name=\"text\"><string>A</string>"
         "</property></column><column/><column/></widget>"
      << ""
      << TLines{"", "tree = new QTreeWidget(this);", Named("tree"), "", "tree->setColumnCount(3);",
                "tree_header_item = tree->headerItem();"}
      << TLines{"tree_header_item->setText(0," + Tr("A") + ");"} << TLines{};
  QTest::newRow("table: counts before headers, then cells, then own properties")
      << "QWidget"
      << "<widget class=\"QTableWidget\" name=\"table\"><property name=\"alternatingRowColors\"><bool>true</bool>"
         "</property><column><property name=\"text\"><string>C0</string></property></column><column/>"
         "<row><property name=\"text\"><string>R0</string></property></row>"
         "<item row=\"0\" column=\"1\"><property name=\"text\"><string>X</string></property></item></widget>"
      << ""
      << TLines{"", "table = new QTableWidget(this);", Named("table"), "table->setColumnCount(2);",
                "table_item = new QTableWidgetItem();", "table->setHorizontalHeaderItem(0,table_item);",
                "table->setRowCount(1);", "table_item_2 = new QTableWidgetItem();",
                "table->setVerticalHeaderItem(0,table_item_2);", "table_item_3 = new QTableWidgetItem();",
                "table->setItem(0,1,table_item_3);", "table->setAlternatingRowColors(true);"}
      << TLines{"table_item->setText(" + Tr("C0") + ");", "table_item_2->setText(" + Tr("R0") + ");",
                "table_item_3->setText(" + Tr("X") + ");"}
      << TLines{};
  const QString text = "<property name=\"text\"><string>C</string></property>";
  QTest::newRow("table with columns only, the empty one keeps its number")
      << "QWidget"
      << "<widget class=\"QTableWidget\" name=\"table\"><column>" + text + "</column><column/><column>" + text +
             "</column></widget>"
      << ""
      << TLines{"", "table = new QTableWidget(this);", Named("table"), "table->setColumnCount(3);",
                "table_item = new QTableWidgetItem();", "table->setHorizontalHeaderItem(0,table_item);",
                "table_item_2 = new QTableWidgetItem();", "table->setHorizontalHeaderItem(2,table_item_2);"}
      << TLines{"table_item->setText(" + Tr("C") + ");", "table_item_2->setText(" + Tr("C") + ");"} << TLines{};
  auto attribute = [](const QString &name, const QString &value) {
    return QString("<attribute name=\"%1\">%2</attribute>").arg(name, value);
  };
  QTest::newRow("header attributes: after the properties, in the order applied, each header in turn")
      << "QWidget"
      << "<widget class=\"QTableView\" name=\"view\">" + attribute("verticalHeaderVisible", "<bool>false</bool>") +
             attribute("horizontalHeaderStretchLastSection", "<bool>true</bool>") +
             attribute("horizontalHeaderDefaultSectionSize", "<number>40</number>") +
             attribute("horizontalHeaderMinimumSectionSize", "<number>20</number>") +
             attribute("horizontalHeaderShowSortIndicator", "<bool>true</bool>") +
             attribute("horizontalHeaderMaximumSectionSize", "<number>90</number>") +
             "<property name=\"enabled\"><bool>false</bool></property></widget>"
      << ""
      << TLines{"", "view = new QTableView(this);", Named("view"), "view->setEnabled(false);",
                "view->horizontalHeader()->setMinimumSectionSize(20);",
                "view->horizontalHeader()->setDefaultSectionSize(40);",
                "view->horizontalHeader()->setSortIndicatorShown(true);",
                "view->horizontalHeader()->setStretchLastSection(true);", "view->verticalHeader()->setVisible(false);"}
      << TLines{} << TLines{};
  QTest::newRow("header attributes of a tree, of a custom tree view, and where no header is")
      << "QWidget"
      << "<widget class=\"QTreeWidget\" name=\"tree\">" + attribute("headerVisible", "<bool>false</bool>") +
             attribute("horizontalHeaderVisible", "<bool>false</bool>") + "</widget>"
             "<widget class=\"FileTree\" name=\"files\">" + attribute("headerCascadingSectionResizes", "<bool>true</bool>") +
             attribute("headerDefaultSectionSize", "<string>wide</string>") + "</widget>"
             "<widget class=\"QListView\" name=\"list\">" + attribute("headerVisible", "<bool>false</bool>") + "</widget>"
      << "<customwidgets><customwidget><class>FileTree</class><extends>QTreeView</extends></customwidget></customwidgets>"
      << TLines{"", "tree = new QTreeWidget(this);", Named("tree"), "tree->header()->setVisible(false);", "",
                "files = new FileTree(this);", Named("files"), "files->header()->setCascadingSectionResizes(true);", "",
                "list = new QListView(this);", Named("list")}
      << TLines{} << TLines{"Attribute 'headerDefaultSectionSize' not handled"};
}

void TestTranslator2::Item_Widgets()
{
  Check_Statements();
}

void TestTranslator2::Declarations_And_Classes_data()
{
  QTest::addColumn<QString>("body");
  QTest::addColumn<TLines>("locals");
  QTest::addColumn<TLines>("members");
  QTest::addColumn<TLines>("source_classes");
  QTest::addColumn<TLines>("member_classes");

  QTest::newRow("items are locals, their classes forward-declared")
      << "<widget class=\"QTreeWidget\" name=\"tree\"><column/><item/></widget>"
         "<widget class=\"QTableWidget\" name=\"d_table\"><item row=\"0\" column=\"0\"/></widget>"
         "<widget class=\"QComboBox\" name=\"combo\"/>"
      << TLines{"QComboBox *combo", "QTableWidgetItem *d_table_item", "QTreeWidget *tree",
                "QTreeWidgetItem *tree_header_item", "QTreeWidgetItem *tree_item"}
      << TLines{"QTableWidget *d_table"}
      << TLines{"QApplication", "QComboBox", "QStringList", "QTableWidget", "QTreeWidget"}
      << TLines{"QTableWidget", "QTableWidgetItem", "QTreeWidgetItem"};
  QTest::newRow("routing: pages, actions and spacers by prefix, layouts always local")
      << "<widget class=\"QTabWidget\" name=\"tabs\"><widget class=\"QWidget\" name=\"d_page\">"
         "<layout class=\"QVBoxLayout\" name=\"d_layout\"><item><spacer name=\"d_gap\"/></item>"
         "<item><spacer name=\"gap\"/></item></layout></widget></widget><action name=\"d_quit\"/>"
      << TLines{"QSpacerItem *gap", "QTabWidget *tabs", "QVBoxLayout *d_layout"}
      << TLines{"QAction *d_quit", "QSpacerItem *d_gap", "QWidget *d_page"}
      << TLines{"QAction", "QApplication", "QSpacerItem", "QTabWidget", "QVBoxLayout", "QWidget"}
      << TLines{"QAction", "QSpacerItem", "QWidget"};
  QTest::newRow("action groups routed by prefix")
      << "<actiongroup name=\"d_group\"><action name=\"one\"/></actiongroup><actiongroup name=\"local\"/>"
      << TLines{"QAction *one", "QActionGroup *local"} << TLines{"QActionGroup *d_group"}
      << TLines{"QAction", "QActionGroup", "QApplication"} << TLines{"QActionGroup"};
}

void TestTranslator2::Declarations_And_Classes()
{
  QFETCH(QString, body);
  QFETCH(TLines, locals);
  QFETCH(TLines, members);
  QFETCH(TLines, source_classes);
  QFETCH(TLines, member_classes);
  QVERIFY2(Translate(Form("QWidget", body)), qPrintable(result.error_message));
  QCOMPARE(Declarations(result.Local_Objects()), locals);
  QCOMPARE(Declarations(result.member_objects), members);
  QCOMPARE(To_Lines(result.source_classes), source_classes);
  QCOMPARE(To_Lines(result.member_classes), member_classes);
}

// Whole forms against their expected record, kept beside them: sections
// [construction], [connection], [locals], [members], [source classes],
// [member classes], [warnings], one entry per line (an empty line is an
// empty entry), tabs as written.
void TestTranslator2::Fixture_Forms_data()
{
  QTest::addColumn<QString>("name");
  for (const char *name : {"absolute_dialog", "group_box", "wizard", "promoted", "form_layout", "main_window"})
    QTest::newRow(name) << QString(name);
}

void TestTranslator2::Fixture_Forms()
{
  QFETCH(QString, name);
  const QString base = QString(FW_TEST_DATA) + "/translator2/forms/" + name;
  Translate_File(base + ".ui");
  QVERIFY2(result.error_message.isEmpty(), qPrintable(result.error_message));

  QFile expected_file(base + ".expected");
  QVERIFY(expected_file.open(QIODevice::ReadOnly | QIODevice::Text));
  QString text = QString::fromUtf8(expected_file.readAll());
  if (text.endsWith('\n'))
    text.chop(1);
  QMap<QString, TLines> expected;
  QString section;
  for (const QString &line : text.split('\n')) {
    if (line.startsWith('[') && line.endsWith(']'))
      section = line.mid(1, line.size() - 2);
    else
      expected[section].append(line);
  }
  auto sectioned = [&](const QString &key) { return expected.value(key); };
  QCOMPARE(result.construction_statements, sectioned("construction"));
  QCOMPARE(result.connection_statements, sectioned("connection"));
  QCOMPARE(Declarations(result.Local_Objects()), sectioned("locals"));
  QCOMPARE(Declarations(result.member_objects), sectioned("members"));
  QCOMPARE(To_Lines(result.source_classes), sectioned("source classes"));
  QCOMPARE(To_Lines(result.member_classes), sectioned("member classes"));
  QCOMPARE(result.warnings, sectioned("warnings"));
}

void TestTranslator2::Custom_Widget_Records()
{
  Translate_File(QString(FW_TEST_DATA) + "/translator2/forms/promoted.ui");
  QVERIFY2(result.error_message.isEmpty(), qPrintable(result.error_message));
  TLines records;
  for (const TCustomWidget &custom : result.custom_widgets)
    records.append(QString("%1 : %2 : %3 : %4")
                       .arg(custom.class_name, custom.extends, custom.header, custom.global ? "global" : "local"));
  QCOMPARE(records, (TLines{"BaseTabs : QTabWidget : basetabs.h : local", "PageTabs : BaseTabs : pagetabs.h : local",
                            "PlotView : QWidget : plotview.h : local", "TagList : QListWidget : taglist.h : local",
                            "gauges::Dial : QDial : gauges/dial.h : global"}));
}

void TestTranslator2::Groups_And_Buddies_data()
{
  Add_Statement_Columns();
  auto radio = [](const QString &name, const QString &group) {
    return QString("<widget class=\"QRadioButton\" name=\"%1\"><attribute name=\"buttonGroup\">"
                   "<string notr=\"true\">%2</string></attribute></widget>").arg(name, group);
  };
  const QString groups = "<buttongroups><buttongroup name=\"choice\"><property name=\"exclusive\"><bool>false</bool>"
                         "</property></buttongroup><buttongroup name=\"spare\"/></buttongroups>";
  QTest::newRow("a group is made with its first button; one no button names after the tree; unknown groups")
      << "QWidget"
      << radio("a", "choice") + "<widget class=\"QFrame\" name=\"frame\">" + radio("b", "choice") + "</widget>" +
             radio("c", "other") + "<widget class=\"QLabel\" name=\"label\"><attribute name=\"buttonGroup\">"
             "<string>choice</string></attribute></widget>"
      << groups + "<connections><connection><sender>spare</sender><signal>buttonClicked(int)</signal>"
                  "<receiver>Form</receiver><slot>close()</slot></connection></connections>"
      << TLines{"", "a = new QRadioButton(this);", Named("a"), "choice = new QButtonGroup(this);", Named("choice"),
                "choice->setExclusive(false);", "choice->addButton(a);", "", "frame = new QFrame(this);",
                Named("frame"), "", "b = new QRadioButton(frame);", Named("b"), "choice->addButton(b);", "",
                "c = new QRadioButton(this);", Named("c"), "", "label = new QLabel(this);", Named("label"), "",
                "spare = new QButtonGroup(this);", Named("spare")}
      << TLines{"", "connect(spare,SIGNAL(buttonClicked(int)),this,SLOT(close(void)));"}
      << TLines{"Button group 'other' of 'c' is not declared: not added",
                "'label' is no button: not added to button group 'choice'"};
  auto label = [](const QString &name, const QString &buddy) {
    return QString("<widget class=\"QLabel\" name=\"%1\"><property name=\"buddy\">%2</property></widget>")
        .arg(name, buddy);
  };
  QTest::newRow("groups and buddies by the name table: renamed group and buddy, connection from a group")
      << "QWidget"
      << radio("a", "my group") + label("tag", "<cstring>line edit</cstring>") +
             "<widget class=\"QLineEdit\" name=\"line edit\"/>"
      << "<buttongroups><buttongroup name=\"my group\"/></buttongroups><connections><connection><sender>my group"
         "</sender><signal>buttonClicked(int)</signal><receiver>Form</receiver><slot>close()</slot></connection>"
         "</connections>"
      << TLines{"", "a = new QRadioButton(this);", Named("a"), "my_group = new QButtonGroup(this);",
                "my_group->setObjectName(QStringLiteral(\"my_group\"));", "my_group->addButton(a);", "",
                "tag = new QLabel(this);", Named("tag"), "", "line_edit = new QLineEdit(this);",
                "line_edit->setObjectName(QStringLiteral(\"line_edit\"));", "", "tag->setBuddy(line_edit);"}
      << TLines{"", "connect(my_group,SIGNAL(buttonClicked(int)),this,SLOT(close(void)));"}
      << TLines{"Object name 'line edit' is not an identifier, renamed to 'line_edit'",
                "Object name 'my group' is not an identifier, renamed to 'my_group'"};
  QTest::newRow("buddies after the whole tree; one naming no widget is skipped; other value kinds still warn")
      << "QWidget"
      << label("early", "<cstring>edit</cstring>") + label("ghost", "<cstring>nowhere</cstring>") +
             label("layoutBuddy", "<cstring>box</cstring>") + label("none", "<cstring></cstring>") +
             "<widget class=\"QLineEdit\" name=\"edit\"><property name=\"buddy\"><cstring>early</cstring></property>"
             "<property name=\"date\"><date><year>2020</year><month>1</month><day>2</day></date></property></widget>"
             "<widget class=\"QWidget\" name=\"holder\"><layout class=\"QVBoxLayout\" name=\"box\"/></widget>"
      << ""
      << TLines{"", "early = new QLabel(this);", Named("early"), "", "ghost = new QLabel(this);", Named("ghost"), "",
                "layoutBuddy = new QLabel(this);", Named("layoutBuddy"), "", "none = new QLabel(this);", Named("none"),
                "", "edit = new QLineEdit(this);", Named("edit"), "", "holder = new QWidget(this);", Named("holder"),
                "", "box = new QVBoxLayout(holder);", Named("box"), "box->setContentsMargins(0,0,0,0);", "",
                "early->setBuddy(edit);"}
      << TLines{}
      << TLines{"Property 'buddy' not handled", "Property 'date' not handled",
                "Buddy 'nowhere' of label 'ghost' names no widget of the form: not set",
                "Buddy 'box' of label 'layoutBuddy' names no widget of the form: not set"};
}

void TestTranslator2::Groups_And_Buddies()
{
  Check_Statements();
}

void TestTranslator2::Tab_Order_And_Connections_data()
{
  QTest::addColumn<QString>("root");
  QTest::addColumn<TLines>("construction");
  QTest::addColumn<TLines>("connection");
  QTest::addColumn<TLines>("warnings");

  auto stops = [](const QStringList &names) {
    QString text = "<tabstops>";
    for (const QString &name : names)
      text += "<tabstop>" + name + "</tabstop>";
    return text + "</tabstops>";
  };
  auto connection = [](const QString &sender, const QString &signal, const QString &receiver, const QString &slot) {
    QString text = "<connection>";
    if (!sender.isNull())
      text += "<sender>" + sender + "</sender>";
    if (!signal.isNull())
      text += "<signal>" + signal + "</signal>";
    if (!receiver.isNull())
      text += "<receiver>" + receiver + "</receiver>";
    if (!slot.isNull())
      text += "<slot>" + slot + "</slot>";
    return text + "<hints><hint type=\"sourcelabel\"><x>1</x><y>2</y></hint></hints></connection>";
  };
  const QString none;

  QTest::newRow("three tab stops pair each with the one before")
      << stops({"a", "b", "c"}) << TLines{"", "QWidget::setTabOrder(a,b);", "QWidget::setTabOrder(b,c);"} << TLines{}
      << TLines{};
  QTest::newRow("one tab stop") << stops({"a"}) << TLines{""} << TLines{} << TLines{};
  QTest::newRow("empty tab list") << "<tabstops/>" << TLines{""} << TLines{} << TLines{};
  QTest::newRow("an empty tab stop is passed over")
      << stops({"a", "", "b"}) << TLines{"", "QWidget::setTabOrder(a,b);"} << TLines{} << TLines{};
  QTest::newRow("tab stops naming no widget are passed over with a warning")
      << stops({"a", "gone", "b", "box", "go", "Form"})
      << TLines{"", "QWidget::setTabOrder(a,b);", "QWidget::setTabOrder(b,this);"} << TLines{}
      << TLines{"Object 'gone' not declared, tab stop skipped", "Object 'box' is not a widget, tab stop skipped",
                "Object 'go' is not a widget, tab stop skipped"};
  QTest::newRow("connections: this, (void), parameters kept, incomplete ones dropped")
      << "<connections>" + connection("ok", "clicked()", "Form", "accept()") +
             connection("check", "toggled(bool)", "edit", "setEnabled(bool)") +
             connection("a", "clicked()", "b", none) + connection(none, "clicked()", "b", "close()") +
             connection("a", none, "b", "close()") + connection("a", "clicked()", none, "close()") +
             connection("Form", "done()", "Form", "close()") + connection("box", "destroyed()", "go", "trigger()") +
             "</connections>"
      << TLines{}
      << TLines{"", "connect(ok,SIGNAL(clicked(void)),this,SLOT(accept(void)));",
                "connect(check,SIGNAL(toggled(bool)),edit,SLOT(setEnabled(bool)));",
                "connect(this,SIGNAL(done(void)),this,SLOT(close(void)));",
                "connect(box,SIGNAL(destroyed(void)),go,SLOT(trigger(void)));"}
      << TLines{};
  QTest::newRow("connections of objects the form does not make are skipped with a warning")
      << "<connections>" + connection("form", "done()", "b", "close()") +
             connection("a", "clicked()", "gone", "close()") + connection("gap", "clicked()", "b", "close()") +
             connection("a", "clicked()", "b", "close()") + "</connections>"
      << TLines{} << TLines{"", "connect(a,SIGNAL(clicked(void)),b,SLOT(close(void)));"}
      << TLines{"Object 'form' not declared, connection skipped", "Object 'gone' not declared, connection skipped",
                "Object 'gap' is not a QObject, connection skipped"};
  QTest::newRow("only incomplete connections")
      << "<connections>" + connection("a", "clicked()", "b", none) + "</connections>" << TLines{} << TLines{""}
      << TLines{};
}

void TestTranslator2::Tab_Order_And_Connections()
{
  QFETCH(QString, root);
  QFETCH(TLines, construction);
  QFETCH(TLines, connection);
  QFETCH(TLines, warnings);
  // The objects the rows name; their own statements come first.
  QString body = "<action name=\"go\"/><layout class=\"QVBoxLayout\" name=\"box\">";
  for (const char *name : {"a", "b", "c", "ok", "check", "edit"})
    body += QString("<item><widget class=\"QPushButton\" name=\"%1\"/></item>").arg(name);
  body += "<item><spacer name=\"gap\"/></item></layout>";
  QVERIFY2(Translate(Form("QDialog", body)), qPrintable(result.error_message));
  const int own = result.construction_statements.size();
  QVERIFY2(Translate(Form("QDialog", body, root)), qPrintable(result.error_message));
  QCOMPARE(Untabbed(result.construction_statements.mid(own)), construction);
  QCOMPARE(Untabbed(result.connection_statements), connection);
  QCOMPARE(result.warnings, warnings);
}

void TestTranslator2::Signals_And_Slots_data()
{
  QTest::addColumn<QString>("root");
  QTest::addColumn<TLines>("signal_list");
  QTest::addColumn<TLines>("slot_list");

  QTest::newRow("parameters split, slots trimmed, repeats kept")
      << "<slots><signal>valueChanged(int)</signal><signal>moved( int x ,int y )</signal>"
         "<signal>mapped(QMap&lt;int,QString&gt;,int)</signal><signal>ready</signal>"
         "<slot>mySlot(int a, int b)</slot><slot>refresh()</slot><slot>trim( const QString &amp; )</slot>"
         "<slot/><slot>refresh()</slot></slots>"
      << TLines{"valueChanged(int)", "moved( int x |int y )", "mapped(QMap<int,QString>|int)", "ready()"}
      << TLines{"mySlot(int a| int b)", "refresh()", "trim(const QString &)", "refresh()"};
  QTest::newRow("no declarations") << "<slots/>" << TLines{} << TLines{};
}

void TestTranslator2::Signals_And_Slots()
{
  QFETCH(QString, root);
  QFETCH(TLines, signal_list);
  QFETCH(TLines, slot_list);
  QVERIFY2(Translate(Form("QWidget", "", root)), qPrintable(result.error_message));
  TLines signal_texts, slot_texts;
  for (const TFunctionSignature &function : result.signal_list)
    signal_texts.append(Function_Text(function));
  for (const TFunctionSignature &function : result.slot_list)
    slot_texts.append(Function_Text(function));
  QCOMPARE(signal_texts, signal_list);
  QCOMPARE(slot_texts, slot_list);
}

void TestTranslator2::Hostile_Texts_data()
{
  QTest::addColumn<QString>("form");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("node");

  auto in_body = [](const QString &body) { return Form("QWidget", body); };
  auto in_root = [](const QString &root) { return Form("QWidget", "", root); };
  auto connection = [](const QString &sender, const QString &signal, const QString &receiver, const QString &slot) {
    return "<connections><connection><sender>" + sender + "</sender><signal>" + signal + "</signal><receiver>" +
           receiver + "</receiver><slot>" + slot + "</slot></connection></connections>";
  };
  QTest::newRow("widget class") << in_body("<widget class=\"QLabel;int\" name=\"a\"/>") << "QLabel;int" << "widget";
  QTest::newRow("layout class") << in_body("<layout class=\"QVBox Layout\" name=\"v\"/>") << "QVBox Layout"
                                << "layout";
  QTest::newRow("spacer size type as a string")
      << in_body("<layout class=\"QVBoxLayout\" name=\"v\"><item><spacer name=\"s\"><property name=\"sizeType\">"
                 "<string>a::Expanding);exit(0);//</string></property></spacer></item></layout>")
      << Tr("a::Expanding);exit(0);//") << "property";
  QTest::newRow("box stretch closing the call")
      << in_body("<layout class=\"QVBoxLayout\" name=\"v\" stretch=\"0,1);exit(0);//\"/>") << "1);exit(0);//"
      << "layout";
  QTest::newRow("grid stretch as an expression")
      << in_body("<layout class=\"QGridLayout\" name=\"g\" columnstretch=\"1+1\"/>") << "1+1" << "layout";
  QTest::newRow("grid minimum height too large for an int")
      << in_body("<layout class=\"QGridLayout\" name=\"g\" rowminimumheight=\"99999999999\"/>") << "99999999999"
      << "layout";
  QTest::newRow("grid minimum width with an empty entry")
      << in_body("<layout class=\"QGridLayout\" name=\"g\" columnminimumwidth=\"1,,2\"/>") << "" << "layout";
  QTest::newRow("item alignment closing the call")
      << in_body("<layout class=\"QVBoxLayout\" name=\"v\"><item alignment=\"Qt::AlignLeft);exit(0\">"
                 "<widget class=\"QLabel\" name=\"a\"/></item></layout>")
      << "Qt::AlignLeft);exit(0" << "item";
  QTest::newRow("item alignment with a blank part")
      << in_body("<layout class=\"QGridLayout\" name=\"g\"><item row=\"0\" column=\"0\" "
                 "alignment=\"Qt::AlignLeft| Qt::AlignTop\"><widget class=\"QLabel\" name=\"a\"/></item></layout>")
      << " Qt::AlignTop" << "item";
  QTest::newRow("signal") << in_root(connection("a", "clicked());exit((", "c", "close()")) << "clicked());exit(("
                          << "signal";
  QTest::newRow("slot") << in_root(connection("a", "clicked()", "c", "close()//")) << "close()//" << "slot";
  QTest::newRow("declared signal") << in_root("<slots><signal>changed(int);f(</signal></slots>")
                                   << "changed(int);f(" << "signal";
  QTest::newRow("declared slot without parentheses") << in_root("<slots><slot>a b</slot></slots>") << "a b"
                                                     << "slot";
  // Names the generated class cannot declare as functions.
  for (const char *name : {"emit", "NULL", "errno", "parent", "TForm", "FORMHEADERFILE", "__x", "_Slot", "delete"})
    QTest::addRow("declared slot named %s", name)
        << in_root(QString("<slots><slot>%1()</slot></slots>").arg(name)) << QString(name) + "()" << "slot";
  QTest::newRow("declared signal named like a macro")
      << in_root("<slots><signal>Q_OBJECT(int)</signal></slots>") << "Q_OBJECT(int)" << "signal";
  QTest::newRow("custom widget class")
      << in_root("<customwidgets><customwidget><class>My Widget</class></customwidget></customwidgets>")
      << "My Widget" << "class";
  QTest::newRow("custom widget base")
      << in_root("<customwidgets><customwidget><class>W</class><extends>QWidget{}</extends></customwidget>"
                 "</customwidgets>")
      << "QWidget{}" << "extends";
  QTest::newRow("custom widget header")
      << in_root("<customwidgets><customwidget><class>W</class><header>w.h\"&#10;#include \"x.h</header>"
                 "</customwidget></customwidgets>")
      << "w.h\"\n#include \"x.h" << "header";
}

void TestTranslator2::Hostile_Texts()
{
  QFETCH(QString, form);
  QFETCH(QString, text);
  QFETCH(QString, node);
  QVERIFY(!Translate(form));
  QCOMPARE(result.error_message, QString("Invalid text '%1' in node '%2'.").arg(text, node));
}

// The statements of a direct child of a plain form: its creation and its
// object name.
TLines Child(const QString &variable, const QString &class_name, const QString &object_name = QString())
{
  return {"", QString("%1 = new %2(this);").arg(variable, class_name),
          QString("%1->setObjectName(QStringLiteral(\"%2\"));")
              .arg(variable, object_name.isNull() ? variable : object_name)};
}

QString Renamed(const QString &drawn, const QString &reason, const QString &variable)
{
  return QString("Object name '%1' %2, renamed to '%3'").arg(drawn, reason, variable);
}

void TestTranslator2::Object_Names_data()
{
  Add_Statement_Columns();
  const QString in_use = "is already in use";
  const QString reserved = "is reserved in the generated code";
  const QString no_identifier = "is not an identifier";
  auto label = [](const QString &name) { return QString("<widget class=\"QLabel\" name=\"%1\"/>").arg(name); };

  QTest::newRow("a name used twice: the first keeps it, the second is renamed")
      << "QWidget"
      << "<layout class=\"QVBoxLayout\" name=\"box\"><item>" + label("label_9") + "</item><item>" + label("label_9") +
             "</item></layout>"
      << ""
      << TLines{"", "box = new QVBoxLayout(this);", Named("box"), "", "label_9 = new QLabel(this);",
                Named("label_9"), "box->addWidget(label_9);", "", "label_9_2 = new QLabel(this);",
                "label_9_2->setObjectName(QStringLiteral(\"label_91\"));", "box->addWidget(label_9_2);"}
      << TLines{} << TLines{Renamed("label_9", in_use, "label_9_2")};
  QTest::newRow("a new name keeps clear of names drawn later, and of the form's own")
      << "QWidget" << label("a") + label("a") + label("Form") + label("a_2")
      << "" << Child("a", "QLabel") + Child("a_3", "QLabel", "a1") + Child("Form_2", "QLabel", "Form1") +
                Child("a_2", "QLabel")
      << TLines{} << TLines{Renamed("a", in_use, "a_3"), Renamed("Form", in_use, "Form_2")};
  QTest::newRow("names of the generated class, of Qt's and C's macros and reserved names")
      << "QWidget"
      << label("parent") + label("flags") + label("TForm") + label("FORMHEADERFILE") + label("signals") +
             label("emit") + label("NULL") + label("errno") + label("EOF") + label("__x") + label("_Label") +
             label("true") + label("connect")
      << ""
      << Child("parent_2", "QLabel", "parent") + Child("flags_2", "QLabel", "flags") +
             Child("TForm_2", "QLabel", "TForm") + Child("FORMHEADERFILE_2", "QLabel", "FORMHEADERFILE") +
             Child("signals_2", "QLabel", "signals") + Child("emit_2", "QLabel", "emit") +
             Child("NULL_2", "QLabel", "NULL") + Child("errno_2", "QLabel", "errno") +
             Child("EOF_2", "QLabel", "EOF") + Child("x", "QLabel", "__x") + Child("Label", "QLabel", "_Label") +
             Child("true_2", "QLabel", "true") + Child("connect_2", "QLabel", "connect")
      << TLines{}
      << TLines{Renamed("parent", reserved, "parent_2"), Renamed("flags", reserved, "flags_2"),
                Renamed("TForm", reserved, "TForm_2"), Renamed("FORMHEADERFILE", reserved, "FORMHEADERFILE_2"),
                Renamed("signals", reserved, "signals_2"), Renamed("emit", reserved, "emit_2"),
                Renamed("NULL", reserved, "NULL_2"), Renamed("errno", reserved, "errno_2"),
                Renamed("EOF", reserved, "EOF_2"), Renamed("__x", reserved, "x"),
                Renamed("_Label", reserved, "Label"), Renamed("true", reserved, "true_2"),
                Renamed("connect", reserved, "connect_2")};
  QTest::newRow("keywords, and a reserved start that leaves nothing")
      << "QWidget" << label("delete") + label("class") + label("__") + label("_1")
      << "" << Child("delete_2", "QLabel", "delete") + Child("class_2", "QLabel", "class") +
                Child("label", "QLabel", "__") + Child("_1", "QLabel")
      << TLines{} << TLines{Renamed("delete", reserved, "delete_2"), Renamed("class", reserved, "class_2"),
                            Renamed("__", reserved, "label")};
  QTest::newRow("names that are no identifiers: characters replaced, then made unique")
      << "QWidget" << label("editor_create_new file") + label("1a") + label("a-b") + label("a_b") +
                          label("na\u00efve") + "<action name=\"act.ion\"/>"
      << ""
      << TLines{"", "act_ion = new QAction(this);", "act_ion->setObjectName(QStringLiteral(\"act_ion\"));"} +
             Child("editor_create_new_file", "QLabel") +
             Child("_1a", "QLabel", "1a") + Child("a_b_2", "QLabel", "a_b") + Child("a_b", "QLabel", "a_b1") +
             Child("na_ve", "QLabel", "na\\u00EFve")
      << TLines{} << TLines{Renamed("editor_create_new file", no_identifier, "editor_create_new_file"),
                            Renamed("1a", no_identifier, "_1a"), Renamed("a-b", no_identifier, "a_b_2"),
                            Renamed("na\u00efve", no_identifier, "na_ve"), Renamed("act.ion", no_identifier, "act_ion")};
  // Each becomes "_", whose scheme would give "__2", "__3" ..., all reserved.
  QTest::newRow("names that all become an underscore: the class names them")
      << "QWidget"
      << label("_") + label("_") + label("\u00e9") + label("\u00fc") + label("\u03b1") + label("\u03b2") +
             label("-") + label("+") + label("___")
      << ""
      << Child("_", "QLabel") + Child("label", "QLabel", "_1") + Child("label_2", "QLabel", "\\u00E9") +
             Child("label_3", "QLabel", "\\u00FC") + Child("label_4", "QLabel", "\\u03B1") +
             Child("label_5", "QLabel", "\\u03B2") + Child("label_6", "QLabel", "_2") +
             Child("label_7", "QLabel", "_3") + Child("label_8", "QLabel", "___")
      << TLines{}
      << TLines{Renamed("_", in_use, "label"), Renamed("\u00e9", no_identifier, "label_2"),
                Renamed("\u00fc", no_identifier, "label_3"), Renamed("\u03b1", no_identifier, "label_4"),
                Renamed("\u03b2", no_identifier, "label_5"), Renamed("-", no_identifier, "label_6"),
                Renamed("+", no_identifier, "label_7"), Renamed("___", reserved, "label_8")};
  QTest::newRow("nameless widgets named like nameless layouts")
      << "QWidget"
      << "<widget class=\"QLabel\"/><widget class=\"QLabel\" name=\"\"/><widget class=\"Line\"/>"
         "<widget class=\"QFrame\" name=\"frame\"><layout class=\"QHBoxLayout\"><item><widget class=\"QPushButton\"/>"
         "</item></layout></widget>" + label("label_3")
      << ""
      << Child("label", "QLabel") + Child("label_2", "QLabel") + Child("line", "QFrame") +
             TLines{"line->setFrameShadow(QFrame::Sunken);"} + Child("frame", "QFrame") +
             TLines{"", "hboxLayout = new QHBoxLayout(frame);", Named("hboxLayout"), "",
                    "pushButton = new QPushButton(frame);", Named("pushButton"), "hboxLayout->addWidget(pushButton);"} +
             Child("label_3", "QLabel")
      << TLines{} << TLines{};
  // The geometry the designer writes for every spacer is ignored quietly.
  QTest::newRow("spacer properties other than its own are not handled")
      << "QWidget"
      << "<layout class=\"QVBoxLayout\" name=\"box\"><item><spacer name=\"gap\"><property name=\"geometry\">"
         "<rect><x>1</x><y>2</y><width>3</width><height>4</height></rect></property><property name=\"sizePolicy\">"
         "<sizepolicy hsizetype=\"Fixed\" vsizetype=\"Fixed\"/></property><property name=\"spacerName\" stdset=\"0\">"
         "<string>x</string></property><property name=\"sizeType\"><enum>QSizePolicy::Fixed</enum></property>"
         "</spacer></item></layout>"
      << ""
      << TLines{"", "box = new QVBoxLayout(this);", Named("box"), "",
                "gap = new QSpacerItem(0,0,QSizePolicy::Minimum,QSizePolicy::Fixed);", "box->addItem(gap);"}
      << TLines{} << TLines{"Property 'sizePolicy' not handled", "Property 'spacerName' not handled"};
}

void TestTranslator2::Object_Names()
{
  Check_Statements();
}

void TestTranslator2::References_data()
{
  Add_Statement_Columns();
  const QString actions = "<action name=\"act\"/><action name=\"act\"/>";
  QTest::newRow("references by a name used twice mean the first object")
      << "QWidget"
      << actions + "<widget class=\"QMenu\" name=\"menu\"><addaction name=\"act\"/></widget>"
                   "<widget class=\"QLineEdit\" name=\"edit\"/><widget class=\"QLineEdit\" name=\"edit\"/>"
      << "<tabstops><tabstop>edit</tabstop><tabstop>menu</tabstop></tabstops><connections><connection>"
         "<sender>edit</sender><signal>returnPressed()</signal><receiver>act</receiver><slot>trigger()</slot>"
         "</connection></connections>"
      << TLines{"", "act = new QAction(this);", Named("act"), "act_2 = new QAction(this);",
                "act_2->setObjectName(QStringLiteral(\"act1\"));", "", "menu = new QMenu(this);", Named("menu"),
                "menu->addAction(act);", "", "edit = new QLineEdit(this);", Named("edit"), "",
                "edit_2 = new QLineEdit(this);", "edit_2->setObjectName(QStringLiteral(\"edit1\"));", "",
                "QWidget::setTabOrder(edit,menu);"}
      << TLines{"", "connect(edit,SIGNAL(returnPressed(void)),act,SLOT(trigger(void)));"}
      << TLines{"Object name 'act' is already in use, renamed to 'act_2'",
                "Object name 'edit' is already in use, renamed to 'edit_2'"};
  QTest::newRow("add-action entries naming no action or menu are skipped")
      << "QWidget"
      << "<widget class=\"QMenu\" name=\"menu\"><addaction name=\"gone\"/><addaction name=\"edit\"/>"
         "<addaction name=\"\"/></widget><widget class=\"QLineEdit\" name=\"edit\"/><addaction name=\"gone\"/>"
      << ""
      << TLines{"", "menu = new QMenu(this);", Named("menu"), "", "edit = new QLineEdit(this);", Named("edit")}
      << TLines{}
      << TLines{"Object 'gone' not declared, add-action entry skipped",
                "Object 'edit' is not an action or menu, add-action entry skipped",
                "Object '' not declared, add-action entry skipped",
                "Object 'gone' not declared, add-action entry skipped"};
  QTest::newRow("a renamed object is referred to by its new name")
      << "QWidget"
      << "<widget class=\"QPushButton\" name=\"ok button\"/><action name=\"parent\"/>"
         "<widget class=\"QMenu\" name=\"NULL\"><addaction name=\"parent\"/></widget><addaction name=\"NULL\"/>"
      << "<tabstops><tabstop>ok button</tabstop><tabstop>NULL</tabstop></tabstops>"
         "<connections><connection><sender>ok button</sender><signal>clicked()</signal><receiver>parent</receiver>"
         "<slot>trigger()</slot></connection></connections>"
      << TLines{"", "parent_2 = new QAction(this);", "parent_2->setObjectName(QStringLiteral(\"parent\"));", "",
                "ok_button = new QPushButton(this);", "ok_button->setObjectName(QStringLiteral(\"ok_button\"));", "",
                "NULL_2 = new QMenu(this);", "NULL_2->setObjectName(QStringLiteral(\"NULL\"));",
                "NULL_2->addAction(parent_2);", "this->addAction(NULL_2->menuAction());", "",
                "QWidget::setTabOrder(ok_button,NULL_2);"}
      << TLines{"", "connect(ok_button,SIGNAL(clicked(void)),parent_2,SLOT(trigger(void)));"}
      << TLines{"Object name 'ok button' is not an identifier, renamed to 'ok_button'",
                "Object name 'parent' is reserved in the generated code, renamed to 'parent_2'",
                "Object name 'NULL' is reserved in the generated code, renamed to 'NULL_2'"};
}

void TestTranslator2::References()
{
  Check_Statements();
}

void TestTranslator2::Deep_Nesting_data()
{
  QTest::addColumn<QString>("kind");
  for (const char *kind : {"pages", "menus", "layouts", "widgets in layouts", "tree items"})
    QTest::newRow(kind) << QString(kind);
}

void TestTranslator2::Deep_Nesting()
{
  QFETCH(QString, kind);
  QVERIFY2(Translate(Deep_Form(kind)), qPrintable(result.error_message));
  QVERIFY(result.construction_statements.size() > 300);
  // Nested item names must not grow with the depth of the tree.
  for (const TObjectDeclaration &declaration : result.Local_Objects())
    QVERIFY2(declaration.name.size() < 120, qPrintable(declaration.name));
}

void TestTranslator2::Dispatch_Class_data()
{
  QTest::addColumn<TLines>("bases");  // "class:extends"
  QTest::addColumn<QString>("class_name");
  QTest::addColumn<QString>("expected");

  QTest::newRow("special Qt class") << TLines{} << "QTabWidget" << "QTabWidget";
  QTest::newRow("ordinary Qt class") << TLines{} << "QLabel" << "QLabel";
  QTest::newRow("custom class of a special base") << TLines{"Tabs:QTabWidget"} << "Tabs" << "QTabWidget";
  QTest::newRow("chain of custom classes") << TLines{"A:B", "B:QMenu"} << "A" << "QMenu";
  QTest::newRow("chain to an ordinary class") << TLines{"A:B", "B:QLabel"} << "A" << "A";
  QTest::newRow("cycle of bases") << TLines{"A:B", "B:A"} << "A" << "A";
  QTest::newRow("own base") << TLines{"A:A"} << "A" << "A";
  QTest::newRow("no base") << TLines{"A:"} << "A" << "A";
}

void TestTranslator2::Dispatch_Class()
{
  QFETCH(TLines, bases);
  QFETCH(QString, class_name);
  QFETCH(QString, expected);
  TFormResult record;
  for (const QString &pair : bases) {
    TCustomWidget custom;
    custom.class_name = pair.section(':', 0, 0);
    custom.extends = pair.section(':', 1);
    record.custom_widgets.insert(custom.class_name, custom);
  }
  TFormTranslator translator(record, Test_Run::Options());
  QCOMPARE(translator.Dispatch_Class(class_name), expected);
}

QTEST_APPLESS_MAIN(TestTranslator2)
#include "test_translator2.moc"
