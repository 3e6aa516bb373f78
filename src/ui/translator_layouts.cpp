// Layouts, their items and spacers.

#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

#include <QRect>
#include <QSize>
#include <QStringBuilder>
#include <QVector>

namespace {

// Where an item sits in its layout: a grid cell, a form layout row and
// role, or nothing (the layout appends it).
struct TPlacement
{
  enum TKind { Append, Grid_Cell, Form_Row } kind = Append;
  int row = 0;
  int column = 0;
  int row_span = 1;
  int column_span = 1;
};

int Number_Attribute(const TXmlReader &xml, const TXmlElement &item, const QString &name, int fallback)
{
  if (!item.hasAttribute(name))
    return fallback;
  return xml.Read_Attribute(item, name).toInt(nullptr, 10);
}

TPlacement Read_Placement(const TXmlReader &xml, const QString &layout_class, const TXmlElement &item)
{
  TPlacement placement;
  if (layout_class == QLatin1String("QGridLayout")) {
    placement.kind = TPlacement::Grid_Cell;
    placement.row = xml.Read_Attribute(item, QStringLiteral("row")).toInt(nullptr, 10);
    placement.column = xml.Read_Attribute(item, QStringLiteral("column")).toInt(nullptr, 10);
  } else if (layout_class == QLatin1String("QFormLayout") && item.hasAttribute(QStringLiteral("row")) &&
             item.hasAttribute(QStringLiteral("column"))) {
    placement.kind = TPlacement::Form_Row;
    placement.row = Number_Attribute(xml, item, QStringLiteral("row"), 0);
    placement.column = Number_Attribute(xml, item, QStringLiteral("column"), 0);
  } else {
    return placement;
  }
  placement.row_span = Number_Attribute(xml, item, QStringLiteral("rowspan"), 1);
  placement.column_span = Number_Attribute(xml, item, QStringLiteral("colspan"), 1);
  return placement;
}

QString Form_Role(const TPlacement &placement)
{
  if (placement.column_span > 1)
    return "QFormLayout::SpanningRole";
  return placement.column == 0 ? "QFormLayout::LabelRole" : "QFormLayout::FieldRole";
}

// The placing call: grid_method with the cell, form_method with row and
// role, or append_method with the object alone.
QString Placing_Statement(const QString &layout, const QString &object, const TPlacement &placement,
                          const char *append_method, const char *grid_method, const char *form_method)
{
  // Joined in one allocation: a layout places every widget of a form.
  switch (placement.kind) {
  case TPlacement::Grid_Cell:
    return QLatin1Char('\t') % layout % QLatin1String("->") % QLatin1String(grid_method) % QLatin1Char('(') %
           object % QLatin1Char(',') % QString::number(placement.row) % QLatin1Char(',') %
           QString::number(placement.column) % QLatin1Char(',') % QString::number(placement.row_span) %
           QLatin1Char(',') % QString::number(placement.column_span) % QLatin1String(");");
  case TPlacement::Form_Row:
    return QLatin1Char('\t') % layout % QLatin1String("->") % QLatin1String(form_method) % QLatin1Char('(') %
           QString::number(placement.row) % QLatin1Char(',') % Form_Role(placement) % QLatin1Char(',') % object %
           QLatin1String(");");
  case TPlacement::Append:
    break;
  }
  return QLatin1Char('\t') % layout % QLatin1String("->") % QLatin1String(append_method) % QLatin1Char('(') %
         object % QLatin1String(");");
}

bool Is_Box_Layout(const QString &layout_class)
{
  return layout_class == QLatin1String("QVBoxLayout") || layout_class == QLatin1String("QHBoxLayout") ||
         layout_class == QLatin1String("QBoxLayout");
}

// An item's alignment attribute as code (Qt::AlignLeft|Qt::AlignTop), or
// empty when it has none. Parts without a scope are Qt's, as in a set value.
QString Item_Alignment(const TXmlReader &xml, const TXmlElement &item)
{
  const QString text = xml.Read_Attribute(item, QStringLiteral("alignment"), true);
  if (text.isEmpty())
    return text;
  QStringList parts = text.split('|');
  for (QString &part : parts) {
    TTextCheck::Identifier_Path(part, item);
    if (!part.contains("::"))
      part.prepend("Qt::");
  }
  return parts.join('|');
}

// The placing of a widget item with an alignment: box and grid layouts take
// it as the last argument, other layouts by a call of their own after it.
QStringList Aligned_Widget_Statements(const QString &layout, const QString &layout_class, const QString &widget,
                                      const TPlacement &placement, const QString &alignment)
{
  if (placement.kind == TPlacement::Grid_Cell)
    return {QString("\t%1->addWidget(%2,%3,%4,%5,%6,%7);")
                .arg(layout, widget)
                .arg(placement.row)
                .arg(placement.column)
                .arg(placement.row_span)
                .arg(placement.column_span)
                .arg(alignment)};
  if (placement.kind == TPlacement::Append && Is_Box_Layout(layout_class))
    return {QString("\t%1->addWidget(%2,0,%3);").arg(layout, widget, alignment)};
  return {Placing_Statement(layout, widget, placement, "addWidget", "addWidget", "setWidget"),
          QString("\t%1->setAlignment(%2,%3);").arg(layout, widget, alignment)};
}

// The numbers of a comma-separated layout attribute (stretch="1,0,2"); an
// attribute the layout does not have gives none.
QVector<int> Number_List(const TXmlReader &xml, const TXmlElement &layout, const QString &attribute)
{
  QVector<int> numbers;
  const QString text = xml.Read_Attribute(layout, attribute, true);
  if (text.isEmpty())
    return numbers;
  for (const QString &part : text.split(',')) {
    bool ok = false;
    const int number = TTextCheck::Number(part, layout).toInt(&ok, 10);
    if (!ok)  // digits that do not fit an int
      TTextCheck::Refuse(part, layout);
    numbers.append(number);
  }
  return numbers;
}

// "\t<layout>-><method>(index,value);" for every non-zero number.
void Append_Per_Index(TStatements &statements, const QString &layout, const char *method,
                      const QVector<int> &numbers)
{
  for (int index = 0; index < numbers.size(); ++index)
    if (numbers.at(index) != 0)
      statements.append(QString("\t%1->%2(%3,%4);").arg(layout, method).arg(index).arg(numbers.at(index)));
}

// The stretch factors and minimum sizes drawn for the rows and columns of
// a layout; they follow its items, which make the rows and columns.
void Append_Stretches(const TXmlReader &xml, TStatements &statements, const QString &layout,
                      const QString &layout_class, const TXmlElement &element)
{
  if (Is_Box_Layout(layout_class)) {
    Append_Per_Index(statements, layout, "setStretch", Number_List(xml, element, "stretch"));
  } else if (layout_class == QLatin1String("QGridLayout")) {
    Append_Per_Index(statements, layout, "setRowStretch", Number_List(xml, element, "rowstretch"));
    Append_Per_Index(statements, layout, "setColumnStretch", Number_List(xml, element, "columnstretch"));
    Append_Per_Index(statements, layout, "setRowMinimumHeight", Number_List(xml, element, "rowminimumheight"));
    Append_Per_Index(statements, layout, "setColumnMinimumWidth", Number_List(xml, element, "columnminimumwidth"));
  }
}

// The last part of a scoped name (QSizePolicy::Fixed gives Fixed).
QString Last_Part(const QString &path)
{
  const int scope = path.lastIndexOf("::");
  return scope < 0 ? path : path.mid(scope + 2);
}

// The objectName property of an element, or null when it has none.
TXmlElement Object_Name_Property(const TXmlReader &xml, const TXmlElement &element)
{
  for (const TXmlElement &property : xml.Child_Elements(element, QStringLiteral("property")))
    if (xml.Read_Attribute(property, QStringLiteral("name"), true) == QStringLiteral("objectName"))
      return property;
  return TXmlElement();
}

// The variable of a layout or spacer. Forms of old designers leave the name
// attribute out; the objectName property names it then, and is not written
// again. *name_property is that property, if any.
QString Object_Name(TFormTranslator &t, const TXmlElement &element, const QString &class_name,
                    TNameTable::TKind kind, TXmlElement *name_property)
{
  if (t.xml.Read_Attribute(element, QStringLiteral("name"), true).isEmpty()) {
    const TXmlElement property = Object_Name_Property(t.xml, element);
    const TXmlElement text =
        property.isNull() ? property : t.xml.Get_Child_Element(property, QStringLiteral("string"), true);
    if (!text.isNull() && !t.xml.Read_Node_Text(text, true).isEmpty())
      *name_property = property;
  }
  return t.names.Make_Variable(element, TNameTable::Nameless_Base(class_name, kind), kind);
}

// Old designers wrote bare size types (Expanding); the spacer constructor
// needs the QSizePolicy enum.
QString Size_Policy(const QString &size_type)
{
  if (size_type.startsWith("QSizePolicy::"))
    return size_type;
  return "QSizePolicy::" + Last_Part(size_type);
}

// The layout element's property of that name, or null.
TXmlElement Find_Property(const TXmlReader &xml, const TXmlElement &layout, const QString &name)
{
  for (const TXmlElement &property : xml.Child_Elements(layout, QStringLiteral("property")))
    if (xml.Read_Attribute(property, QStringLiteral("name"), true) == name)
      return property;
  return TXmlElement();
}

// One default: the function's call when the form names one, else the
// number it gives, else empty. A form that gives both (as older designers
// wrote them) also keeps the number: a layout's own value equal to it
// stands for the function.
TFormTranslator::TLayoutDefault Read_Default(const TXmlReader &xml, const TXmlElement &function,
                                             const TXmlElement &value, const QString &attribute)
{
  TFormTranslator::TLayoutDefault result;
  const QString name = function.isNull() ? QString() : xml.Read_Attribute(function, attribute, true);
  const QString number = value.isNull() ? QString() : xml.Read_Attribute(value, attribute, true);
  if (!number.isEmpty())
    result.code = TTextCheck::Number(number, value);
  if (!name.isEmpty()) {
    result.same_value = result.code;
    result.code = TTextCheck::Identifier_Path(name, function) + "()";
  }
  return result;
}

// Whether the layout's own property gives the value that stands for the
// form's default function.
bool Stands_For_Function(const TXmlReader &xml, const TXmlElement &property,
                         const TFormTranslator::TLayoutDefault &fallback)
{
  if (property.isNull() || fallback.same_value.isEmpty())
    return false;
  const TXmlElement number = xml.Get_Child_Element(property, QStringLiteral("number"), true);
  return !number.isNull() && xml.Read_Node_Text(number, true).trimmed() == fallback.same_value;
}

} // namespace

