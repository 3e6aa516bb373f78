// The widget tree: widgets, their containers and attach calls, actions,
// add-action references and the custom widgets a form declares.

#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

#include <QHash>
#include <QStringBuilder>

#include <vector>

namespace {

using TMode = TFormTranslator::TWidgetMode;

// Classes that the widget tree handles in a way of their own. A custom
// widget is dispatched as the first of these along its chain of bases.
bool Is_Special_Class(const QString &class_name)
{
  static const QSet<QString> classes = {
      "QTreeWidget", "QTableWidget", "QListWidget", "QTabWidget", "QComboBox",
      "QStackedWidget", "QToolBar", "QDockWidget", "QScrollArea", "QSplitter",
      "QMdiArea", "QMenu", "QToolBox", "QWizard", "QMainWindow", "QMenuBar",
      "QStatusBar", "QWidget"};
  return classes.contains(class_name);
}

// The widget classes of Qt Widgets that Designer offers. A form that
// declares one of them as a custom widget (forms ported from other
// libraries do, with the old library's header) still means Qt's class, as
// Qt's form compiler reads it: the declaration is left out.
bool Is_Qt_Widget_Class(const QString &class_name)
{
  static const QSet<QString> classes = {
      "QWidget", "QDialog", "QMainWindow", "QFrame", "QLabel", "QPushButton", "QToolButton", "QRadioButton",
      "QCheckBox", "QCommandLinkButton", "QDialogButtonBox", "QListView", "QTreeView", "QTableView",
      "QColumnView", "QUndoView", "QListWidget", "QTreeWidget", "QTableWidget", "QGroupBox", "QScrollArea",
      "QToolBox", "QTabWidget", "QStackedWidget", "QMdiArea", "QDockWidget", "QComboBox", "QFontComboBox",
      "QLineEdit", "QTextEdit", "QPlainTextEdit", "QTextBrowser", "QSpinBox", "QDoubleSpinBox", "QTimeEdit",
      "QDateEdit", "QDateTimeEdit", "QDial", "QScrollBar", "QSlider", "QKeySequenceEdit", "QGraphicsView",
      "QCalendarWidget", "QLCDNumber", "QProgressBar", "QMenuBar", "QMenu", "QToolBar", "QStatusBar",
      "QSplitter", "QWizard", "QWizardPage"};
  return classes.contains(class_name);
}

// The method by which a container takes a child as one of its pages; empty
// for containers without one (a child then only needs its parent).
QString Page_Method(const QString &container_class)
{
  static const QHash<QString, QString> methods = {
      {"QTabWidget", "addTab"},      {"QStackedWidget", "addWidget"},
      {"QToolBar", "addWidget"},     {"QDockWidget", "setWidget"},
      {"QScrollArea", "setWidget"},  {"QSplitter", "addWidget"},
      {"QMdiArea", "addSubWindow"},  {"QMenu", "addMenu"},
      {"QToolBox", "addItem"},       {"QWizard", "addPage"}};
  return methods.value(container_class);
}

// The <attribute> children of a widget element with their names, read once
// for the attach call. A value is read only where a call asks for it, so an
// attribute no call uses cannot fail the translation.
struct TWidgetAttribute
{
  QString name;
  TXmlElement element;
};
using TWidgetAttributes = std::vector<TWidgetAttribute>;

TWidgetAttributes Read_Widget_Attributes(TFormTranslator &t, const TXmlElement &widget)
{
  TWidgetAttributes attributes;
  for (const TXmlElement &attribute : t.xml.Child_Elements(widget, QStringLiteral("attribute")))
    attributes.push_back({t.xml.Read_Attribute(attribute, QStringLiteral("name"), true), attribute});
  return attributes;
}

// ",text" for every attribute whose value is a text, in document order.
QString Text_Attributes(TFormTranslator &t, const TWidgetAttributes &attributes)
{
  QString texts;
  for (const TWidgetAttribute &attribute : attributes) {
    const TPropertyValue value = t.Read_Property_Value(attribute.element);
    if (value.Is_Text())
      texts += "," + value.code;
  }
  return texts;
}

// A page's caption goes into the attach call (tab title, tool box label);
// its tool tip and what's this texts follow as calls of their own, since
// no attach overload takes them.
void Attach_Page(TFormTranslator &t, const QString &parent, const QString &parent_kind,
                 const QString &method, const QString &name, const TWidgetAttributes &attributes)
{
  TStatements &statements = t.result.construction_statements;
  const bool tab = parent_kind == QLatin1String("QTabWidget");
  const bool box = parent_kind == QLatin1String("QToolBox");
  QString statement = QString("\t%1->%2(%3").arg(parent, method, name);
  if (!tab && !box) {
    statements.append(statement + ");");
    return;
  }
  const QString caption_name = tab ? "title" : "label";
  QString caption;
  bool has_caption = false;
  QString icon;
  QStringList extras;
  for (const TWidgetAttribute &a : attributes) {
    const QString &attribute = a.name;
    QString setter;
    // Both attach calls have an overload with the icon before the caption.
    if (t.Mode().Writes_Icon_Values() && attribute == QLatin1String("icon") && icon.isEmpty()) {
      const TPropertyValue value = t.Read_Property_Value(a.element);
      if (value.kind == TValueKind::Icon)
        icon = "," + t.Declare_Icon(value.parts);
      continue;
    }
    if (attribute == caption_name && !has_caption)
      setter = "caption";
    else if (attribute == QLatin1String("toolTip"))
      setter = tab ? "setTabToolTip" : "setItemToolTip";
    else if (attribute == QLatin1String("whatsThis") && tab)
      setter = "setTabWhatsThis";
    else
      continue;
    const TPropertyValue value = t.Read_Property_Value(a.element);
    if (!value.Is_Text())
      continue;
    if (setter == QLatin1String("caption")) {
      caption = value.code;
      has_caption = true;
    } else {
      extras.append(QString("\t%1->%2(%1->indexOf(%3),%4);").arg(parent, setter, name, value.code));
    }
  }
  // Both attach calls need a caption argument; a form without one gets none.
  statement += icon + "," + (has_caption ? caption : QString("QString()")) + ");";
  statements.append(statement);
  statements.append(extras);
}

// The area argument of a main window's addDockWidget or addToolBar call, or
// empty when the form names none.
QString Dock_Area(TFormTranslator &t, const TWidgetAttributes &attributes)
{
  for (const TWidgetAttribute &attribute : attributes) {
    if (attribute.name != QLatin1String("dockWidgetArea"))
      continue;
    const TPropertyValue value = t.Read_Property_Value(attribute.element);
    if (value.kind == TValueKind::Number)
      return QString("static_cast<Qt::DockWidgetArea>(%1)").arg(value.number);
    if (value.Is_Text())
      return value.code;
  }
  return QString();
}

QString Tool_Bar_Area(TFormTranslator &t, const TWidgetAttributes &attributes)
{
  for (const TWidgetAttribute &attribute : attributes) {
    if (attribute.name == QLatin1String("toolBarBreak"))
      continue;
    const TPropertyValue value = t.Read_Property_Value(attribute.element);
    if (value.Is_Text())
      return value.code;
    if (value.kind == TValueKind::Number && attribute.name == QLatin1String("toolBarArea"))
      return QString("static_cast<Qt::ToolBarArea>(%1)").arg(value.number);
  }
  return QString();
}

// Whether a tool bar starts a new row of tool bars (complete output only).
bool Tool_Bar_Break(TFormTranslator &t, const TWidgetAttributes &attributes)
{
  for (const TWidgetAttribute &attribute : attributes) {
    if (attribute.name == QLatin1String("toolBarBreak")) {
      const TPropertyValue value = t.Read_Property_Value(attribute.element);
      return value.Is_Text() && value.code == QLatin1String("true");
    }
  }
  return false;
}

// The attach call of a main window's parts; empty when the widget is not one.
QString Main_Window_Attach(TFormTranslator &t, const QString &parent, const QString &name,
                           const QString &kind, const TWidgetAttributes &attributes)
{
  if (kind == QLatin1String("QMenuBar"))
    return QString("\t%1->setMenuBar(%2").arg(parent, name) + Text_Attributes(t, attributes) + ");";
  if (kind == QLatin1String("QStatusBar"))
    return QString("\t%1->setStatusBar(%2").arg(parent, name) + Text_Attributes(t, attributes) + ");";
  if (kind == QLatin1String("QWidget"))
    return QString("\t%1->setCentralWidget(%2").arg(parent, name) + Text_Attributes(t, attributes) + ");";
  if (kind == QLatin1String("QDockWidget")) {
    QString area = Dock_Area(t, attributes);
    if (area.isEmpty())
      area = "Qt::LeftDockWidgetArea";  // the area a new dock widget gets in the designer
    return QString("\t%1->addDockWidget(%2,%3);").arg(parent, area, name);
  }
  if (kind == QLatin1String("QToolBar")) {
    const QString area = Tool_Bar_Area(t, attributes);
    if (area.isEmpty())
      return QString("\t%1->addToolBar(%2);").arg(parent, name);
    return QString("\t%1->addToolBar(%2,%3);").arg(parent, area, name);
  }
  return QString();
}

// A child of the form itself, or a menu of a menu bar: created with its
// parent, then attached by what it is; the parts of a main window only to a
// main window, anything else as a page when the parent has a page method.
void Create_Direct_Child(TFormTranslator &t, const QString &parent, const QString &parent_kind,
                         const QString &name, const QString &class_name, const QString &kind,
                         const TWidgetAttributes &attributes)
{
  TStatements &statements = t.result.construction_statements;
  statements.append(QString("\t%1 = new %2(%3);").arg(name, class_name, parent));
  t.Add_Object_Name(name);
  if (parent_kind == QLatin1String("QMenuBar") && kind == QLatin1String("QMenu")) {
    statements.append(QString("\t%1->addMenu(%2").arg(parent, name) + Text_Attributes(t, attributes) + ");");
    return;
  }
  if (parent_kind == QLatin1String("QMainWindow")) {
    const QString statement = Main_Window_Attach(t, parent, name, kind, attributes);
    if (!statement.isEmpty()) {
      statements.append(statement);
      if (t.Mode().Writes_Tool_Bar_Breaks() && kind == QLatin1String("QToolBar") && Tool_Bar_Break(t, attributes))
        statements.append(QString("\t%1->insertToolBarBreak(%2);").arg(parent, name));
      return;
    }
  }
  const QString method = Page_Method(parent_kind);
  if (!method.isEmpty())
    Attach_Page(t, parent, parent_kind, method, name, attributes);
}

// A tool box and a scroll area fit their scroll bars to a page's size when
// it is attached: such a page is attached once it is built, with its size,
// layout and children, as Qt's form compiler does. A tool box page attached
// empty leaves the scroll bars of the box's own scroll area with the range
// of an empty page, their containers never laid out while it is hidden.
// The complete output attaches the pages of every container so, as Qt's
// form compiler orders it: a page attached empty and built in the stack
// lays out its hidden children (text edits' scroll bars, list viewports)
// at other moments than one attached whole.
bool Attached_When_Built(TFormTranslator &t, const QString &parent_kind, TMode mode)
{
  if (mode != TMode::Page)
    return false;
  if (parent_kind == QLatin1String("QToolBox"))
    return true;
  static const QSet<QString> containers = {"QTabWidget", "QStackedWidget", "QDockWidget", "QWizard", "QMdiArea"};
  return t.Mode().Attaches_Pages_When_Built() && containers.contains(parent_kind);
}

// A scroll area's page is attached by the scroll area itself, once the page
// is built and the scroll area's own properties are set, as Qt's form
// compiler orders it: attached before its frame and resizing mode are set,
// the viewport of a scroll area on a hidden page keeps another geometry
// than Qt's. The default output attaches the page at once, as it always did.
bool Attached_By_Scroll_Area(TFormTranslator &t, const QString &kind)
{
  return kind == QLatin1String("QScrollArea") && t.Mode().Attaches_Scroll_Area_Pages_When_Built();
}

// A child widget of a container: made parentless and attached as a page when
// the container has a page method, otherwise simply created on its parent.
// A menu does not take ownership of its sub-menus, so they keep their parent.
// A splitter's page is made on the splitter: the splitter takes it in when it
// is born, before it has a name, so that the handle is as drawn (unnamed) and
// the splitter divides its space as the designer shows it.
void Create_Page(TFormTranslator &t, const QString &parent, const QString &parent_kind,
                 const QString &name, const QString &class_name, const TWidgetAttributes &attributes)
{
  TStatements &statements = t.result.construction_statements;
  const QString method = Page_Method(parent_kind);
  if (method.isEmpty() || parent_kind == QLatin1String("QMenu") || parent_kind == QLatin1String("QSplitter"))
    statements.append(QString("\t%1 = new %2(%3);").arg(name, class_name, parent));
  else
    statements.append(QString("\t%1 = new %2();").arg(name, class_name));
  t.Add_Object_Name(name);
  if (!method.isEmpty() && !Attached_When_Built(t, parent_kind, TMode::Page) &&
      !Attached_By_Scroll_Area(t, parent_kind))
    Attach_Page(t, parent, parent_kind, method, name, attributes);
}

void Create_Widget(TFormTranslator &t, const QString &parent, const QString &parent_class,
                   const QString &name, const QString &class_name, const QString &kind,
                   const TXmlElement &widget, TMode mode)
{
  if (mode == TMode::Layout_Child) {
    t.result.construction_statements.append(QString("\t%1 = new %2(%3);").arg(name, class_name, parent));
    t.Add_Object_Name(name);
  } else if (mode == TMode::Page) {
    Create_Page(t, parent, t.Dispatch_Class(parent_class), name, class_name, Read_Widget_Attributes(t, widget));
  } else {
    Create_Direct_Child(t, parent, t.Dispatch_Class(parent_class), name, class_name, kind,
                        Read_Widget_Attributes(t, widget));
  }
}

// The content of a widget: items of the item widgets, pages of everything
// else. Returns the names of the pages made.
QStringList Add_Children(TFormTranslator &t, const QString &name, const QString &class_name,
                         const QString &kind, const TXmlElement &widget)
{
  QStringList pages;
  if (kind == QLatin1String("QTreeWidget")) {
    t.Add_Tree_Header(name, widget);
    t.Add_Tree_Items(name, widget);
  } else if (kind == QLatin1String("QTableWidget")) {
    t.Add_Table_Columns(name, widget);
    t.Add_Table_Rows(name, widget);
    t.Add_Table_Items(name, widget);
  } else if (kind == QLatin1String("QListWidget")) {
    t.Add_List_Items(name, widget);
  } else if (kind == QLatin1String("QTabWidget")) {
    t.Add_Tab_Pages(name, class_name, widget);
  } else if (kind == QLatin1String("QComboBox")) {
    t.Add_Combo_Items(name, widget);
  } else {
    const bool menu_bar = kind == QLatin1String("QMenuBar");
    for (const TXmlElement &child : t.xml.Child_Elements(widget, QStringLiteral("widget"))) {
      const QString child_class = t.xml.Read_Attribute(child, QStringLiteral("class"));
      const bool menu = t.Dispatch_Class(child_class) == QLatin1String("QMenu");
      pages.append(t.Add_Widget(name, class_name, child, menu_bar && menu ? TMode::Direct_Child : TMode::Page));
    }
  }
  return pages;
}

} // namespace

