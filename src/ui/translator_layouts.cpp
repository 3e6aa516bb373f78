#include "ui/tformtranslator.h"

void TFormTranslator::Add_Layout(const QString &, const QDomElement &, TLayoutMode) {}
void TFormTranslator::Add_Layout_Item(const QString &, const QString &, const QString &, const QDomElement &) {}
void TFormTranslator::Add_Spacer(const QDomElement &) {}
