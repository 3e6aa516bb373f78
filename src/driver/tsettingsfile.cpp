#include "driver/tsettingsfile.h"

#include <QSettings>

namespace TSettingsFile {

QString Open_Path(QDir *folder)
{
  QDir directory(QDir::homePath());
  if (!directory.exists(".Formwright"))
    directory.mkdir(".Formwright");
  directory.cd(".Formwright");
  if (folder != nullptr)
    *folder = directory;
  return directory.absolutePath() + "/Settings.ini";
}

TRunSettings Load(QSettings &settings)
{
  TRunSettings values;
  for (const TSettingsKey &key : Settings_Keys)
    key.Set_Value(values, settings.value(key.name, key.Default_Value()));
  return values;
}

void Save(QSettings &settings, const TRunSettings &values)
{
  for (const TSettingsKey &key : Settings_Keys)
    settings.setValue(key.name, key.Value(values));
  settings.sync();
}

}
