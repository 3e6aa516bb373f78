#ifndef FORMWRIGHT_TRUNSETTINGS_H
#define FORMWRIGHT_TRUNSETTINGS_H

// What a run is given: the thirteen fields of the dialog, as the user typed
// them (not trimmed, separators unchanged), and the two choices that only
// the command line makes. The dialog fills it when Process
// is pressed; the command-line front end fills it from its options. It sits
// below every other part of the library because the emitters, the driver and
// both front ends read it.
//
// Settings_Keys is the one table of the thirteen settings keys: the key
// name (also the object name of the dialog field that shows it), the field
// it fills, its default (that of a first start without a settings file) and,
// for the two numbers, the range the dialog's spin boxes hold. The settings
// file, the dialog, the command-line front end and the translation result
// take keys, defaults and limits from it and from nowhere else.

#include <QString>

class QVariant;

// The build system whose project file the project step keeps.
enum class TProjectKind { Qmake, Cmake };

struct TRunSettings
{
  // Every field at its default from the key table.
  TRunSettings();

  QString Input_UI_File;
  QString Input_Header_Data_File;
  QString Option_Class_Prefix;
  QString Option_Object_Prefix;
  int Option_Right_Column;
  int Option_Tab_Stop;
  bool Option_Update_Project_Check;
  bool Option_Create_Main_Check;
  bool Option_Enable_Translate_Check;
  bool Option_Create_Resource_Check;
  QString Output_Project_Path;
  QString Output_Source_Path;
  QString Output_Resource_Path;

  // Set by the command line only: the dialog has no field for them and the
  // settings file does not store them.
  TProjectKind Project_Kind = TProjectKind::Qmake;
  QString Cmake_Target; // empty: the project file's one target
  // Complete output: every form element Qt's form compiler handles, in code
  // that builds on Qt 5.15 and Qt 6 and under strict compiler flags.
  bool Option_Complete_Output = false;
};

// One settings key. Exactly one of text, number and check names its field.
struct TSettingsKey
{
  enum TKind { Text, Number, Check };

  const char *name;
  TKind kind;
  QString TRunSettings::*text;
  int TRunSettings::*number;
  bool TRunSettings::*check;
  const char *default_text;
  int default_number;
  bool default_check;
  int minimum;  // numbers only
  int maximum;

  QVariant Default_Value() const;
  // The field's value, typed as the field is (QString, int or bool).
  QVariant Value(const TRunSettings &settings) const;
  // Converts value to the field's type as QVariant does (an unreadable
  // number is 0); numbers are taken as they come, not moved into range.
  void Set_Value(TRunSettings &settings, const QVariant &value) const;
  // A number moved into the key's range.
  int Bound(int value) const;
};

constexpr TSettingsKey Text_Key(const char *name, QString TRunSettings::*field, const char *default_text)
{
  return {name, TSettingsKey::Text, field, nullptr, nullptr, default_text, 0, false, 0, 0};
}

constexpr TSettingsKey Number_Key(const char *name, int TRunSettings::*field, int default_number, int minimum,
                                  int maximum)
{
  return {name, TSettingsKey::Number, nullptr, field, nullptr, "", default_number, false, minimum, maximum};
}

constexpr TSettingsKey Check_Key(const char *name, bool TRunSettings::*field, bool default_check)
{
  return {name, TSettingsKey::Check, nullptr, nullptr, field, "", 0, default_check, 0, 0};
}

// The keys in the order the settings file lists them. The spin boxes hold
// 0 to 99; the same range keeps a command-line run from building lines of
// absurd length.
inline constexpr TSettingsKey Settings_Keys[] = {
    Text_Key("Input_UI_File", &TRunSettings::Input_UI_File, ""),
    Text_Key("Input_Header_Data_File", &TRunSettings::Input_Header_Data_File, ""),
    Text_Key("Option_Class_Prefix", &TRunSettings::Option_Class_Prefix, "T"),
    Text_Key("Option_Object_Prefix", &TRunSettings::Option_Object_Prefix, "d_"),
    Number_Key("Option_Right_Column", &TRunSettings::Option_Right_Column, 40, 0, 99),
    Number_Key("Option_Tab_Stop", &TRunSettings::Option_Tab_Stop, 4, 0, 99),
    Check_Key("Option_Update_Project_Check", &TRunSettings::Option_Update_Project_Check, false),
    Check_Key("Option_Create_Main_Check", &TRunSettings::Option_Create_Main_Check, false),
    Check_Key("Option_Enable_Translate_Check", &TRunSettings::Option_Enable_Translate_Check, true),
    Check_Key("Option_Create_Resource_Check", &TRunSettings::Option_Create_Resource_Check, false),
    Text_Key("Output_Project_Path", &TRunSettings::Output_Project_Path, ""),
    Text_Key("Output_Source_Path", &TRunSettings::Output_Source_Path, "src"),
    Text_Key("Output_Resource_Path", &TRunSettings::Output_Resource_Path, "res"),
};

// The key of a number field (Option_Right_Column or Option_Tab_Stop).
const TSettingsKey &Number_Key_Of(int TRunSettings::*number);
// Every number of settings moved into its key's range, as the dialog's spin
// boxes would show it.
void Bound_Numbers(TRunSettings &settings);

#endif