void TFormTranslator::Read_Layout_Defaults(const TXmlElement &root)
{
  const TXmlElement function = xml.Get_Child_Element(root, QStringLiteral("layoutfunction"), true);
  const TXmlElement value = xml.Get_Child_Element(root, QStringLiteral("layoutdefault"), true);
  default_spacing = Read_Default(xml, function, value, QStringLiteral("spacing"));
  default_margin = Read_Default(xml, function, value, QStringLiteral("margin"));
}

QString TFormTranslator::Add_Layout(const QString &parent, const TXmlElement &layout, TLayoutMode mode)
{
  const QString class_name =
      TTextCheck::Identifier_Path(xml.Read_Attribute(layout, QStringLiteral("class")), layout);
  TXmlElement name_property;
  const QString name = Object_Name(*this, layout, class_name, TNameTable::TKind::Layout, &name_property);
  TObjectDeclaration declaration;
  declaration.type = class_name;
  declaration.name = name;
  result.Add_Local_Object(declaration);
  result.source_classes.insert(class_name);

  TStatements &statements = result.construction_statements;
  statements.append(QString());
  if (mode != TLayoutMode::Nested)
    statements.append(QString("\t%1 = new %2(%3);").arg(name, class_name, parent));
  else
    statements.append(QString("\t%1 = new %2();").arg(name, class_name));
  Add_Object_Name(name);
  // The form's defaults stand before the layout's own properties, which
  // may change one side or one direction of them. A nested layout keeps
  // the margin of none, as in the designer.
  const TXmlElement spacing = Find_Property(xml, layout, QStringLiteral("spacing"));
  const TXmlElement margin = Find_Property(xml, layout, QStringLiteral("margin"));
  const bool nested = mode == TLayoutMode::Nested;
  const bool spacing_by_function = Stands_For_Function(xml, spacing, default_spacing);
  const bool margin_by_function = !nested && Stands_For_Function(xml, margin, default_margin);
  if (!default_spacing.code.isEmpty() && (spacing.isNull() || spacing_by_function))
    statements.append(QString("\t%1->setSpacing(%2);").arg(name, default_spacing.code));
  if (!default_margin.code.isEmpty() && !nested && (margin.isNull() || margin_by_function))
    statements.append(QString("\t%1->setContentsMargins(%2,%2,%2,%2);").arg(name, default_margin.code));

  int *margins = result.pending_margins;
  margins[0] = margins[1] = margins[2] = margins[3] = -1;
  for (const TXmlElement &property : xml.Child_Elements(layout, QStringLiteral("property")))
    if (property != name_property && !(spacing_by_function && property == spacing) &&
        !(margin_by_function && property == margin))
      Add_Property(name, class_name, property, -1);
  // A layout widget's layout has no margins but those it sets by side,
  // whatever its margin property or the form's default says.
  if (mode == TLayoutMode::On_Layout_Widget)
    for (int side = 0; side < 4; ++side)
      margins[side] = qMax(margins[side], 0);
  if (margins[0] != -1 || margins[1] != -1 || margins[2] != -1 || margins[3] != -1)
    statements.append(QString("\t%1->setContentsMargins(%2,%3,%4,%5);")
                          .arg(name)
                          .arg(margins[0])
                          .arg(margins[1])
                          .arg(margins[2])
                          .arg(margins[3]));

  for (const TXmlElement &item : xml.Child_Elements(layout, QStringLiteral("item")))
    Add_Layout_Item(parent, name, class_name, item);
  Append_Stretches(xml, statements, name, class_name, layout);
  return name;
}

