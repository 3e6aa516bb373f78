// Each fixture form is built by the class formwright-cli wrote for it and by
// the setupUi code uic wrote for it; both object trees are described as
// "object attribute" -> value texts and the descriptions must agree: class,
// name and parent of every object, every Qt property, layout placement,
// items of the item widgets, pages of the containers, actions of menus and
// tool bars, and the tab order. Then every button is clicked and every
// action triggered in both, and the two trees are compared again, which
// shows the connections at work. Differences that are known and accepted are
// listed below with their reason; everything else fails the test.
//
// uic connects the form's own signals and slots to the plain base class,
// which has none of them: its "No such slot" warnings are expected.

#include "tformpair.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// A difference between the two builds that is accepted, with its reason.
struct TExpectedDifference
{
  // The default output leaves out what the complete output writes; a
  // difference of both modes is one that no generated code can remove.
  enum TModes { Default_Only, Both_Modes };

  const char *form;         // fixture file name, without ".ui"
  TModes modes;
  const char *key_pattern;  // regular expression over "object attribute"
  const char *reason;
};

using TModes = TExpectedDifference::TModes;

const QVector<TExpectedDifference> Expected_Differences = {
    {"mainwindow", TModes::Default_Only, " windowIcon$",
     "windowIcon is an icon set under another name than icon: reported as not handled, the window has no icon"},
    {"mainwindow", TModes::Default_Only, "^tabWidget page 1$|^tabWidget/QTabBar#0 ",
     "the icon attribute of a tab page is not handled: the tab has no icon, so the tab bar is narrower"},
    {"properties", TModes::Default_Only, "^dateEdit( |/QLineEdit#0 )(date|dateTime|text|displayText)$",
     "a <date> value is reported as not handled: the date edit shows Qt's default date"},
    {"breakbar", TModes::Default_Only,
     "^BreakBar (tool bar secondBar|minimum.*|sizeHint)$|^(centralwidget|firstBar|secondBar) "
     "(frameGeometry|frameSize|geometry|height|pos|rect|size|width|x|y)$",
     "the toolBarBreak attribute of a tool bar is skipped: the second tool bar shares the first one's row, "
     "so the window is laid out differently"},
    {"items", TModes::Default_Only, "^comboBox item 1$",
     "combo box items become one insertItems call of their texts: an item's icon is dropped without a warning"},
    {"items", TModes::Default_Only, "^iconList item 0$",
     "a gradient brush gives only its style, which QBrush::setStyle refuses at run time (\"Wrong use of a "
     "gradient pattern\"): the item has no background, and the translation gave no warning"},
    {"arranged", TModes::Both_Modes, "^formLayout item 1$|^nameEdit (geometry|frameGeometry|normalGeometry|rect|size|width|frameSize)$",
     "uic drops the alignment of a form layout item; both modes keep it, as the form draws it, so no output "
     "that builds the form as drawn can match: the line edit keeps its own width at the left of its row"},
    {"views", TModes::Default_Only, "^browser (source|sourceType)$|^browser/QWidgetTextControl#0/QTextDocument#0 baseUrl$",
     "a <url> value is reported as not handled: the text browser has no source (it shows its html all the same)"},
    {"stackpages", TModes::Default_Only,
     "^\\w+ (childrenRect|frameGeometry|frameRect|frameSize|geometry|minimum\\w*|rect|size|sizeHint|width)$",
     "the default output adds a stack's pages before they are built: the wide label of an inner page not shown "
     "counts towards the form's minimum width, so the form is wider than uic's; --complete adds them built"},
    {"stacking", TModes::Default_Only, "^centralwidget stacking$",
     "the stacking order (<zorder>) is skipped silently: siblings stay in the order they were made"},
    {"stacking", TModes::Default_Only, "^menubar( actions$|/QAction#0 )",
     "a separator of a menu bar is reported as not handled: the menu bar has none"},
    {"stacking", TModes::Default_Only, "^Stacking/QButtonGroup#0 |^loneCheck button group$",
     "a button group the form does not declare is reported and not made: the check box is in no group"},
    {"stacking", TModes::Default_Only, "^nameEdit dynamic badge$",
     "a <cstring> value of a dynamic property is reported as not handled: the property is not set"},
};

using TDescription = QMap<QString, QString>;

// ---------------------------------------------------------------- values

QString Icon_Text(const QIcon &icon)
{
  // An icon of the desktop's theme carries the name it was looked up by.
  const QString theme = icon.name().isEmpty() ? QString() : "theme " + icon.name() + " ";
  if (icon.isNull())
    return theme + "null";
  // The pictures of every mode and state identify the files behind them.
  QStringList parts;
  for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
    for (QIcon::State state : {QIcon::Off, QIcon::On}) {
      const QImage image = icon.pixmap(QSize(16, 16), mode, state).toImage();
      parts.append(QString::number(qHashBits(image.constBits(), size_t(image.sizeInBytes()))));
    }
  }
  return theme + "icon " + parts.join(',');
}