void TFormTranslator::Add_Custom_Widgets(const TXmlElement &root)
{
  // A new widget tree starts: the menu index follows the (reset) list again.
  menu_index.clear();
  menu_index_size = -1;
  pending_names.clear();
  deferred_actions.clear();
  shared_icons.clear();
  widget_chain.clear();
  const TXmlElement list = xml.Get_Child_Element(root, QStringLiteral("customwidgets"), true);
  if (list.isNull())
    return;
  for (const TXmlElement &entry : xml.Child_Elements(list, QStringLiteral("customwidget"))) {
    TCustomWidget custom;
    const TXmlElement class_element = xml.Get_Child_Element(entry, QStringLiteral("class"));
    custom.class_name = TTextCheck::Identifier_Path(xml.Read_Node_Text(class_element), class_element);
    const TXmlElement extends = xml.Get_Child_Element(entry, QStringLiteral("extends"), true);
    if (!extends.isNull()) {
      custom.extends = xml.Read_Node_Text(extends, true);
      if (!custom.extends.isEmpty())
        TTextCheck::Identifier_Path(custom.extends, extends);
    }
    const TXmlElement header = xml.Get_Child_Element(entry, QStringLiteral("header"), true);
    if (!header.isNull()) {
      custom.header = xml.Read_Node_Text(header, true);
      if (!custom.header.isEmpty())
        TTextCheck::Header_Name(custom.header, header);
      custom.global = xml.Read_Attribute(header, QStringLiteral("location"), true) == QStringLiteral("global");
    }
    const TXmlElement container = xml.Get_Child_Element(entry, QStringLiteral("container"), true);
    custom.container = !container.isNull() && xml.Read_Node_Text(container, true).trimmed().toInt() != 0;
    if (Is_Qt_Widget_Class(custom.class_name)) {
      result.warnings.append(
          QString("Custom widget '%1' is a class of Qt, declaration ignored").arg(custom.class_name));
      continue;
    }
    if (!result.custom_widgets.contains(custom.class_name))
      result.custom_widgets.insert(custom.class_name, custom);
  }
}

