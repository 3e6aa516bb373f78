#include "ui/tformtranslator.h"

void TFormTranslator::Add_Tab_Order(const QDomElement &) {}
void TFormTranslator::Add_Connections(const QDomElement &, const QString &) {}
void TFormTranslator::Add_Declarations(const QDomElement &) {}
void TFormTranslator::Parse_Signal(const QString &) {}
void TFormTranslator::Parse_Slot(const QString &) {}