QString Brush_Text(const QBrush &brush)
{
  QString text = QString("%1/%2").arg(brush.color().name(QColor::HexArgb)).arg(int(brush.style()));
  if (const QGradient *gradient = brush.gradient()) {
    for (const QGradientStop &stop : gradient->stops())
      text += QString(" %1:%2").arg(stop.first).arg(stop.second.name(QColor::HexArgb));
  }
  return text;
}

QString Palette_Text(const QPalette &palette)
{
  QStringList parts;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (int role = 0; role < QPalette::NColorRoles; ++role)
      parts.append(Brush_Text(palette.brush(group, QPalette::ColorRole(role))));
  return parts.join(' ');
}

QString Size_Policy_Text(const QSizePolicy &policy)
{
  return QString("%1,%2 stretch %3,%4 hfw %5 type %6")
      .arg(int(policy.horizontalPolicy()))
      .arg(int(policy.verticalPolicy()))
      .arg(policy.horizontalStretch())
      .arg(policy.verticalStretch())
      .arg(policy.hasHeightForWidth())
      .arg(int(policy.controlType()));
}

// Addresses differ from run to run and say nothing about the form.
QString Debug_Text(const QVariant &value)
{
  QString text;
  QDebug(&text).nospace() << value;
  static const QRegularExpression address("0x[0-9a-fA-F]+");
  return text.replace(address, "0x");
}

QString Object_Id(const QObject *object);

QString Value_Text(const QVariant &value)
{
  switch (value.userType()) {
  case QMetaType::QIcon: return Icon_Text(value.value<QIcon>());
  case QMetaType::QPixmap: {
    const QImage image = value.value<QPixmap>().toImage();
    return image.isNull() ? "null" : QString::number(qHashBits(image.constBits(), size_t(image.sizeInBytes())));
  }
  case QMetaType::QFont: return value.value<QFont>().toString();
  case QMetaType::QPalette: return Palette_Text(value.value<QPalette>());
  case QMetaType::QBrush: return Brush_Text(value.value<QBrush>());
  case QMetaType::QColor: return value.value<QColor>().name(QColor::HexArgb);
  case QMetaType::QSizePolicy: return Size_Policy_Text(value.value<QSizePolicy>());
  case QMetaType::QCursor: return QString::number(int(value.value<QCursor>().shape()));
  case QMetaType::QLocale: return value.toLocale().name();
  case QMetaType::QKeySequence: return value.value<QKeySequence>().toString();
  case QMetaType::QStringList: return value.toStringList().join('|');
  case QMetaType::QDateTime: return value.toDateTime().toString(Qt::ISODateWithMs);
  case QMetaType::QRegion: return QString::number(value.value<QRegion>().rectCount());
  case QMetaType::QRect: {
    const QRect rect = value.toRect();
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
  }
  case QMetaType::QSize: return QString("%1x%2").arg(value.toSize().width()).arg(value.toSize().height());
  case QMetaType::QPoint: return QString("%1,%2").arg(value.toPoint().x()).arg(value.toPoint().y());
  default: break;
  }
  if (!value.isValid())
    return "invalid";
  if (value.canConvert<QObject *>())
    return Object_Id(value.value<QObject *>());
  if (value.canConvert<QString>() && value.userType() < QMetaType::User)
    return value.toString();
  return Debug_Text(value);
}

QString Property_Text(const QObject *object, const QMetaProperty &property)
{
  const QVariant value = property.read(object);
  if (property.isEnumType()) {
    const QMetaEnum meta_enum = property.enumerator();
    const int number = value.toInt();
    return meta_enum.isFlag() ? QString(meta_enum.valueToKeys(number)) : QString(meta_enum.valueToKey(number));
  }
  return Value_Text(value);
}

// --------------------------------------------------------------- objects

// The names of the widgets, layouts and actions of the fixture form being
// compared. Every other object is one that Qt makes on its own inside a
// widget (view ports, tab bars, scroll buttons, menu actions).
QSet<QString> Form_Names;

QSet<QString> Read_Form_Names(const QString &path)
{
  QSet<QString> names;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    qFatal("cannot read %s", qPrintable(path));
  QXmlStreamReader reader(&file);
  const QSet<QString> named_elements = {"widget", "layout", "action", "buttongroup"};
  // Forms of the first format name objects by an objectName property.
  bool in_name_property = false;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (named_elements.contains(reader.name().toString()))
      names.insert(reader.attributes().value("name").toString());
    else if (reader.name() == QLatin1String("property"))
      in_name_property = reader.attributes().value("name") == QLatin1String("objectName");
    else if (in_name_property && reader.name() == QLatin1String("string"))
      names.insert(reader.readElementText());
  }
  // A form class inside namespaces names its top widget a::b::Name, its
  // object name joins the parts with "__".
  for (const QString &name : QSet<QString>(names))
    if (name.contains("::"))
      names.insert(QString(name).replace("::", "__"));
  names.remove(QString());
  return names;
}

