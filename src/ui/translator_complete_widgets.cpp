// The complete output's widget parts that the default output leaves out:
// the header views of item views, button groups, the stacking order of
// sibling widgets and the buddies of labels. Each is written once the
// objects it names exist.

#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

#include <QHash>
#include <utility>

namespace {

// The header view setter of an attribute's name after its prefix, or empty.
QString Header_Setter(const QString &part)
{
  static const QHash<QString, QString> setters = {{"Visible", "setVisible"},
                                                  {"CascadingSectionResizes", "setCascadingSectionResizes"},
                                                  {"DefaultSectionSize", "setDefaultSectionSize"},
                                                  {"HighlightSections", "setHighlightSections"},
                                                  {"MinimumSectionSize", "setMinimumSectionSize"},
                                                  {"ShowSortIndicator", "setSortIndicatorShown"},
                                                  {"StretchLastSection", "setStretchLastSection"}};
  return setters.value(part);
}

// The header view accessor an item view attribute is for, with the rest of
// its name; empty when the attribute is no header one.
QString Header_Accessor(const QString &attribute, bool table, QString *setter)
{
  static const char *const table_prefixes[][2] = {{"horizontalHeader", "horizontalHeader()"},
                                                  {"verticalHeader", "verticalHeader()"}};
  if (table) {
    for (const auto &prefix : table_prefixes) {
      if (attribute.startsWith(QLatin1String(prefix[0])) && attribute.size() > int(qstrlen(prefix[0]))) {
        *setter = attribute.mid(int(qstrlen(prefix[0])));
        return prefix[1];
      }
    }
    return QString();
  }
  if (attribute.startsWith(QLatin1String("header")) && attribute.size() > 6) {
    *setter = attribute.mid(6);
    return "header()";
  }
  return QString();
}

} // namespace

void TFormTranslator::Start_Complete_Parts(const TXmlElement &root)
{
  widget_names.clear();
  buddies.clear();
  declared_groups.clear();
  made_groups.clear();
  layout_widgets.clear();
  default_margin = default_spacing = -1;
  if (!Complete())
    return;
  const TXmlElement defaults = xml.Get_Child_Element(root, QStringLiteral("layoutdefault"), true);
  if (!defaults.isNull()) {
    for (const auto &entry : {std::make_pair("margin", &default_margin), std::make_pair("spacing", &default_spacing)}) {
      const QString text = xml.Read_Attribute(defaults, entry.first, true);
      if (!text.isEmpty())
        *entry.second = TTextCheck::Number(text, defaults).toInt(nullptr, 10);
    }
  }
  const TXmlElement list = xml.Get_Child_Element(root, QStringLiteral("buttongroups"), true);
  if (list.isNull())
    return;
  for (const TXmlElement &group : xml.Child_Elements(list, QStringLiteral("buttongroup"))) {
    const QString name = TTextCheck::Identifier(xml.Read_Attribute(group, QStringLiteral("name")), group);
    if (!declared_groups.contains(name))
      declared_groups.insert(name, group);
    result.Reserve_Name(name);
  }
}

bool TFormTranslator::Extends_Class(const QString &class_name, const QString &base) const
{
  QString current = class_name;
  for (int step = 0; step <= result.custom_widgets.size(); ++step) {
    if (current == base)
      return true;
    const TCustomWidget *custom = result.Custom_Widget(current);
    if (custom == nullptr || custom->extends.isEmpty())
      break;
    current = custom->extends;
  }
  return false;
}

// A plain widget that only holds a layout (the designer marks the widgets
// placed by hand native) gives its layout no margins of its own, unless it
// is a page, the central widget or the contents of a container.
void TFormTranslator::Note_Layout_Widget(const QString &name, const QString &class_name, const QString &parent_class,
                                         const TXmlElement &widget)
{
  static const QSet<QString> containers = {"QMainWindow", "QTabWidget", "QStackedWidget", "QToolBox",
                                           "QScrollArea", "QDockWidget", "QMdiArea",       "QWizard"};
  if (class_name != QLatin1String("QWidget") ||
      xml.Read_Attribute(widget, QStringLiteral("native"), true) == QLatin1String("true"))
    return;
  if (containers.contains(Dispatch_Class(parent_class)))
    return;
  layout_widgets.insert(name);
}

void TFormTranslator::Add_Layout_Defaults(const QString &parent, const QString &layout_name,
                                          const TXmlElement &layout, bool with_parent)
{
  int *margins = result.pending_margins;
  if (with_parent && layout_widgets.contains(parent)) {
    for (int i = 0; i < 4; ++i)
      if (margins[i] == -1)
        margins[i] = 0;
  } else if (with_parent && margins[0] == -1 && margins[1] == -1 && margins[2] == -1 && margins[3] == -1) {
    // The form's default is for layouts that give no margin: once one side
    // is given, the others keep the style's margin, as Qt's uic has it.
    for (int i = 0; i < 4; ++i)
      margins[i] = default_margin;
  }
  if (default_spacing < 0)
    return;
  for (const TXmlElement &property : xml.Child_Elements(layout, QStringLiteral("property")))
    if (xml.Read_Attribute(property, QStringLiteral("name"), true) == QLatin1String("spacing"))
      return;
  result.construction_statements.append(QString("\t%1->setSpacing(%2);").arg(layout_name).arg(default_spacing));
}

