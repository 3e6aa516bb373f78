#include "ui/tformoptions.h"

#include <QtGlobal>

TFormOptions::TFormOptions(const TFields &given) : fields(given), mode(given.complete)
{
  fields.class_prefix = Normalised_Class_Prefix(given.class_prefix);
  fields.tab_stop = qMax(1, given.tab_stop);
}

QString TFormOptions::Normalised_Class_Prefix(const QString &typed)
{
  QString prefix = typed.trimmed();
  prefix.replace(' ', '_');
  return prefix;
}