bool Is_Internal(const QObject *object)
{
  return !Form_Names.contains(object->objectName());
}

QString Object_Id(const QObject *object)
{
  if (object == nullptr)
    return "-";
  if (!Is_Internal(object))
    return object->objectName();
  const QObject *parent = object->parent();
  int index = 0;
  if (parent != nullptr) {
    for (const QObject *sibling : parent->children()) {
      if (sibling == object)
        break;
      if (Is_Internal(sibling) && qstrcmp(sibling->metaObject()->className(), object->metaObject()->className()) == 0)
        ++index;
    }
  }
  return QString("%1/%2#%3").arg(Object_Id(parent), object->metaObject()->className()).arg(index);
}

// The position of a window depends on the order in which windows appear,
// and the geometry of a hidden widget (a page that is not the current one)
// only means something once its layout runs when it is shown.
bool Is_Placement_Property(const QObject *object, const char *name)
{
  static const QSet<QByteArray> window_placement = {"pos", "geometry", "frameGeometry", "normalGeometry", "x", "y"};
  static const QSet<QByteArray> placement = {"pos",    "geometry", "frameGeometry", "normalGeometry", "x",
                                             "y",      "width",    "height",        "size",           "rect",
                                             "frameSize", "childrenRect", "childrenRegion", "frameRect"};
  const QWidget *widget = qobject_cast<const QWidget *>(object);
  if (widget == nullptr)
    return false;
  if (widget->isWindow())
    return window_placement.contains(name);
  // Only windows have a normal geometry; a child keeps what it had when it
  // was made without a parent.
  if (qstrcmp(name, "normalGeometry") == 0)
    return true;
  return !widget->isVisible() && placement.contains(name);
}

void Describe_Properties(const QObject *object, const QString &id, TDescription &out)
{
  const QMetaObject *meta = object->metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    // Qt declares a few properties of types it never registered.
    if (!property.isReadable() || property.userType() == QMetaType::UnknownType ||
        qstrcmp(property.name(), "objectName") == 0 ||
        Is_Placement_Property(object, property.name()))
      continue;
    out[id + " " + property.name()] = Property_Text(object, property);
  }
  for (const QByteArray &name : object->dynamicPropertyNames()) {
    if (!name.startsWith("_q_"))
      out[id + " dynamic " + name] = Value_Text(object->property(name));
  }
}

QString Action_Text(const QAction *action)
{
  if (action->menu() != nullptr)
    return "menu " + Object_Id(action->menu());
  if (action->isSeparator() && Is_Internal(action))
    return "separator";
  return Object_Id(action);
}

void Describe_Actions(const QWidget *widget, const QString &id, TDescription &out)
{
  QStringList actions;
  for (const QAction *action : widget->actions())
    actions.append(Action_Text(action));
  if (!actions.isEmpty())
    out[id + " actions"] = actions.join(", ");
}

// ----------------------------------------------------------------- items

QString Item_Data_Text(const std::function<QVariant(int)> &data)
{
  static const int roles[] = {Qt::DisplayRole,    Qt::DecorationRole, Qt::ToolTipRole,  Qt::StatusTipRole,
                              Qt::WhatsThisRole,  Qt::FontRole,       Qt::TextAlignmentRole,
                              Qt::BackgroundRole, Qt::ForegroundRole, Qt::CheckStateRole, Qt::SizeHintRole,
                              Qt::UserRole};
  QStringList parts;
  for (int role : roles) {
    const QVariant value = data(role);
    if (value.isValid())
      parts.append(QString("%1=%2").arg(role).arg(Value_Text(value)));
  }
  return parts.join("; ");
}

void Describe_Combo_Items(const QComboBox *combo, const QString &id, TDescription &out)
{
  for (int i = 0; i < combo->count(); ++i)
    out[QString("%1 item %2").arg(id).arg(i)] =
        Item_Data_Text([&](int role) { return combo->itemData(i, role); });
}

void Describe_List_Items(const QListWidget *list, const QString &id, TDescription &out)
{
  for (int i = 0; i < list->count(); ++i) {
    const QListWidgetItem *item = list->item(i);
    out[QString("%1 item %2").arg(id).arg(i)] =
        Item_Data_Text([&](int role) { return item->data(role); }) +
        QString(" flags %1").arg(int(item->flags()));
  }
}

void Describe_Tree_Item(const QTreeWidgetItem *item, const QString &key, TDescription &out)
{
  for (int column = 0; column < item->columnCount(); ++column)
    out[QString("%1 column %2").arg(key).arg(column)] =
        Item_Data_Text([&](int role) { return item->data(column, role); });
  out[key + " flags"] = QString::number(int(item->flags()));
  for (int i = 0; i < item->childCount(); ++i)
    Describe_Tree_Item(item->child(i), QString("%1.%2").arg(key).arg(i), out);
}

