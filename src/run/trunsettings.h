#ifndef FORMWRIGHT_TRUNSETTINGS_H
#define FORMWRIGHT_TRUNSETTINGS_H

// The inputs of one run: the thirteen fields of the dialog, as the user typed
// them (not trimmed, separators unchanged). The dialog fills it when Process
// is pressed; the command-line front end fills it from its options. The
// defaults are those of a first start without a settings file.

#include <QString>

struct TRunSettings
{
  QString Input_UI_File;
  QString Input_Header_Data_File;
  QString Option_Class_Prefix = "T";
  QString Option_Object_Prefix = "d_";
  int Option_Right_Column = 40;
  int Option_Tab_Stop = 4;
  bool Option_Update_Project_Check = false;
  bool Option_Create_Main_Check = false;
  bool Option_Enable_Translate_Check = true;
  bool Option_Create_Resource_Check = false;
  QString Output_Project_Path;
  QString Output_Source_Path = "src";
  QString Output_Resource_Path = "res";
  // Complete output: every form element Qt's form compiler handles, in code
  // that builds on Qt 5.15 and Qt 6 and under strict compiler flags. Set
  // only by the command line; the settings file does not keep it.
  bool Option_Complete_Output = false;
};

#endif
