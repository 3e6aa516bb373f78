#ifndef FORMWRIGHT_TRUNSETTINGS_H
#define FORMWRIGHT_TRUNSETTINGS_H

// The inputs of one run: the thirteen fields of the dialog, as the user typed
// them (not trimmed, separators unchanged), and the two choices that only
// the command line makes. The dialog fills it when Process
// is pressed; the command-line front end fills it from its options. The
// defaults are those of a first start without a settings file.

#include <QString>

// The build system whose project file the project step keeps.
enum class TProjectKind { Qmake, Cmake };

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

  // Set by the command line only: the dialog has no field for them and the
  // settings file does not store them.
  TProjectKind Project_Kind = TProjectKind::Qmake;
  QString Cmake_Target; // empty: the project file's one target
};

#endif