void Describe_Tree_Items(const QTreeWidget *tree, const QString &id, TDescription &out)
{
  Describe_Tree_Item(tree->headerItem(), id + " header", out);
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    Describe_Tree_Item(tree->topLevelItem(i), QString("%1 item %2").arg(id).arg(i), out);
}

QString Table_Item_Text(const QTableWidgetItem *item)
{
  if (item == nullptr)
    return "none";
  return Item_Data_Text([&](int role) { return item->data(role); }) + QString(" flags %1").arg(int(item->flags()));
}

void Describe_Table_Items(const QTableWidget *table, const QString &id, TDescription &out)
{
  for (int column = 0; column < table->columnCount(); ++column)
    out[QString("%1 column header %2").arg(id).arg(column)] = Table_Item_Text(table->horizontalHeaderItem(column));
  for (int row = 0; row < table->rowCount(); ++row) {
    out[QString("%1 row header %2").arg(id).arg(row)] = Table_Item_Text(table->verticalHeaderItem(row));
    for (int column = 0; column < table->columnCount(); ++column)
      out[QString("%1 cell %2,%3").arg(id).arg(row).arg(column)] = Table_Item_Text(table->item(row, column));
  }
}

// ------------------------------------------------------------ containers

void Describe_Pages(const QWidget *widget, const QString &id, TDescription &out)
{
  auto page = [&](int index, const QString &text) { out[QString("%1 page %2").arg(id).arg(index)] = text; };
  if (auto tabs = qobject_cast<const QTabWidget *>(widget)) {
    for (int i = 0; i < tabs->count(); ++i)
      page(i, QStringList{Object_Id(tabs->widget(i)), tabs->tabText(i), tabs->tabToolTip(i), tabs->tabWhatsThis(i),
                          Icon_Text(tabs->tabIcon(i)), QString::number(tabs->isTabEnabled(i))}
                  .join(" | "));
  } else if (auto box = qobject_cast<const QToolBox *>(widget)) {
    for (int i = 0; i < box->count(); ++i)
      page(i, QStringList{Object_Id(box->widget(i)), box->itemText(i), box->itemToolTip(i), Icon_Text(box->itemIcon(i)),
                          QString::number(box->isItemEnabled(i))}
                  .join(" | "));
  } else if (auto stack = qobject_cast<const QStackedWidget *>(widget)) {
    for (int i = 0; i < stack->count(); ++i)
      page(i, Object_Id(stack->widget(i)));
  } else if (auto splitter = qobject_cast<const QSplitter *>(widget)) {
    for (int i = 0; i < splitter->count(); ++i)
      page(i, Object_Id(splitter->widget(i)));
  } else if (auto mdi = qobject_cast<const QMdiArea *>(widget)) {
    const QList<QMdiSubWindow *> windows = mdi->subWindowList(QMdiArea::CreationOrder);
    for (int i = 0; i < windows.size(); ++i)
      page(i, Object_Id(windows[i]->widget()) + " | " + windows[i]->windowTitle());
  } else if (auto scroll = qobject_cast<const QScrollArea *>(widget)) {
    page(0, Object_Id(scroll->widget()));
  } else if (auto dock = qobject_cast<const QDockWidget *>(widget)) {
    page(0, Object_Id(dock->widget()));
  } else if (auto wizard = qobject_cast<const QWizard *>(widget)) {
    for (int page_id : wizard->pageIds())
      page(page_id, Object_Id(wizard->page(page_id)));
  }
}

void Describe_Main_Window(const QMainWindow *window, const QString &id, TDescription &out)
{
  out[id + " central widget"] = Object_Id(window->centralWidget());
  out[id + " menu widget"] = Object_Id(window->menuWidget());
  for (QToolBar *bar : window->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly))
    out[id + " tool bar " + Object_Id(bar)] =
        QString("area %1 break %2").arg(int(window->toolBarArea(bar))).arg(window->toolBarBreak(bar));
  for (QDockWidget *dock : window->findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly))
    out[id + " dock " + Object_Id(dock)] = QString("area %1").arg(int(window->dockWidgetArea(dock)));
}

// The order in which a widget's children that no layout places are
// stacked, bottom first: the one drawn last covers the others.
void Describe_Stacking(const QWidget *widget, const QString &id, TDescription &out)
{
  QStringList order;
  for (const QObject *child : widget->children()) {
    const QWidget *child_widget = qobject_cast<const QWidget *>(child);
    if (child_widget == nullptr || Is_Internal(child_widget) || child_widget->isWindow())
      continue;
    if (widget->layout() != nullptr && widget->layout()->indexOf(const_cast<QWidget *>(child_widget)) >= 0)
      continue;
    order.append(Object_Id(child_widget));
  }
  if (order.size() > 1)
    out[id + " stacking"] = order.join(", ");
}

