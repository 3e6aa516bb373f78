// The complete output's widget parts that the default output leaves out:
// the stacking order of sibling widgets.

#include "ui/tformtranslator.h"

// Siblings drawn on top of others are raised in the order of the form's
// list; names of no widget made so far (layouts, spacers, menus) are skipped.
void TFormTranslator::Add_Z_Order(const TXmlElement &widget)
{
  for (const TXmlElement &entry : xml.Child_Elements(widget, QStringLiteral("zorder"))) {
    // A name means the first object drawn with it, by its variable.
    const TNameTable::TEntry *object = names.Find(xml.Read_Node_Text(entry, true));
    if (object == nullptr || !object->made || object->kind != TNameTable::TKind::Widget)
      continue;
    result.construction_statements.append(QString("\t%1->raise();").arg(object->variable));
  }
}
