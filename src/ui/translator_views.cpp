// Item views: the header attributes of table and tree views, written as
// calls on the view's header objects.

#include "ui/tformtranslator.h"

namespace {

// The header properties a form can set, in the order they are applied;
// the order matters, since a default section size is bounded by the
// minimum one.
struct THeaderProperty
{
  const char *name;    // the attribute's name after the header's own
  const char *setter;
};

const THeaderProperty header_properties[] = {
  {"Visible", "setVisible"},
  {"CascadingSectionResizes", "setCascadingSectionResizes"},
  {"MinimumSectionSize", "setMinimumSectionSize"},
  {"DefaultSectionSize", "setDefaultSectionSize"},
  {"HighlightSections", "setHighlightSections"},
  {"ShowSortIndicator", "setSortIndicatorShown"},
  {"StretchLastSection", "setStretchLastSection"},
};

// The attribute of that name, or null.
TXmlElement Find_Attribute(const TXmlReader &xml, const TXmlElement &widget, const QString &name)
{
  for (const TXmlElement &attribute : xml.Child_Elements(widget, QStringLiteral("attribute")))
    if (xml.Read_Attribute(attribute, QStringLiteral("name"), true) == name)
      return attribute;
  return TXmlElement();
}

} // namespace

void TFormTranslator::Add_Header_Attributes(const QString &name, const QString &class_name,
                                            const TXmlElement &widget)
{
  if (xml.Get_Child_Element(widget, QStringLiteral("attribute"), true).isNull())
    return;
  QStringList headers;
  if (Is_Kind_Of(class_name, QStringLiteral("QTableView")))
    headers = QStringList{"horizontalHeader", "verticalHeader"};
  else if (Is_Kind_Of(class_name, QStringLiteral("QTreeView")))
    headers = QStringList{"header"};
  else
    return;
  for (const QString &header : qAsConst(headers)) {
    for (const THeaderProperty &property : header_properties) {
      const QString attribute_name = header + property.name;
      const TXmlElement attribute = Find_Attribute(xml, widget, attribute_name);
      if (attribute.isNull())
        continue;
      const TPropertyValue value = Read_Property_Value(attribute);
      QString argument;
      if (value.kind == TValueKind::Number)
        argument = QString::number(value.number);
      else if (value.Is_Text() && !xml.Get_Child_Element(attribute, QStringLiteral("bool"), true).isNull())
        argument = value.code;
      if (argument.isEmpty()) {
        result.warnings.append(QString("Attribute '%1' not handled").arg(attribute_name));
        continue;
      }
      result.source_classes.insert("QHeaderView");
      result.construction_statements.append(
          QString("\t%1->%2()->%3(%4);").arg(name, header, property.setter, argument));
    }
  }
}

bool TFormTranslator::Is_Kind_Of(const QString &class_name, const QString &base) const
{
  // The Qt classes with special handling that derive from another one.
  static const QHash<QString, QString> qt_bases = {
    {"QTableWidget", "QTableView"}, {"QTreeWidget", "QTreeView"},   {"QPushButton", "QAbstractButton"},
    {"QRadioButton", "QAbstractButton"}, {"QCheckBox", "QAbstractButton"},
    {"QToolButton", "QAbstractButton"},  {"QCommandLinkButton", "QPushButton"}};
  QString current = class_name;
  // Each step follows one base; a cycle of declared bases ends the walk.
  for (int step = 0; step <= result.custom_widgets.size() + 2; ++step) {
    if (current == base)
      return true;
    const TCustomWidget *custom = result.Custom_Widget(current);
    if (custom != nullptr && !custom->extends.isEmpty())
      current = custom->extends;
    else if (qt_bases.contains(current))
      current = qt_bases.value(current);
    else
      return false;
  }
  return false;
}