void Describe_Widget(const QWidget *widget, const QString &id, TDescription &out)
{
  Describe_Actions(widget, id, out);
  if (auto label = qobject_cast<const QLabel *>(widget))
    out[id + " buddy"] = Object_Id(label->buddy());
  if (auto button = qobject_cast<const QAbstractButton *>(widget))
    out[id + " button group"] = Object_Id(button->group());
  Describe_Stacking(widget, id, out);
  Describe_Pages(widget, id, out);
  if (auto combo = qobject_cast<const QComboBox *>(widget))
    Describe_Combo_Items(combo, id, out);
  else if (auto list = qobject_cast<const QListWidget *>(widget))
    Describe_List_Items(list, id, out);
  else if (auto tree = qobject_cast<const QTreeWidget *>(widget))
    Describe_Tree_Items(tree, id, out);
  else if (auto table = qobject_cast<const QTableWidget *>(widget))
    Describe_Table_Items(table, id, out);
  else if (auto window = qobject_cast<const QMainWindow *>(widget))
    Describe_Main_Window(window, id, out);
}

// --------------------------------------------------------------- layouts

QString Layout_Item_Text(QLayoutItem *item)
{
  QString text;
  if (item->widget() != nullptr) {
    text = "widget " + Object_Id(item->widget());
  } else if (item->layout() != nullptr) {
    text = "layout " + Object_Id(item->layout());
  } else if (QSpacerItem *spacer = item->spacerItem()) {
    const QSize hint = spacer->sizeHint();
    text = QString("spacer %1x%2 %3").arg(hint.width()).arg(hint.height()).arg(Size_Policy_Text(spacer->sizePolicy()));
  } else {
    text = "item";
  }
  return text + QString(" align %1").arg(int(item->alignment()));
}

QString Layout_Position(const QLayout *layout, int index)
{
  if (auto grid = qobject_cast<const QGridLayout *>(layout)) {
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    return QString(" at %1,%2 span %3x%4").arg(row).arg(column).arg(rows).arg(columns);
  }
  if (auto form = qobject_cast<const QFormLayout *>(layout)) {
    int row = 0;
    QFormLayout::ItemRole role = QFormLayout::LabelRole;
    form->getItemPosition(index, &row, &role);
    return QString(" at row %1 role %2").arg(row).arg(int(role));
  }
  if (auto box = qobject_cast<const QBoxLayout *>(layout))
    return QString(" stretch %1").arg(box->stretch(index));
  return QString();
}

void Describe_Layout(QLayout *layout, const QString &id, TDescription &out)
{
  const QMargins margins = layout->contentsMargins();
  out[id + " margins"] =
      QString("%1,%2,%3,%4").arg(margins.left()).arg(margins.top()).arg(margins.right()).arg(margins.bottom());
  out[id + " layout of"] = Object_Id(layout->parentWidget());
  for (int i = 0; i < layout->count(); ++i)
    out[QString("%1 item %2").arg(id).arg(i)] = Layout_Item_Text(layout->itemAt(i)) + Layout_Position(layout, i);
  if (auto grid = qobject_cast<const QGridLayout *>(layout)) {
    out[id + " grid"] = QString("%1x%2 spacing %3,%4")
                            .arg(grid->rowCount())
                            .arg(grid->columnCount())
                            .arg(grid->horizontalSpacing())
                            .arg(grid->verticalSpacing());
    for (int row = 0; row < grid->rowCount(); ++row)
      out[QString("%1 row %2").arg(id).arg(row)] =
          QString("stretch %1 minimum %2").arg(grid->rowStretch(row)).arg(grid->rowMinimumHeight(row));
    for (int column = 0; column < grid->columnCount(); ++column)
      out[QString("%1 column %2").arg(id).arg(column)] =
          QString("stretch %1 minimum %2").arg(grid->columnStretch(column)).arg(grid->columnMinimumWidth(column));
  }
}

void Describe_Button_Group(const QButtonGroup *group, const QString &id, TDescription &out)
{
  QStringList buttons;
  for (const QAbstractButton *button : group->buttons())
    buttons.append(Object_Id(button) + " " + QString::number(group->id(const_cast<QAbstractButton *>(button))));
  out[id + " buttons"] = buttons.join(", ");
  out[id + " checked"] = Object_Id(group->checkedButton());
}

// ------------------------------------------------------------------ tree

void Describe_Object(QObject *object, TDescription &out)
{
  const QString id = Object_Id(object);
  if (out.contains(id + " class"))
    out[id + " duplicate"] = "the name is used twice";
  out[id + " class"] = object->metaObject()->className();
  out[id + " parent"] = Object_Id(object->parent());
  // The objects Qt makes inside a widget carry properties of the form too,
  // such as the header views of the item views.
  Describe_Properties(object, id, out);
  if (!Is_Internal(object)) {
    if (auto widget = qobject_cast<QWidget *>(object))
      Describe_Widget(widget, id, out);
    if (auto layout = qobject_cast<QLayout *>(object))
      Describe_Layout(layout, id, out);
    if (auto group = qobject_cast<QButtonGroup *>(object))
      Describe_Button_Group(group, id, out);
  }
  for (QObject *child : object->children())
    Describe_Object(child, out);
}