void TFormTranslator::Add_Layout_Item(const QString &parent, const QString &layout_name,
                                      const QString &layout_class, const TXmlElement &item)
{
  const TPlacement placement = Read_Placement(xml, layout_class, item);
  const QString alignment = Item_Alignment(xml, item);
  TStatements &statements = result.construction_statements;
  for (const TXmlElement &widget : xml.Child_Elements(item, QStringLiteral("widget"))) {
    const QString name =
        Add_Widget(parent, xml.Read_Attribute(widget, QStringLiteral("class")), widget, TWidgetMode::Layout_Child);
    if (alignment.isEmpty())
      statements.append(Placing_Statement(layout_name, name, placement, "addWidget", "addWidget", "setWidget"));
    else
      statements.append(Aligned_Widget_Statements(layout_name, layout_class, name, placement, alignment));
  }
  for (const TXmlElement &spacer : xml.Child_Elements(item, QStringLiteral("spacer"))) {
    const QString name = Add_Spacer(spacer);
    statements.append(Placing_Statement(layout_name, name, placement, "addItem", "addItem", "setItem"));
  }
  // A form layout has no addLayout; a nested layout without a row of its
  // own becomes a row of its own.
  const char *append_layout = layout_class == QLatin1String("QFormLayout") ? "addRow" : "addLayout";
  for (const TXmlElement &layout : xml.Child_Elements(item, QStringLiteral("layout"))) {
    const QString name = Add_Layout(parent, layout, TLayoutMode::Nested);
    statements.append(Placing_Statement(layout_name, name, placement, append_layout, "addLayout", "setLayout"));
  }
}

