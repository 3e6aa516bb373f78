// The items of combo boxes, list, tree and table widgets.

#include "ui/tformtranslator.h"

#include <QStringBuilder>

namespace {

// Item objects are locals of the constructor; the header forward-declares
// their classes.
QString Declare_Item(TFormTranslator &t, const QString &base, const QString &type)
{
  TObjectDeclaration declaration;
  declaration.type = type;
  declaration.name = t.Unique_Local_Name(base);
  t.result.Add_Local_Object(declaration);
  t.result.member_classes.insert(type);
  return declaration.name;
}

void Add_Item_Properties(TFormTranslator &t, const QString &item, const QString &type,
                         const TXmlElement &element, int column)
{
  const QString tag = QStringLiteral("property");
  for (const TXmlElement &property : t.xml.Child_Elements(element, tag))
    t.Add_Property(item, type, property, column);
}

// Header items of a table, one per <column> or <row> that sets something; a
// header without properties keeps the table's own label (its number). The
// count call must stand before the first header call; counting first puts
// it there without moving the statements that follow.
void Add_Table_Headers(TFormTranslator &t, const QString &widget, const TXmlElement &element, const QString &tag,
                       const char *count_method, const char *header_method)
{
  const int count = t.xml.Child_Elements(element, tag).size();
  if (count == 0)
    return;
  TStatements &statements = t.result.construction_statements;
  statements.append(QString("\t%1->%2(%3);").arg(widget, count_method).arg(count));
  int index = -1;
  for (const TXmlElement &header : t.xml.Child_Elements(element, tag)) {
    ++index;
    if (t.xml.Get_Child_Element(header, QStringLiteral("property"), true).isNull())
      continue;
    const QString item = Declare_Item(t, widget + "_item", "QTableWidgetItem");
    statements.append(QString("\t%1 = new QTableWidgetItem();").arg(item));
    statements.append(QString("\t%1->%2(%3,%4);").arg(widget, header_method).arg(index).arg(item));
    Add_Item_Properties(t, item, "QTableWidgetItem", header, -1);
  }
}

// Names of nested items grow by "_item" per level; past this length the
// items of deeper levels are numbered after the tree widget instead, so that
// a deep tree of many items cannot blow up the size of the generated code.
constexpr int Max_Item_Base_Length = 100;

// The items below one tree item (or below the tree widget itself).
// Recursive per level of nested items: keep this frame small.
void Add_Tree_Level(TFormTranslator &t, const QString &widget, const QString &parent, const TXmlElement &element)
{
  const QString base = parent.size() < Max_Item_Base_Length ? parent + "_item" : widget + "_item";
  const QString item_tag = QStringLiteral("item");
  const QString property_tag = QStringLiteral("property");
  for (const TXmlElement &item : t.xml.Child_Elements(element, item_tag)) {
    const QString name = Declare_Item(t, base, "QTreeWidgetItem");
    t.result.construction_statements.append(QString("\t%1 = new QTreeWidgetItem(%2);").arg(name, parent));
    // Each text opens the next column; the properties after it belong to it.
    int column = -1;
    for (const TXmlElement &property : t.xml.Child_Elements(item, property_tag)) {
      if (t.xml.Read_Attribute(property, QStringLiteral("name")) == QLatin1String("text"))
        ++column;
      t.Add_Property(name, "QTreeWidgetItem", property, column);
    }
    if (!t.xml.Get_Child_Element(item, item_tag, true).isNull())
      Add_Tree_Level(t, widget, name, item);
  }
}

} // namespace

void TFormTranslator::Add_Combo_Items(const QString &widget, const TXmlElement &element)
{
  result.source_classes.insert("QStringList");
  if (Mode().Adds_Combo_Items_Singly()) {
    Add_Complete_Combo_Items(widget, element);
    return;
  }
  TStatements &statements = result.construction_statements;
  bool opened = false;
  for (const TXmlElement &item : xml.Child_Elements(element, QStringLiteral("item"))) {
    for (const TXmlElement &property : xml.Child_Elements(item, QStringLiteral("property"))) {
      const TPropertyValue value = Read_Property_Value(property);
      if (!value.Is_Text())
        continue;
      if (!opened)
        statements.append(QString("\t%1->insertItems(0,QStringList()").arg(widget));
      opened = true;
      statements.append("\t\t\t<< " + value.code);
    }
  }
  if (opened)
    statements.append("\t\t\t);");
}