// The widgets that the Tab key visits, in the order it visits them.
QString Tab_Order(QWidget *top)
{
  QStringList order;
  for (QWidget *widget = top->nextInFocusChain(); widget != top && widget != nullptr;
       widget = widget->nextInFocusChain()) {
    if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(top))
      order.append(Object_Id(widget));
  }
  return order.join(", ");
}

// The generated class derives from the form's class; uic builds on an
// instance of that class itself.
QString Form_Class(const QWidget *top, bool generated)
{
  const QMetaObject *meta = top->metaObject();
  return generated ? meta->superClass()->className() : meta->className();
}

TDescription Describe_Form(QWidget *top, bool generated)
{
  TDescription out;
  Describe_Object(top, out);
  const QString id = Object_Id(top);
  out[id + " class"] = Form_Class(top, generated);
  out[id + " tab order"] = Tab_Order(top);
  return out;
}

// Turns every page container to its next page, so that the layouts of
// other pages run too.
void Turn_Pages(QWidget *top)
{
  for (QTabWidget *tabs : top->findChildren<QTabWidget *>())
    tabs->setCurrentIndex((tabs->currentIndex() + 1) % qMax(1, tabs->count()));
  for (QStackedWidget *stack : top->findChildren<QStackedWidget *>()) {
    if (!Is_Internal(stack))
      stack->setCurrentIndex((stack->currentIndex() + 1) % qMax(1, stack->count()));
  }
  for (QToolBox *box : top->findChildren<QToolBox *>())
    box->setCurrentIndex((box->currentIndex() + 1) % qMax(1, box->count()));
}

// The buttons of the form, and those a button box makes for it.
bool Is_Form_Button(const QAbstractButton *button)
{
  return !Is_Internal(button) || qobject_cast<const QDialogButtonBox *>(button->parentWidget()) != nullptr;
}

// Clicks every button, toggles every checkable group box and triggers every
// action, so that the connections of the form show in the description that
// follows. A button with a menu is left alone: its menu would block.
void Exercise(QWidget *top)
{
  Turn_Pages(top);
  for (QAbstractButton *button : top->findChildren<QAbstractButton *>()) {
    const QToolButton *tool = qobject_cast<const QToolButton *>(button);
    if (Is_Form_Button(button) && button->isEnabled() && (tool == nullptr || tool->menu() == nullptr))
      button->click();
  }
  for (QGroupBox *box : top->findChildren<QGroupBox *>()) {
    if (box->isCheckable())
      box->setChecked(!box->isChecked());
  }
  for (QAction *action : top->findChildren<QAction *>()) {
    if (!Is_Internal(action) && action->isEnabled() && action->menu() == nullptr)
      action->trigger();
  }
}

struct TBuiltForm
{
  TDescription before;
  TDescription after;
  int form_objects = 0;
};

TBuiltForm Build_And_Describe(const std::function<QWidget *()> &build, bool generated)
{
  TBuiltForm built;
  QScopedPointer<QWidget> top(build());
  top->show();
  if (!QTest::qWaitForWindowExposed(top.data()))
    qWarning("the form was not exposed");
  QCoreApplication::processEvents();
  built.before = Describe_Form(top.data(), generated);
  for (const QObject *object : top->findChildren<QObject *>())
    built.form_objects += Is_Internal(object) ? 0 : 1;
  Exercise(top.data());
  QCoreApplication::processEvents();
  built.after = Describe_Form(top.data(), generated);
  return built;
}

// Removes the accepted differences of this form from both descriptions and
// adds the reasons of those that were actually seen to seen; the patterns
// of those not seen any more go to stale, so that the list stays true.
void Remove_Expected(const TFormPair &pair, TDescription &generated, TDescription &uic, QStringList *seen,
                     QStringList *stale)
{
  for (const TExpectedDifference &expected : Expected_Differences) {
    if (pair.form_file != expected.form || (pair.complete && expected.modes == TModes::Default_Only))
      continue;
    const QRegularExpression pattern(expected.key_pattern);
    QSet<QString> keys;
    for (const TDescription *description : {&generated, &uic})
      for (auto it = description->cbegin(); it != description->cend(); ++it)
        if (pattern.match(it.key()).hasMatch())
          keys.insert(it.key());
    bool differed = false;
    for (const QString &key : qAsConst(keys)) {
      differed = differed || generated.contains(key) != uic.contains(key) || generated.value(key) != uic.value(key);
      generated.remove(key);
      uic.remove(key);
    }
    if (differed)
      seen->append(expected.reason);
    else
      stale->append(expected.key_pattern);
  }
}