QString TFormTranslator::Dispatch_Class(const QString &class_name) const
{
  QString current = class_name;
  // Each step follows one declared base; a cycle of bases ends the walk.
  for (int step = 0; step <= result.custom_widgets.size(); ++step) {
    if (Is_Special_Class(current))
      return current;
    const TCustomWidget *custom = result.Custom_Widget(current);
    if (custom == nullptr || custom->extends.isEmpty())
      break;
    current = custom->extends;
  }
  return class_name;
}

QString TFormTranslator::Add_Widget(const QString &parent, const QString &parent_class, const TXmlElement &widget,
                                    TWidgetMode mode)
{
  QString class_name = TTextCheck::Identifier_Path(xml.Read_Attribute(widget, QStringLiteral("class")), widget);
  const QString base = TNameTable::Nameless_Base(class_name, TNameTable::TKind::Widget);
  const bool line = class_name == QLatin1String("Line");
  if (line)
    class_name = "QFrame";
  const QString kind = Dispatch_Class(class_name);
  const QString name = names.Make_Variable(
      widget, base, kind == QLatin1String("QMenu") ? TNameTable::TKind::Menu : TNameTable::TKind::Widget);
  if (kind == QLatin1String("QMenu") && !Is_Menu_Name(name))
    Note_Menu_Name(name);
  const TLayoutMode layout_mode = Is_Layout_Widget(class_name, widget) ? TLayoutMode::On_Layout_Widget
                                                                      : TLayoutMode::With_Parent;
  Add_Routed_Object(class_name, name);
  result.construction_statements.append(QString());
  widget_chain.append(class_name);
  Create_Widget(*this, parent, parent_class, name, class_name, kind, widget, mode);
  pending_names.remove(name);
  Add_To_Button_Group(name, class_name, widget);
  // The widget's actions exist before its children, which may add them.
  Add_Actions_Of(name, widget);
  const QStringList pages = Add_Children(*this, name, class_name, kind, widget);

  bool has_shadow = false;
  for (const TXmlElement &property : xml.Child_Elements(widget, QStringLiteral("property"))) {
    if (Is_Name_Property(widget, property))
      continue;
    Add_Property(name, class_name, property, -1);
    if (line && xml.Read_Attribute(property, QStringLiteral("name")) == QStringLiteral("frameShadow"))
      has_shadow = true;
  }
  if (line && !has_shadow)
    result.construction_statements.append(QString("\t%1->setFrameShadow(QFrame::Sunken);").arg(name));
  Add_Header_Attributes(name, class_name, widget);
  if (Attached_By_Scroll_Area(*this, kind))
    for (const QString &page : pages)
      Attach_Page(*this, name, kind, Page_Method(kind), page, TWidgetAttributes());

  for (const TXmlElement &layout : xml.Child_Elements(widget, QStringLiteral("layout")))
    Add_Layout(name, layout, layout_mode);
  widget_chain.removeLast();
  const QString parent_kind = Dispatch_Class(parent_class);
  if (Attached_When_Built(*this, parent_kind, mode))
    Attach_Page(*this, parent, parent_kind, Page_Method(parent_kind), name, Read_Widget_Attributes(*this, widget));

  // A block that names a menu or action made later waits as a whole, so
  // that the widget keeps its actions in the order drawn.
  TStatements &statements = result.construction_statements;
  const int first = statements.size();
  bool waits = false;
  for (const TXmlElement &entry : xml.Child_Elements(widget, QStringLiteral("addaction"))) {
    Add_Action_Entry(name, class_name, entry);
    const TNameTable::TEntry *added = names.Find(xml.Read_Attribute(entry, QStringLiteral("name"), true));
    waits = waits || (added != nullptr && pending_names.contains(added->variable));
  }
  if (waits) {
    deferred_actions.append(statements.mid(first));
    statements.Truncate(first);
  }
  if (Mode().Writes_Z_Order())
    Add_Z_Order(widget);
  return name;
}