QString TFormTranslator::Add_Spacer(const TXmlElement &spacer)
{
  TXmlElement name_property;
  const QString name = Object_Name(*this, spacer, QString(), TNameTable::TKind::Spacer, &name_property);
  Add_Routed_Object("QSpacerItem", name);

  int width = 0;
  int height = 0;
  QString orientation;
  QString size_type = "QSizePolicy::Expanding";
  for (const TXmlElement &property : xml.Child_Elements(spacer, QStringLiteral("property"))) {
    const QString property_name = xml.Read_Attribute(property, QStringLiteral("name"));
    if (property_name == QLatin1String("sizeHint")) {
      const TPropertyValue value = Read_Property_Value(property);
      if (value.kind == TValueKind::Size) {
        width = value.size.width();
        height = value.size.height();
      } else if (value.kind == TValueKind::Rect) {
        width = value.rect.width();
        height = value.rect.height();
      }
    } else if (property_name == QLatin1String("orientation")) {
      const TPropertyValue value = Read_Property_Value(property);
      if (value.Is_Text())
        orientation = value.code;
    } else if (property_name == QLatin1String("sizeType")) {
      const TPropertyValue value = Read_Property_Value(property);
      // Pasted as an enum: any other text (a string literal, a colour) is
      // refused, or its literal would be cut open at a "::" inside it.
      if (value.Is_Text())
        size_type = TTextCheck::Identifier_Path(value.code, property);
    }
  }

  TStatements &statements = result.construction_statements;
  statements.append(QString());
  const QString template_text = orientation == QLatin1String("Qt::Horizontal")
                                    ? "\t%1 = new QSpacerItem(%2,%3,%4,QSizePolicy::Minimum);"
                                    : "\t%1 = new QSpacerItem(%2,%3,QSizePolicy::Minimum,%4);";
  statements.append(template_text.arg(name).arg(width).arg(height).arg(Size_Policy(size_type)));

  // A spacer item is no QObject: it has no object name to set, and no
  // setter of any other property. The designer writes a geometry for every
  // spacer, which Qt's form compiler ignores as well: no warning for it.
  for (const TXmlElement &property : xml.Child_Elements(spacer, QStringLiteral("property"))) {
    const QString property_name = xml.Read_Attribute(property, QStringLiteral("name"));
    if (property_name.isEmpty())
      result.warnings.append("Property name is empty.");
    else if (property_name != QLatin1String("sizeHint") && property_name != QLatin1String("orientation") &&
             property_name != QLatin1String("sizeType") && property_name != QLatin1String("objectName") &&
             property_name != QLatin1String("geometry"))
      result.warnings.append(QString("Property '%1' not handled").arg(property_name));
  }
  return name;
}
