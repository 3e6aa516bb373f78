#include "ui/tformtranslator.h"

void TFormTranslator::Add_Custom_Widgets(const QDomElement &) {}
void TFormTranslator::Add_Widget(const QString &, const QString &, const QDomElement &, TWidgetMode) {}
void TFormTranslator::Add_Action(const QString &, const QDomElement &) {}
void TFormTranslator::Add_Tab_Pages(const QString &, const QString &, const QDomElement &) {}
QString TFormTranslator::Dispatch_Class(const QString &class_name) const
{
  return class_name;
}
