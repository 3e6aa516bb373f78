#include "driver/tresources.h"

#include <QtCore/qglobal.h>
#include <QDir>

void Init_Formwright_Resources()
{
  Q_INIT_RESOURCE(formwright);
}

const char *const Default_Icon_Path = ":/icon/default_icon.png";