bool TFormTranslator::Is_Layout_Widget(const QString &class_name, const TXmlElement &widget) const
{
  // A plain widget that only holds a layout, as the designer makes one to
  // lay out widgets of a form without a layout of its own: the designer
  // draws its layout without margins. A native widget, the form itself and
  // the pages of containers are real widgets; so is one with child widgets
  // of its own beside the layout.
  if (class_name != QLatin1String("QWidget") || widget.hasAttribute(QStringLiteral("native")) ||
      !xml.Get_Child_Element(widget, QStringLiteral("widget"), true).isNull())
    return false;
  const QString parent_class = widget_chain.isEmpty() ? result.base_class : widget_chain.last();
  if (parent_class == QLatin1String("QMainWindow"))
    return false;
  const TCustomWidget *custom = result.Custom_Widget(parent_class);
  if (custom != nullptr && custom->container)
    return false;
  for (const char *container : {"QStackedWidget", "QToolBox", "QTabWidget", "QScrollArea", "QMdiArea", "QWizard",
                                "QDockWidget"})
    if (Is_Kind_Of(parent_class, QLatin1String(container)))
      return false;
  return true;
}

void TFormTranslator::Note_Forward_Object(const TXmlElement &element, const TNameTable::TEntry &entry)
{
  Q_UNUSED(element);
  if (entry.kind == TNameTable::TKind::Action) {
    pending_names.insert(entry.variable);
  } else if (entry.kind == TNameTable::TKind::Menu) {
    pending_names.insert(entry.variable);
    if (!Is_Menu_Name(entry.variable))
      Note_Menu_Name(entry.variable);
  }
}

