#ifndef FORMWRIGHT_TPROCESSDRIVER_H
#define FORMWRIGHT_TPROCESSDRIVER_H

// The process driver: one conversion run from a settings value. Checks the
// project folder, translates the form, logs the warnings, writes header and
// source and, when asked, runs the project step (project file, main.cpp,
// resource file, default icon), for a qmake or a CMake project. Both front ends call Process and nothing
// else; everything the run does is reported to the log sink.
//
// Promises: the log lines come in the order the run makes them; no file is
// written when the translation fails; the user's project file is never
// rewritten after it could not be read; runs on one project take turns in
// the project step, so each one's classes are listed.

#include "project/tqmakeproject.h"
#include "run/tlogsink.h"
#include "run/trunsettings.h"
#include "ui/tformresult.h"

#include <QString>

class QLockFile;

#include <set>

class TProcessDriver
{
public:
  TProcessDriver(TFormResult &result, TQmakeProject &project, TLogSink &log);

  void Process(const TRunSettings &settings);

  // The embedded image a new project receives as its icon.
  static const char *const Default_Icon_Path;
  // The lock file in the project folder that the project step holds while
  // it reads, updates and writes the project file.
  static const char *const Project_Lock_Name;
  // How long the project step waits for another run's lock before it ends
  // the run with an error.
  void Set_Lock_Timeout(int milliseconds) { lock_timeout_ms = milliseconds; }

  // folder + "/" + name with no doubled separator; an empty folder gives
  // the name alone, an empty name the folder alone.
  static QString Join_Path(const QString &folder, const QString &name);
  // A relative path field as the project step uses it: trimmed, "/"
  // separators, one trailing "/" removed.
  static QString Relative_Folder(const QString &field);
  // Whether a relative path field, read as Relative_Folder reads it, names
  // a folder outside the project folder ("..", "../x", "a/../../x", or
  // an absolute path, which the writers would enter as it stands).
  static bool Leaves_Project_Folder(const QString &field);
  // The project path field with "/" separators and one trailing "/"
  // removed, unless that would leave nothing of a root folder.
  static QString Project_Folder(const QString &field);

private:
  bool Check_Prefixes(const TRunSettings &settings);
  bool Project_Step(const TRunSettings &settings);
  bool Lock_Project(QLockFile &lock, const QString &project_folder);
  static bool Is_Broken_Lock(const QLockFile &lock, const QString &lock_path);
  bool Cmake_Project_Step(const TRunSettings &settings);
  void Add_Class_Files(const QString &source_folder, const QString &base_name);
  void Add_Main_File(const QString &source_folder);
  bool Update_Existing_Project(const TRunSettings &settings, const QString &file_name,
                               const QString &source_folder, const QString &base_name);
  void Write_New_Project(const TRunSettings &settings, const QString &base_name,
                         const QString &source_folder, const QString &resource_folder);
  void Write_Default_Icon(const QString &project_folder, const QString &resource_folder,
                          const QString &base_name);
  void Write_Project_File(const QString &file_name);

  TFormResult &result;
  TQmakeProject &project;
  TLogSink &log;
  int lock_timeout_ms = 20000;
  // Project files this driver has backed up: a later run through the
  // same driver (the next form of one command) keeps that backup, which
  // holds the file as the user left it.
  std::set<QString> backed_up;
};

#endif
