// References between the widgets of a form that only hold once the widgets
// exist: button groups, which gather buttons from anywhere in the tree,
// and the buddies of labels.

#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

namespace {

// The text of the <string> (or <cstring>) value of an attribute or
// property, or empty.
QString Name_Value(const TXmlReader &xml, const TXmlElement &element)
{
  for (const char *tag : {"string", "cstring"}) {
    const TXmlElement value = xml.Get_Child_Element(element, tag, true);
    if (!value.isNull())
      return xml.Read_Node_Text(value, true);
  }
  return QString();
}

TXmlElement Group_Attribute(const TXmlReader &xml, const TXmlElement &widget)
{
  for (const TXmlElement &attribute : xml.Child_Elements(widget, QStringLiteral("attribute")))
    if (xml.Read_Attribute(attribute, QStringLiteral("name"), true) == QLatin1String("buttonGroup"))
      return attribute;
  return TXmlElement();
}

// Makes one group of the form, owned by the form, under the variable the
// name table gives it; returns that variable.
QString Make_Group(TFormTranslator &t, const TXmlElement &group)
{
  const QString name = t.names.Make_Variable(group, "buttonGroup", TNameTable::TKind::Button_Group);
  t.Add_Routed_Object("QButtonGroup", name);
  t.result.construction_statements.append(QString("\t%1 = new QButtonGroup(this);").arg(name));
  t.Add_Object_Name(name);
  for (const TXmlElement &property : t.xml.Child_Elements(group, QStringLiteral("property")))
    if (t.xml.Read_Attribute(property, QStringLiteral("name")) != QLatin1String("objectName"))
      t.Add_Property(name, "QButtonGroup", property, -1);
  return name;
}

} // namespace

void TFormTranslator::Read_Button_Groups(const TXmlElement &root)
{
  button_groups.clear();
  button_group_order.clear();
  buddies.clear();
  const TXmlElement list = xml.Get_Child_Element(root, QStringLiteral("buttongroups"), true);
  if (list.isNull())
    return;
  for (const TXmlElement &group : xml.Child_Elements(list, QStringLiteral("buttongroup"))) {
    // The name table renames a name that cannot be a variable.
    const QString name = xml.Read_Attribute(group, QStringLiteral("name"));
    if (button_groups.contains(name))
      continue;  // the first declaration counts
    button_groups.insert(name, TButtonGroup{group, false});
    button_group_order.append(name);
  }
}

void TFormTranslator::Add_To_Button_Group(const QString &button, const QString &class_name,
                                          const TXmlElement &widget)
{
  const TXmlElement attribute = Group_Attribute(xml, widget);
  if (attribute.isNull())
    return;
  const QString group = Name_Value(xml, attribute);
  if (group.isEmpty())
    return;
  auto entry = button_groups.find(group);
  // The complete output makes a group the form does not declare, as uic
  // does, unless its name is taken.
  if (entry == button_groups.end() && Mode().Makes_Undeclared_Button_Groups() && TTextCheck::Is_Identifier(group) &&
      names.Find(group) == nullptr && !names.Is_Forbidden(group) && !result.Has_Local_Object(group) &&
      Is_Kind_Of(class_name, QStringLiteral("QAbstractButton"))) {
    result.Reserve_Name(group);
    entry = button_groups.insert(group, TButtonGroup());
    entry->made = true;
    Add_Routed_Object("QButtonGroup", group);
    result.construction_statements.append(QString("\t%1 = new QButtonGroup(this);").arg(group));
    Add_Object_Name(group);
  }
  if (entry == button_groups.end()) {
    result.warnings.append(QString("Button group '%1' of '%2' is not declared: not added").arg(group, button));
    return;
  }
  if (!Is_Kind_Of(class_name, QStringLiteral("QAbstractButton"))) {
    result.warnings.append(QString("'%1' is no button: not added to button group '%2'").arg(button, group));
    return;
  }
  if (!entry->made) {
    entry->made = true;
    Make_Group(*this, entry->element);
  }
  // A group of the complete output's own has no element: its name is its
  // variable.
  const TNameTable::TEntry *declared = names.Declared(entry->element);
  const QString variable = declared != nullptr ? declared->variable : group;
  result.construction_statements.append(QString("\t%1->addButton(%2);").arg(variable, button));
}

void TFormTranslator::Note_Buddy(const QString &label, const QString &buddy)
{
  buddies.append(qMakePair(label, buddy));
}

void TFormTranslator::Add_Unused_Button_Groups()
{
  // A group no button names is still made: connections may name it.
  for (const QString &name : qAsConst(button_group_order)) {
    TButtonGroup &group = button_groups[name];
    if (group.made)
      continue;
    group.made = true;
    result.construction_statements.append(QString());
    Make_Group(*this, group.element);
  }
}

void TFormTranslator::Add_Buddies()
{
  QStringList statements;
  using TKind = TNameTable::TKind;
  for (const auto &buddy : qAsConst(buddies)) {
    const TNameTable::TEntry *widget = names.Find(buddy.second);
    if (widget != nullptr && widget->made && (widget->kind == TKind::Widget || widget->kind == TKind::Menu))
      statements.append(QString("\t%1->setBuddy(%2);").arg(buddy.first, widget->variable));
    else
      result.warnings.append(
          QString("Buddy '%1' of label '%2' names no widget of the form: not set").arg(buddy.second, buddy.first));
  }
  if (statements.isEmpty())
    return;
  result.construction_statements.append(QString());
  result.construction_statements.append(statements);
}