void TFormTranslator::Flush_Deferred_Actions()
{
  if (deferred_actions.isEmpty())
    return;
  result.construction_statements.append(QString());
  result.construction_statements.append(deferred_actions);
  deferred_actions.clear();
}

void TFormTranslator::Add_Actions_Of(const QString &parent, const TXmlElement &widget)
{
  const TXmlChildElements actions = xml.Child_Elements(widget, QStringLiteral("action"));
  const TXmlChildElements groups = xml.Child_Elements(widget, QStringLiteral("actiongroup"));
  if (actions.empty() && groups.empty())
    return;
  result.construction_statements.append(QString());
  for (const TXmlElement &action : actions)
    Add_Action(parent, action);
  for (const TXmlElement &group : groups)
    Add_Action_Group(parent, group);
}

void TFormTranslator::Add_Action_Group(const QString &parent, const TXmlElement &group)
{
  const QString name = names.Make_Variable(group, "actionGroup", TNameTable::TKind::Action_Group);
  Add_Routed_Object("QActionGroup", name);
  result.construction_statements.append(QString("\t%1 = new QActionGroup(%2);").arg(name, parent));
  Add_Object_Name(name);
  for (const TXmlElement &property : xml.Child_Elements(group, QStringLiteral("property")))
    if (!Is_Name_Property(group, property))
      Add_Property(name, QStringLiteral("QActionGroup"), property, -1);
  for (const TXmlElement &action : xml.Child_Elements(group, QStringLiteral("action")))
    Add_Action(name, action);
  for (const TXmlElement &inner : xml.Child_Elements(group, QStringLiteral("actiongroup")))
    Add_Action_Group(name, inner);
}