// One addItem call per item, with its icon when it has one, so that every
// item keeps its place and picture; an item without a text is added empty.
void TFormTranslator::Add_Complete_Combo_Items(const QString &widget, const TXmlElement &element)
{
  for (const TXmlElement &item : xml.Child_Elements(element, QStringLiteral("item"))) {
    QString text = "QString()";
    QString icon;
    for (const TXmlElement &property : xml.Child_Elements(item, QStringLiteral("property"))) {
      const QString name = xml.Read_Attribute(property, QStringLiteral("name"));
      const TPropertyValue value = Read_Property_Value(property);
      if (name == QLatin1String("text") && value.Is_Text())
        text = value.code;
      else if (name == QLatin1String("icon") && value.kind == TValueKind::Icon)
        icon = Declare_Icon(value.parts) + ",";
    }
    result.construction_statements.append(QString("\t%1->addItem(%2%3);").arg(widget, icon, text));
  }
}

void TFormTranslator::Add_List_Items(const QString &widget, const TXmlElement &element)
{
  for (const TXmlElement &item : xml.Child_Elements(element, QStringLiteral("item"))) {
    const QString name = Declare_Item(*this, widget + "_item", "QListWidgetItem");
    result.construction_statements.append(QString("\t%1 = new QListWidgetItem(%2);").arg(name, widget));
    Add_Item_Properties(*this, name, "QListWidgetItem", item, -1);
  }
}

void TFormTranslator::Add_Tree_Header(const QString &widget, const TXmlElement &element)
{
  const TXmlChildElements columns = xml.Child_Elements(element, QStringLiteral("column"));
  if (columns.empty())
    return;
  const QString name = Declare_Item(*this, widget + "_header_item", "QTreeWidgetItem");
  // Setting the header texts alone would drop the columns after the last
  // one with a text.
  result.construction_statements.append(QString());
  result.construction_statements.append(QString("\t%1->setColumnCount(%2);").arg(widget).arg(columns.size()));
  result.construction_statements.append(QString("\t%1 = %2->headerItem();").arg(name, widget));
  int index = 0;
  for (const TXmlElement &column : columns)
    Add_Item_Properties(*this, name, "QTreeWidgetItem", column, index++);
}

void TFormTranslator::Add_Tree_Items(const QString &parent, const TXmlElement &element)
{
  Add_Tree_Level(*this, parent, parent, element);
}

void TFormTranslator::Add_Table_Columns(const QString &widget, const TXmlElement &element)
{
  Add_Table_Headers(*this, widget, element, "column", "setColumnCount", "setHorizontalHeaderItem");
}

void TFormTranslator::Add_Table_Rows(const QString &widget, const TXmlElement &element)
{
  Add_Table_Headers(*this, widget, element, "row", "setRowCount", "setVerticalHeaderItem");
}

void TFormTranslator::Add_Table_Items(const QString &widget, const TXmlElement &element)
{
  for (const TXmlElement &item : xml.Child_Elements(element, QStringLiteral("item"))) {
    const int row = xml.Read_Attribute(item, QStringLiteral("row")).toInt(nullptr, 10);
    const int column = xml.Read_Attribute(item, QStringLiteral("column")).toInt(nullptr, 10);
    // A table has a statement pair per cell: joined without QString::arg.
    const QString item_class = QStringLiteral("QTableWidgetItem");
    const QString name = Declare_Item(*this, widget + QLatin1String("_item"), item_class);
    TStatements &statements = result.construction_statements;
    statements.append(QLatin1Char('\t') % name % QLatin1String(" = new QTableWidgetItem();"));
    statements.append(QLatin1Char('\t') % widget % QLatin1String("->setItem(") % QString::number(row) %
                      QLatin1Char(',') % QString::number(column) % QLatin1Char(',') % name % QLatin1String(");"));
    Add_Item_Properties(*this, name, item_class, item, -1);
  }
}
