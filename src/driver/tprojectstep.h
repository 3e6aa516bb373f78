#ifndef FORMWRIGHT_TPROJECTSTEP_H
#define FORMWRIGHT_TPROJECTSTEP_H

// The project step of a run, one flow for every kind of project file: it
// takes the project folder's lock, finds and chooses the project file,
// reads it or makes a new one, writes main.cpp and (for a new project) the
// resource file and the default icon, adds the run's files that are on
// disk and writes the project file back, reporting each step to the log.
// It writes through the run's emitter and takes every path from the run's
// paths; the project record of either kind lives for one step.
//
// Promises: a file is listed only when it is on disk complete: a class
// file only when its writer succeeded, main.cpp and the resource file only
// when written or already there; the first backup a step made of a project
// file stays for every later step of the same object, so that it holds the
// file as the user left it, and a project file the same object made gets
// none; a project that builds with Qt 6 is warned of once under the
// default output; runs on one project take turns from finding
// the project file to writing it back; false only after the error that
// ends the run was logged.

#include "project/tbuildproject.h"
#include "run/tlogsink.h"
#include "run/trunpaths.h"
#include "run/trunsettings.h"

#include <QString>
#include <QVector>

#include <set>

class QLockFile;
class TEmitter;

class TProjectStep
{
public:
  explicit TProjectStep(TLogSink &log);

  // emitter: the run's, which wrote the class files; header_written and
  // source_written: whether it made them in this run.
  bool Run(const TRunSettings &settings, TEmitter &emitter, bool header_written, bool source_written);

  void Set_Lock_Timeout(int milliseconds) { lock_timeout_ms = milliseconds; }

private:
  bool Run_Locked(TBuildProject &project, const TRunSettings &settings, TEmitter &emitter,
                  QVector<TBuildProject::TRunFile> files);
  bool Find_Project(TBuildProject &project, const QString &requested, QString *file_name);
  bool Read_Existing(TBuildProject &project, const TRunSettings &settings, const QString &file_name,
                     TEmitter &emitter, QVector<TBuildProject::TRunFile> &files);
  void Make_New(TBuildProject &project, const TRunSettings &settings, const QString &file_name,
                TEmitter &emitter, QVector<TBuildProject::TRunFile> &files);
  bool Lock_Project(QLockFile &lock, const QString &lock_path);
  static bool Is_Broken_Lock(const QLockFile &lock, const QString &lock_path);
  static bool Is_Ownerless_Lock(const QLockFile &lock, const QString &lock_path);
  void Remove_Ownerless_Lock(const QString &lock_path);
  static bool Holds(const QString &path, const QByteArray &bytes);
  void Warn_Of_Qt_6(TBuildProject &project, const TRunSettings &settings, bool complete, const QString &file_name);
  void Write_Default_Icon(const TRunPaths &paths);
  void Remake_Resource(TEmitter &emitter, QVector<TBuildProject::TRunFile> &files);
  void Write_Project_File(TBuildProject &project, const QString &file_name);
  static QString Project_File_Name(const QString &requested, const QString &project_folder);
  bool update_announced = false;

  TLogSink &log;
  int lock_timeout_ms = 20000;
  // Project files this step has backed up: a later run through the same
  // step (the next form of one command) keeps that backup.
  std::set<QString> backed_up;
  // Project files this step made, which need no backup, and those it has
  // said build with Qt 6.
  std::set<QString> created;
  std::set<QString> warned_of_qt_6;
};

#endif
