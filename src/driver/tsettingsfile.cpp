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
  values.Input_UI_File = settings.value("Input_UI_File", QString()).toString();
  values.Input_Header_Data_File = settings.value("Input_Header_Data_File", QString()).toString();
  values.Option_Class_Prefix = settings.value("Option_Class_Prefix", "T").toString();
  values.Option_Object_Prefix = settings.value("Option_Object_Prefix", "d_").toString();
  values.Option_Right_Column = settings.value("Option_Right_Column", 40).toInt();
  values.Option_Tab_Stop = settings.value("Option_Tab_Stop", 4).toInt();
  values.Option_Update_Project_Check = settings.value("Option_Update_Project_Check", false).toBool();
  values.Option_Create_Main_Check = settings.value("Option_Create_Main_Check", false).toBool();
  values.Option_Enable_Translate_Check = settings.value("Option_Enable_Translate_Check", true).toBool();
  values.Option_Create_Resource_Check = settings.value("Option_Create_Resource_Check", false).toBool();
  values.Output_Project_Path = settings.value("Output_Project_Path", QString()).toString();
  values.Output_Source_Path = settings.value("Output_Source_Path", "src").toString();
  values.Output_Resource_Path = settings.value("Output_Resource_Path", "res").toString();
  return values;
}

void Save(QSettings &settings, const TRunSettings &values)
{
  settings.setValue("Input_UI_File", values.Input_UI_File);
  settings.setValue("Input_Header_Data_File", values.Input_Header_Data_File);
  settings.setValue("Option_Class_Prefix", values.Option_Class_Prefix);
  settings.setValue("Option_Object_Prefix", values.Option_Object_Prefix);
  settings.setValue("Option_Right_Column", values.Option_Right_Column);
  settings.setValue("Option_Tab_Stop", values.Option_Tab_Stop);
  settings.setValue("Option_Update_Project_Check", values.Option_Update_Project_Check);
  settings.setValue("Option_Create_Main_Check", values.Option_Create_Main_Check);
  settings.setValue("Option_Enable_Translate_Check", values.Option_Enable_Translate_Check);
  settings.setValue("Option_Create_Resource_Check", values.Option_Create_Resource_Check);
  settings.setValue("Output_Project_Path", values.Output_Project_Path);
  settings.setValue("Output_Source_Path", values.Output_Source_Path);
  settings.setValue("Output_Resource_Path", values.Output_Resource_Path);
  settings.sync();
}

}
