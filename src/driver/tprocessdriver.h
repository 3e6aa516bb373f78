#ifndef FORMWRIGHT_TPROCESSDRIVER_H
#define FORMWRIGHT_TPROCESSDRIVER_H

// The process driver: one conversion run from a settings value. Checks the
// settings, resolves the run's options (TFormOptions) and, once the form
// has given its name, its paths (TRunPaths), translates the form, logs the
// warnings, writes header and source and, when asked, runs the project step
// (project file, main.cpp, resource file, default icon), for a qmake or a
// CMake project. The driver owns every record of a run: a front end makes
// it from a log sink, calls Process once per form and nothing else;
// everything the run does is reported to the log sink.
//
// Promises: the log lines come in the order the run makes them; no file is
// written when the translation fails; the user's project file is never
// rewritten after it could not be read; runs on one project take turns in
// the project step, so each one's classes are listed; a class file that
// could not be written is not listed in the project; no run writes two of
// its files at one path; the runs of one driver (the forms of one command)
// share the claims on class files, the project step's backups and the
// warnings said once.

#include "driver/tprojectstep.h"
#include "run/tlogsink.h"
#include "run/trunpaths.h"
#include "run/trunsettings.h"
#include "ui/tformresult.h"

#include <QString>

#include <map>
#include <set>
#include <vector>

class TFormOptions;

class TProcessDriver
{
public:
  explicit TProcessDriver(TLogSink &log);

  void Process(const TRunSettings &settings);

  // How long the project step waits for another run's lock before it ends
  // the run with an error.
  void Set_Lock_Timeout(int milliseconds) { project_step.Set_Lock_Timeout(milliseconds); }

private:
  bool Check_Settings(const TRunSettings &settings);
  bool Check_Prefixes(const TRunSettings &settings);
  void Warn_Of_Cmake_Project(const TRunSettings &settings);
  bool Avoid_User_Names(const TFormOptions &options, const TRunPaths &paths, const QString &form_file);
  bool Claim_Class_Files(const TRunSettings &settings, const TRunPaths &paths);
  std::vector<std::pair<QString, QString>> Run_Files(const TRunSettings &settings, const TRunPaths &paths) const;
  bool Check_Run_Files(const TRunSettings &settings, const TRunPaths &paths);

  TLogSink &log;
  // The translation of the current run. Kept after it: a front end that
  // ends the process after its last run need not tear down a large form.
  TFormResult result;
  TProjectStep project_step;
  // The class header each earlier run of this driver (the forms before in
  // one command) made, with the form it came from (its absolute path and the
  // path as given).
  std::map<QString, std::pair<QString, QString>> class_forms;
  // Project folders already told that a .pro file is made beside a
  // CMakeLists.txt.
  std::set<QString> warned_of_cmake;
};

#endif
