#ifndef FORMWRIGHT_TRUNSETTINGS_H
#define FORMWRIGHT_TRUNSETTINGS_H

// What a run is given: the fields of the dialog, as the user typed them
// (not trimmed, separators unchanged): its first thirteen and the run
// options that came later (project kind and target, complete output,
// merge). The dialog fills it when Process is pressed;
// the command-line front end fills it from its options. It sits below every
// other part of the library because the emitters, the driver and both front
// ends read it.
//
// Settings_Keys is the one table of the settings keys. A row gives the key
// name (also the object name of the dialog field that shows it), the field
// it fills, its default (that of a first start without a settings file),
// for a number the range the dialog's spin box holds, its caption in the
// dialog (none: the dialog does not show the key) and its command-line
// option with value name and help text. The settings file, the dialog, the
// command-line front end and the options the driver resolves take keys, defaults,
// limits, captions and options from it and from nowhere else, so a new key
// is one new row.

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

  // The dialog shows these after the thirteen fields above.
  TProjectKind Project_Kind;
  QString Cmake_Target; // empty: the project file's one target
  QString Project_File; // empty: the project folder's one .pro file
  // Add to a qmake file without rewriting the lists it holds.
  bool Option_Keep_Layout;
  // Complete output: every form element Qt's form compiler handles, in code
  // that builds on Qt 5.15 and Qt 6 and under strict compiler flags.
  bool Option_Complete_Output;
  // Merge the new class into a class file the user edited, with the text the
  // last run wrote as the base; off, such a file is replaced.
  bool Option_Merge;
  // Write nothing: tell which files a run would change (and show how).
  bool Option_Check;
  bool Option_Diff;
};

// How the command line sets a key: "--name VALUE", or the flag "--name",
// which gives the key flag_value (read as the settings file's text is).
struct TKeyOption
{
  const char *name;       // without the dashes; nullptr: the key has no option
  const char *value_name; // nullptr: a flag
  const char *flag_value;
  const char *help;       // without the closing full stop
  // The option's place in --help, among the front end's own options too;
  // in steps of ten so that an option can go in between.
  int help_rank;

  bool Is_Flag() const { return value_name == nullptr; }
};

constexpr TKeyOption No_Option()
{
  return {nullptr, nullptr, nullptr, "", 0};
}

constexpr TKeyOption Value_Option(const char *name, const char *value_name, const char *help, int help_rank)
{
  return {name, value_name, nullptr, help, help_rank};
}

constexpr TKeyOption Flag_Option(const char *name, const char *flag_value, const char *help, int help_rank)
{
  return {name, nullptr, flag_value, help, help_rank};
}

// One settings key. Exactly one of text, number, check and choice names its
// field; a choice is stored by the name of its value (Project_Kind_Name).
struct TSettingsKey
{
  enum TKind { Text, Number, Check, Choice };

  const char *name;
  TKind kind;
  QString TRunSettings::*text;
  int TRunSettings::*number;
  bool TRunSettings::*check;
  TProjectKind TRunSettings::*choice;
  const char *default_text; // texts and choices
  int default_number;
  bool default_check;
  int minimum; // numbers only
  int maximum;
  // The caption of the dialog's label for the field, or of the check box
  // itself; nullptr: the key is not in the dialog.
  const char *label;
  TKeyOption option;
  // Whether every close of the dialog writes the key. The dialog's later
  // fields, like the keys it does not show, are written only once the file
  // holds them or they leave their default, so that a first start writes
  // the file it always wrote.
  bool saved_on_every_close = true;

  bool In_Dialog() const { return label != nullptr; }
  bool Has_Option() const { return option.name != nullptr; }
  QVariant Default_Value() const;
  // The field's value, typed as the field is (QString, int or bool; a
  // choice as its name).
  QVariant Value(const TRunSettings &settings) const;
  // Converts value to the field's type as QVariant does (an unreadable
  // number is 0, an unknown choice the default); numbers are taken as they
  // come, not moved into range.
  void Set_Value(TRunSettings &settings, const QVariant &value) const;
  // A number moved into the key's range.
  int Bound(int value) const;
};

constexpr TSettingsKey Text_Key(const char *name, QString TRunSettings::*field, const char *default_text,
                                const char *label, TKeyOption option)
{
  return {name, TSettingsKey::Text, field, nullptr, nullptr, nullptr, default_text, 0, false, 0, 0, label, option};
}

constexpr TSettingsKey Number_Key(const char *name, int TRunSettings::*field, int default_number, int minimum,
                                  int maximum, const char *label, TKeyOption option)
{
  return {name,    TSettingsKey::Number, nullptr, field, nullptr, nullptr, "", default_number, false, minimum,
          maximum, label,                option};
}

constexpr TSettingsKey Check_Key(const char *name, bool TRunSettings::*field, bool default_check, const char *label,
                                 TKeyOption option)
{
  return {name, TSettingsKey::Check, nullptr, nullptr, field, nullptr, "", 0, default_check, 0, 0, label, option};
}

// A key whose field came to the dialog after its first thirteen.
constexpr TSettingsKey Later_Field(TSettingsKey key)
{
  key.saved_on_every_close = false;
  return key;
}

constexpr TSettingsKey Choice_Key(const char *name, TProjectKind TRunSettings::*field, const char *default_name,
                                  const char *label, TKeyOption option)
{
  return {name, TSettingsKey::Choice, nullptr, nullptr, nullptr, field, default_name, 0, false, 0, 0, label, option};
}