void TFormTranslator::Add_Action(const QString &parent, const TXmlElement &action)
{
  const QString name = names.Make_Variable(action, "action", TNameTable::TKind::Action);
  Add_Routed_Object("QAction", name);
  result.construction_statements.append(QString("\t%1 = new QAction(%2);").arg(name, parent));
  pending_names.remove(name);
  Add_Object_Name(name);
  for (const TXmlElement &property : xml.Child_Elements(action, QStringLiteral("property")))
    if (!Is_Name_Property(action, property))
      Add_Property(name, QStringLiteral("QAction"), property, -1);
}

void TFormTranslator::Add_Tab_Pages(const QString &name, const QString &class_name, const TXmlElement &widget)
{
  for (const TXmlElement &page : xml.Child_Elements(widget, QStringLiteral("widget")))
    Add_Widget(name, class_name, page, TWidgetMode::Page);
}

void TFormTranslator::Add_Action_Entry(const QString &target, const QString &class_name,
                                       const TXmlElement &addaction)
{
  using TKind = TNameTable::TKind;
  const QString text = xml.Read_Attribute(addaction, QStringLiteral("name"), true);
  const TNameTable::TEntry *added = names.Find(text);
  if (added != nullptr && added->kind == TKind::Menu) {
    result.construction_statements.append(QString("\t%1->addAction(%2->menuAction());").arg(target, added->variable));
  } else if (text == QLatin1String("separator")) {
    // Only menus and tool bars have separators; elsewhere there is no object
    // of that name to add.
    const QString kind = Dispatch_Class(class_name);
    if (kind == QLatin1String("QMenu") || kind == QLatin1String("QToolBar") ||
        (Mode().Writes_Menu_Bar_Separators() && kind == QLatin1String("QMenuBar")))
      result.construction_statements.append(QString("\t%1->addSeparator();").arg(target));
    else
      result.warnings.append("Separator not handled");
  } else if (added == nullptr) {
    result.warnings.append(TNameTable::Missing_Text(text, "add-action entry"));
  } else if (added->kind != TKind::Action) {
    result.warnings.append(TNameTable::Wrong_Kind_Text(text, "an action or menu", "add-action entry"));
  } else {
    result.construction_statements.append(QString("\t%1->addAction(%2);").arg(target, added->variable));
  }
}

void TFormTranslator::Add_Object_Name(const QString &variable)
{
  result.construction_statements.append(QLatin1Char('\t') % variable %
                                        QLatin1String("->setObjectName(QStringLiteral(\"") %
                                        Escape_Literal(names.Object_Name(variable)) % QLatin1String("\"));"));
}

bool TFormTranslator::Is_Menu_Name(const QString &name)
{
  // The list only grows within a translation; a size that differs from the
  // index means it was reset or filled elsewhere.
  if (menu_index_size != result.menu_names.size()) {
    menu_index = QSet<QString>(result.menu_names.cbegin(), result.menu_names.cend());
    menu_index_size = result.menu_names.size();
  }
  return menu_index.contains(name);
}

void TFormTranslator::Note_Menu_Name(const QString &name)
{
  const bool in_step = menu_index_size == result.menu_names.size();
  result.menu_names.append(name);
  if (in_step) {
    menu_index.insert(name);
    ++menu_index_size;
  }
}
