#include "ui/tformtranslator.h"

TFormTranslator::TFormTranslator(TFormResult &result) : result(result) {}

bool TFormTranslator::Translate_Form(const QString &)
{
  return false;
}