void TFormTranslator::Add_Complete_Widget_Parts(const QString &name, const QString &class_name,
                                                const TXmlElement &widget)
{
  widget_names.insert(name);
  const bool table = Extends_Class(class_name, QStringLiteral("QTableView")) ||
                     Extends_Class(class_name, QStringLiteral("QTableWidget"));
  const bool tree = Extends_Class(class_name, QStringLiteral("QTreeView")) ||
                    Extends_Class(class_name, QStringLiteral("QTreeWidget"));
  QStringList &statements = result.construction_statements;
  for (const TXmlElement &attribute : xml.Child_Elements(widget, QStringLiteral("attribute"))) {
    const QString attribute_name = xml.Read_Attribute(attribute, QStringLiteral("name"), true);
    if (attribute_name == QLatin1String("buttonGroup")) {
      Add_To_Button_Group(name, attribute);
      continue;
    }
    QString setter;
    const QString accessor = table || tree ? Header_Accessor(attribute_name, table, &setter) : QString();
    if (accessor.isEmpty())
      continue;
    const QString header_setter = Header_Setter(setter);
    if (header_setter.isEmpty()) {
      result.warnings.append(QString("Attribute '%1' not handled").arg(attribute_name));
      continue;
    }
    const QVariant value = Read_Property_Value(attribute);
    QString argument;
    if (value.type() == QVariant::Int)
      argument = QString::number(value.toInt());
    else if (value.type() == QVariant::String)
      argument = value.toString();
    else
      continue;
    result.source_classes.insert("QHeaderView");
    statements.append(QString("\t%1->%2->%3(%4);").arg(name, accessor, header_setter, argument));
  }
  Add_Z_Order(widget);
}

// The group is made at its first button, on the form, as the designer's
// preview does; a group the form does not declare is made all the same.
void TFormTranslator::Add_To_Button_Group(const QString &button, const TXmlElement &attribute)
{
  const QVariant value = Read_Property_Value(attribute);
  if (value.type() != QVariant::String)
    return;
  const TXmlElement text = xml.Get_Child_Element(attribute, QStringLiteral("string"), true);
  if (text.isNull())
    return;
  const QString group = TTextCheck::Identifier(xml.Read_Node_Text(text, true), text);
  QStringList &statements = result.construction_statements;
  if (!made_groups.contains(group)) {
    made_groups.insert(group);
    result.Reserve_Name(group);
    result.Add_Routed_Object(QStringLiteral("QButtonGroup"), group);
    statements.append(QString("\t%1 = new QButtonGroup(this);").arg(group));
    Add_Object_Name(group);
    const auto declared = declared_groups.constFind(group);
    if (declared != declared_groups.constEnd())
      for (const TXmlElement &property : xml.Child_Elements(*declared, QStringLiteral("property")))
        if (xml.Read_Attribute(property, QStringLiteral("name"), true) != QLatin1String("objectName"))
          Add_Property(group, QStringLiteral("QButtonGroup"), property, -1);
  }
  statements.append(QString("\t%1->addButton(%2);").arg(group, button));
}

// Siblings drawn on top of others are raised in the order of the form's
// list; names of no widget made so far (layouts, spacers, menus) are skipped.
void TFormTranslator::Add_Z_Order(const TXmlElement &widget)
{
  for (const TXmlElement &entry : xml.Child_Elements(widget, QStringLiteral("zorder"))) {
    const QString name = xml.Read_Node_Text(entry, true);
    if (name.isEmpty() || !widget_names.contains(name) || Is_Menu_Name(name))
      continue;
    result.construction_statements.append(QString("\t%1->raise();").arg(TTextCheck::Identifier(name, entry)));
  }
}

void TFormTranslator::Note_Buddy(const QString &label, const TXmlElement &property)
{
  const TXmlElement text = xml.Get_Child_Element(property, QStringLiteral("cstring"), true);
  const QString buddy = text.isNull() ? QString() : xml.Read_Node_Text(text, true);
  if (buddy.isEmpty())
    return;
  buddies.append({label, TTextCheck::Identifier(buddy, text)});
}

// A buddy may come later in the form than its label.
void TFormTranslator::Flush_Buddies()
{
  bool first = true;
  for (const auto &pair : buddies) {
    if (widget_names.contains(pair.second)) {
      if (first)
        result.construction_statements.append(QString());
      first = false;
      result.construction_statements.append(QString("\t%1->setBuddy(%2);").arg(pair.first, pair.second));
    } else
      result.warnings.append(QString("Buddy '%1' of '%2' is no widget of the form, dropped").arg(pair.second, pair.first));
  }
  buddies.clear();
}
