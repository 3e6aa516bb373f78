#include "ui/tformtranslator.h"

void TFormTranslator::Add_Property(const QString &, const QString &, const QDomElement &, int) {}