// The keys in the order the settings file lists them. The spin boxes hold
// 0 to 99; the same range keeps a command-line run from building lines of
// absurd length. The form has no option: the command line names it as an
// argument.
inline constexpr TSettingsKey Settings_Keys[] = {
    Text_Key("Input_UI_File", &TRunSettings::Input_UI_File, "", "Qt Designer UI File:", No_Option()),
    Text_Key("Input_Header_Data_File", &TRunSettings::Input_Header_Data_File, "", "Header Data File:",
             Value_Option("header-data", "FILE", "Text file copied to the top of every generated C++ file", 40)),
    Text_Key("Option_Class_Prefix", &TRunSettings::Option_Class_Prefix, "T", "Class Prefix:",
             Value_Option("class-prefix", "P", "Prefix of the generated class name", 50)),
    Text_Key("Option_Object_Prefix", &TRunSettings::Option_Object_Prefix, "d_", "Class Object Prefix:",
             Value_Option("object-prefix", "P", "Objects whose names start with it become data members", 60)),
    Number_Key("Option_Right_Column", &TRunSettings::Option_Right_Column, 40, 0, 99, "Right Column Position:",
               Value_Option("right-column", "N", "Column of the second declaration column", 70)),
    Number_Key("Option_Tab_Stop", &TRunSettings::Option_Tab_Stop, 4, 0, 99, "Tab Stop Width:",
               Value_Option("tab-stop", "N", "Tab stop width", 80)),
    Check_Key("Option_Update_Project_Check", &TRunSettings::Option_Update_Project_Check, false,
              "Update project file",
              Flag_Option("update-project", "true", "Create or update the project's .pro file", 90)),
    Check_Key("Option_Create_Main_Check", &TRunSettings::Option_Create_Main_Check, false,
              "Create generic main.cpp file",
              Flag_Option("main", "true", "Write a generic main.cpp (with --update-project or --cmake)", 100)),
    Check_Key("Option_Enable_Translate_Check", &TRunSettings::Option_Enable_Translate_Check, true,
              "Use QApplication::translate for strings",
              Flag_Option("no-translate", "false",
                          "Write plain string literals instead of QApplication::translate", 120)),
    Check_Key("Option_Create_Resource_Check", &TRunSettings::Option_Create_Resource_Check, false,
              "Create generic resource file",
              Flag_Option("resource", "true",
                          "Write a resource file and icon for a new project (with --update-project or --cmake)",
                          110)),
    Text_Key("Output_Project_Path", &TRunSettings::Output_Project_Path, "", "Project Path:",
             Value_Option("project", "DIR", "Folder of the target project (required)", 10)),
    Text_Key("Output_Source_Path", &TRunSettings::Output_Source_Path, "src", "Relative Source Path:",
             Value_Option("source-path", "REL", "Sub-folder for header, source and main.cpp", 20)),
    Text_Key("Output_Resource_Path", &TRunSettings::Output_Resource_Path, "res", "Relative Resource Path:",
             Value_Option("resource-path", "REL", "Sub-folder for the resource file and icon", 30)),
    Later_Field(Choice_Key(
        "Project_Kind", &TRunSettings::Project_Kind, "qmake", "Project File:",
        Flag_Option("cmake", "cmake", "Add the files to the project's CMakeLists.txt, or write a new one", 150))),
    Later_Field(Text_Key(
        "Cmake_Target", &TRunSettings::Cmake_Target, "", "CMake Target:",
        Value_Option("cmake-target", "NAME", "The CMake target to add the files to, when there are several", 160))),
    Text_Key("Project_File", &TRunSettings::Project_File, "", nullptr,
             Value_Option("project-file", "NAME",
                          "The .pro file to update, when the project folder holds several", 162)),
    Later_Field(Check_Key("Keep_Layout", &TRunSettings::Option_Keep_Layout, false, "Keep the .pro file's layout",
                          Flag_Option("keep-layout", "true",
                                      "Add to the .pro file's lists without rewriting them (one statement of its "
                                      "own each)",
                                      164))),
    Later_Field(Check_Key("Complete", &TRunSettings::Option_Complete_Output, false,
                          "Complete output for Qt 5 and Qt 6",
                          Flag_Option("complete", "true",
                                      "Complete output: every form element, in code that builds on Qt 5.15 and "
                                      "Qt 6 and with strict compiler flags",
                                      130))),
    Later_Field(Check_Key("Merge", &TRunSettings::Option_Merge, true, "Merge into edited class files",
                          Flag_Option("no-merge", "false",
                                      "Replace the class files you edited (each becomes its .old backup) instead "
                                      "of merging the new class into them",
                                      140))),
    Check_Key("Check", &TRunSettings::Option_Check, false, nullptr,
              Flag_Option("check", "true",
                          "Write nothing; exit status 1 when a run would change a class file, main.cpp, resource "
                          "or project file, each named on standard error",
                          166)),
    Check_Key("Diff", &TRunSettings::Option_Diff, false, nullptr,
              Flag_Option("diff", "true",
                          "Write nothing; print what a run would change as a unified diff, which patch -p1 "
                          "applies in the project folder (exit status as with --check)",
                          167)),
};

// The name a project kind is stored by ("qmake", "cmake").
QString Project_Kind_Name(TProjectKind kind);

// The key of a field; every field of TRunSettings has one.
const TSettingsKey &Key_Of(QString TRunSettings::*text);
const TSettingsKey &Key_Of(int TRunSettings::*number);
const TSettingsKey &Key_Of(bool TRunSettings::*check);
const TSettingsKey &Key_Of(TProjectKind TRunSettings::*choice);
// Every number of settings moved into its key's range, as the dialog's spin
// boxes would show it.
void Bound_Numbers(TRunSettings &settings);

#endif
