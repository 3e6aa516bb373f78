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
// the project step, so each one's classes are listed; a class file that
// could not be written is not listed in the project; no run writes two of
// its files at one path.

#include "driver/tprojectstep.h"
#include "project/tqmakeproject.h"
#include "run/tlogsink.h"
#include "run/trunsettings.h"
#include "ui/tformresult.h"

#include <QString>

#include <map>
#include <vector>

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
  void Set_Lock_Timeout(int milliseconds) { project_step.Set_Lock_Timeout(milliseconds); }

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
  bool Claim_Class_Files(const TRunSettings &settings);
  bool Avoid_User_Names(const TRunSettings &settings);
  std::vector<std::pair<QString, QString>> Run_Files(const TRunSettings &settings) const;
  bool Check_Run_Files(const TRunSettings &settings);

  TFormResult &result;
  TLogSink &log;
  TProjectStep project_step;
  // The class header each earlier run of this driver (the forms before in
  // one command) made, with the form it came from (its absolute path and the
  // path as given).
  std::map<QString, std::pair<QString, QString>> class_forms;
};

#endif
