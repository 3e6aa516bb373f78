// References between the widgets of a form that only hold once the widgets
// exist: button groups, which gather buttons from anywhere in the tree,
// and the buddies of labels.

#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

namespace {

// The text of the <string> (or <cstring>) value of an attribute or
// property, or empty.
QString Name_Value(const TXmlFile &xml, const TXmlElement &element)
{
  for (const char *tag : {"string", "cstring"}) {
    const TXmlElement value = xml.Get_Child_Element(element, tag, true);
    if (!value.isNull())
      return xml.Read_Node_Text(value, true);
  }
  return QString();
}

TXmlElement Group_Attribute(const TXmlFile &xml, const TXmlElement &widget)
{
  for (const TXmlElement &attribute : xml.Child_Elements(widget, QStringLiteral("attribute")))
    if (xml.Read_Attribute(attribute, QStringLiteral("name"), true) == QLatin1String("buttonGroup"))
      return attribute;
  return TXmlElement();
}

// Makes one group of the form, owned by the form.
void Make_Group(TFormTranslator &t, const QString &name, const TXmlElement &group)
{
  t.result.Add_Routed_Object("QButtonGroup", name);
  t.result.construction_statements.append(QString("\t%1 = new QButtonGroup(this);").arg(name));
  t.Add_Object_Name(name);
  for (const TXmlElement &property : t.xml.Child_Elements(group, QStringLiteral("property")))
    if (t.xml.Read_Attribute(property, QStringLiteral("name")) != QLatin1String("objectName"))
      t.Add_Property(name, "QButtonGroup", property, -1);
}

} // namespace

void TFormTranslator::Read_Button_Groups(const TXmlElement &root)
{
  button_groups.clear();
  button_group_order.clear();
  widget_names.clear();
  buddies.clear();
  const TXmlElement list = xml.Get_Child_Element(root, QStringLiteral("buttongroups"), true);
  if (list.isNull())
    return;
  for (const TXmlElement &group : xml.Child_Elements(list, QStringLiteral("buttongroup"))) {
    const QString name = TTextCheck::Identifier(xml.Read_Attribute(group, QStringLiteral("name")), group);
    if (button_groups.contains(name))
      continue;  // the first declaration counts
    result.Reserve_Name(name);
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
  if (entry == button_groups.end() && Complete() && !widget_names.contains(group) &&
      !result.Has_Local_Object(group) && Is_Kind_Of(class_name, QStringLiteral("QAbstractButton"))) {
    result.Reserve_Name(group);
    entry = button_groups.insert(group, TButtonGroup());
    entry->made = true;
    result.Add_Routed_Object("QButtonGroup", group);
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
    Make_Group(*this, group, entry->element);
  }
  result.construction_statements.append(QString("\t%1->addButton(%2);").arg(group, button));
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
    Make_Group(*this, name, group.element);
  }
}

void TFormTranslator::Add_Buddies()
{
  QStringList statements;
  for (const auto &buddy : qAsConst(buddies)) {
    if (widget_names.contains(buddy.second))
      statements.append(QString("\t%1->setBuddy(%2);").arg(buddy.first, buddy.second));
    else
      result.warnings.append(
          QString("Buddy '%1' of label '%2' names no widget of the form: not set").arg(buddy.second, buddy.first));
  }
  if (statements.isEmpty())
    return;
  result.construction_statements.append(QString());
  result.construction_statements.append(statements);
}
