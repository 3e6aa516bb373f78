#include "driver/trunoptions.h"

#include "ui/ttextcheck.h"

#include <QDir>

TFormOptions Resolve_Options(const TRunSettings &settings)
{
  TFormOptions::TFields fields;
  fields.class_prefix = settings.Option_Class_Prefix;
  fields.object_prefix = settings.Option_Object_Prefix;
  fields.translate_strings = settings.Option_Enable_Translate_Check;
  fields.complete = settings.Option_Complete_Output;
  fields.tab_stop = settings.Option_Tab_Stop;
  fields.right_column = settings.Option_Right_Column;
  fields.merge = settings.Option_Merge;
  fields.header_data_file = QDir::fromNativeSeparators(settings.Input_Header_Data_File);
  return TFormOptions(fields);
}

bool Is_Usable_Prefix(const TSettingsKey &key, const QString &typed)
{
  if (key.text == &TRunSettings::Option_Class_Prefix)
    return TTextCheck::Is_Name_Prefix(TFormOptions::Normalised_Class_Prefix(typed));
  if (key.text == &TRunSettings::Option_Object_Prefix)
    return TTextCheck::Is_Name_Prefix(typed);
  return true;
}

int Max_Prefix_Length()
{
  return TTextCheck::Max_Prefix_Length;
}
