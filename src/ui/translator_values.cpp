#include "ui/tformtranslator.h"

QVariant TFormTranslator::Read_Property_Value(const QDomElement &)
{
  return QVariant();
}

QString TFormTranslator::Render_String(const QString &) const
{
  return QString();
}

QString TFormTranslator::Escape_Literal(const QString &text)
{
  return text;
}