QStringList Differences(const TDescription &generated, const TDescription &uic)
{
  QStringList differences;
  QSet<QString> keys;
  for (auto it = generated.begin(); it != generated.end(); ++it)
    keys.insert(it.key());
  for (auto it = uic.begin(); it != uic.end(); ++it)
    keys.insert(it.key());
  QStringList sorted_keys = keys.values();
  sorted_keys.sort();
  for (const QString &key : sorted_keys) {
    if (!generated.contains(key))
      differences.append(QString("%1: only uic: %2").arg(key, uic.value(key)));
    else if (!uic.contains(key))
      differences.append(QString("%1: only generated: %2").arg(key, generated.value(key)));
    else if (generated.value(key) != uic.value(key))
      differences.append(QString("%1:\n    generated: %2\n    uic:       %3").arg(key, generated.value(key), uic.value(key)));
  }
  return differences;
}

} // namespace

class TestEquivalence : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void Same_Form_data();
  void Same_Form();
  void Splitter_Pages_data();
  void Splitter_Pages();
  void Slot_Connected_By_Name_data();
  void Slot_Connected_By_Name();
  void Scroll_Area_Viewports_data();
  void Scroll_Area_Viewports();
};

namespace {

const TFormPair *Find_Pair(const QString &row)
{
  for (const TFormPair &pair : Form_Pairs())
    if (pair.name == row)
      return &pair;
  return nullptr;
}

// The page sizes of every splitter of a shown form, by splitter name, and
// the names of their handles.
QStringList Splitter_Sizes(QWidget *top)
{
  top->show();
  if (!QTest::qWaitForWindowExposed(top))
    qWarning("the form was not exposed");
  QCoreApplication::processEvents();
  QStringList sizes;
  for (const QSplitter *splitter : top->findChildren<QSplitter *>()) {
    QStringList parts;
    for (int i = 0; i < splitter->count(); ++i)
      parts << QString("%1 %2 handle '%3'")
                   .arg(splitter->widget(i)->objectName())
                   .arg(splitter->sizes().value(i))
                   .arg(splitter->handle(i)->objectName());
    sizes << splitter->objectName() + ": " + parts.join(", ");
  }
  return sizes;
}

// The viewport and scroll bar containers of every scroll area of a shown
// form, hidden pages included, by scroll area name.
QStringList Scroll_Area_Parts(QWidget *top)
{
  top->show();
  if (!QTest::qWaitForWindowExposed(top))
    qWarning("the form was not exposed");
  QCoreApplication::processEvents();
  const auto text = [](const QWidget *widget) {
    const QRect r = widget->geometry();
    return QString("%1 %2,%3 %4x%5").arg(widget->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  QStringList parts;
  for (const QScrollArea *area : top->findChildren<QScrollArea *>()) {
    QStringList own{text(area->viewport())};
    for (const QWidget *child : area->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
      if (child->objectName().startsWith(QLatin1String("qt_scrollarea_")) && child != area->viewport())
        own << text(child);
    parts << area->objectName() + ": " + own.join(", ");
  }
  return parts;
}

// What QObject::dumpObjectInfo prints of an object's connections.
QStringList Connection_Lines(QObject *object)
{
  static QStringList *lines = nullptr;
  QStringList captured;
  lines = &captured;
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext &, const QString &message) { lines->append(message); });
  object->dumpObjectInfo();
  qInstallMessageHandler(previous);
  lines = nullptr;
  return captured;
}

} // namespace

// A splitter's pages take the share of its space that the designer draws
// and uic's code gives them (a page made without a parent took another and
// named its handle after itself), in both output modes.
void TestEquivalence::Splitter_Pages_data()
{
  QTest::addColumn<QString>("row");
  QTest::newRow("default") << "splitters";
  QTest::newRow("complete") << "splitters_complete";
}

void TestEquivalence::Splitter_Pages()
{
  QFETCH(QString, row);
  const TFormPair *pair = Find_Pair(row);
  QVERIFY(pair != nullptr);
  QScopedPointer<QWidget> generated(pair->build_generated());
  QScopedPointer<QWidget> uic(pair->build_uic());
  const QStringList generated_sizes = Splitter_Sizes(generated.data());
  const QStringList uic_sizes = Splitter_Sizes(uic.data());
  QCOMPARE(generated_sizes.size(), 2);
  QCOMPARE(generated_sizes, uic_sizes);
  // As drawn: the pages fill the splitter, and no handle is named after a page.
  for (const QSplitter *splitter : generated->findChildren<QSplitter *>()) {
    const QList<int> sizes = splitter->sizes();
    const int length = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
    QCOMPARE(sizes.value(0) + splitter->handleWidth() + sizes.value(1), length);
    QVERIFY(sizes.value(0) > 0 && sizes.value(1) > 0);
    for (int i = 0; i < splitter->count(); ++i)
      QCOMPARE(splitter->handle(i)->objectName(), QString("qt_splithandle_"));
  }
}

// A slot named on_<object>_<signal> is connected by the complete output
// and fires when the button is clicked; the default output leaves it
// unconnected (and says so when it runs).
void TestEquivalence::Slot_Connected_By_Name_data()
{
  QTest::addColumn<QString>("row");
  QTest::addColumn<bool>("connected");
  QTest::newRow("default") << "autoslot" << false;
  QTest::newRow("complete") << "autoslot_complete" << true;
}

void TestEquivalence::Slot_Connected_By_Name()
{
  QFETCH(QString, row);
  QFETCH(bool, connected);
  const TFormPair *pair = Find_Pair(row);
  QVERIFY(pair != nullptr);
  QScopedPointer<QWidget> form(pair->build_generated());
  QPushButton *button = form->findChild<QPushButton *>("button");
  QVERIFY(button != nullptr);
  QVERIFY(form->metaObject()->indexOfSlot("on_button_clicked()") >= 0);
  const QStringList lines = Connection_Lines(button);
  const bool found =
      lines.join('\n').contains(QRegularExpression("clicked\\(bool\\)\\s*--> [^\\n]* on_button_clicked\\(\\)"));
  QVERIFY2(found == connected, qPrintable(lines.join('\n')));
  // Fired: the slot runs (it is the class's own, empty) without a warning.
  QSignalSpy clicks(button, &QPushButton::clicked);
  button->click();
  QCOMPARE(clicks.count(), 1);
}

// A scroll area lays out its viewport and scroll bars as with uic's code,
// on the pages not shown too (a frameless one there keeps the viewport of
// its first frame until it is shown, as uic's does).
void TestEquivalence::Scroll_Area_Viewports_data()
{
  QTest::addColumn<QString>("row");
  QTest::newRow("default") << "scrolling";
  QTest::newRow("complete") << "scrolling_complete";
}

void TestEquivalence::Scroll_Area_Viewports()
{
  QFETCH(QString, row);
  const TFormPair *pair = Find_Pair(row);
  QVERIFY(pair != nullptr);
  QScopedPointer<QWidget> generated(pair->build_generated());
  QScopedPointer<QWidget> uic(pair->build_uic());
  const QStringList generated_parts = Scroll_Area_Parts(generated.data());
  QCOMPARE(generated_parts.size(), 3);
  QCOMPARE(generated_parts, Scroll_Area_Parts(uic.data()));
}

// A theme of one icon, fw-present, for the fixtures' theme icons.
void TestEquivalence::initTestCase()
{
  QIcon::setThemeSearchPaths({":/fixture-theme"});
  QIcon::setThemeName("fwtest");
  QVERIFY(QIcon::hasThemeIcon("fw-present"));
  QVERIFY(!QIcon::hasThemeIcon("fw-absent"));
}

void TestEquivalence::Same_Form_data()
{
  QTest::addColumn<int>("index");
  for (int i = 0; i < Form_Pairs().size(); ++i)
    QTest::newRow(qPrintable(Form_Pairs()[i].name)) << i;
}

void TestEquivalence::Same_Form()
{
  QFETCH(int, index);
  const TFormPair &pair = Form_Pairs()[index];
  Form_Names = Read_Form_Names(QString(FW_TEST_DATA) + "/equivalence/forms/" + pair.form_file + ".ui");

  TBuiltForm generated = Build_And_Describe(pair.build_generated, true);
  TBuiltForm uic = Build_And_Describe(pair.build_uic, false);
  // A comparison of two empty trees would prove nothing.
  QVERIFY(uic.form_objects > 0);
  qInfo("%d entries of %d form objects", int(uic.before.size()), uic.form_objects);
  // FW_EQUIVALENCE_DUMP=1 lists what uic's form was described as.
  if (qEnvironmentVariableIsSet("FW_EQUIVALENCE_DUMP")) {
    for (auto it = uic.before.cbegin(); it != uic.before.cend(); ++it)
      qInfo("%s = %s", qPrintable(it.key()), qPrintable(it.value()));
  }

  QStringList seen;
  QStringList stale;
  Remove_Expected(pair, generated.before, uic.before, &seen, &stale);
  for (const QString &reason : qAsConst(seen))
    qInfo("accepted difference: %s", qPrintable(reason));
  QStringList seen_after;
  QStringList stale_after;
  Remove_Expected(pair, generated.after, uic.after, &seen_after, &stale_after);
  // An accepted difference seen neither before nor after the clicks is no
  // longer there.
  for (const QString &pattern : qAsConst(stale)) {
    if (stale_after.contains(pattern))
      QFAIL(qPrintable("accepted difference no longer seen, remove it from the list: " + pattern));
  }

  QStringList differences = Differences(generated.before, uic.before);
  for (const QString &difference : Differences(generated.after, uic.after)) {
    if (!differences.contains(difference))
      differences.append("after clicks: " + difference);
  }
  // The failure message of QtTest is cut short; the full list goes first.
  for (const QString &difference : qAsConst(differences))
    qInfo("%s", qPrintable(difference));
  QVERIFY2(differences.isEmpty(), qPrintable(QString("%1 differences").arg(differences.size())));
}

QTEST_MAIN(TestEquivalence)
#include "test_equivalence.moc"
