#ifndef FORMWRIGHT_TBUILDPROJECT_H
#define FORMWRIGHT_TBUILDPROJECT_H

// One kind of project file (a qmake .pro file, a CMakeLists.txt) as the
// project step sees it: find the candidates in the project folder, choose
// one, read it or make a new one, add the files of a run, and write it back
// under the one backup policy of TProjectFile. The step runs the same flow
// for every kind; what differs lives behind this interface.
//
// Promises: operations that fail return false and leave a message in
// Last_Error(); nothing is written by any operation but Write_Project; a
// kind never lists a file twice; the notes a kind hands the step are plain
// texts for the log, in the order the step is to show them.

#include <QString>
#include <QStringList>
#include <QVector>

class TBuildProject
{
public:
  enum class TRole
  {
    Source,
    Header,
    Resource,
  };
  // A file of the run, as its entry relative to the project folder. The
  // step hands over only files that are on disk complete.
  struct TRunFile
  {
    QString entry;
    TRole role;
  };

  virtual ~TBuildProject() = default;

  virtual void Reset_Project(const QString &project_folder) = 0;
  // The names of the project files of the folder.
  virtual QStringList Find_Project_Files() const = 0;
  // Names passed over as project files, for a warning each.
  virtual QStringList Find_Project_Links() const { return {}; }
  // Whether the kind always uses one file name, so that the names found
  // are not worth listing.
  virtual bool Has_Fixed_File_Name() const = 0;
  // The one file among those found, or the requested one of them (a kind
  // with a fixed file name has nothing to choose); false with Last_Error()
  // for several and none requested, or a requested one not found.
  bool Choose_Project(const QStringList &found, QString *file_name, const QString &requested = QString());
  // The name a new project file gets for a form of that base name.
  virtual QString New_File_Name(const QString &base_name) const = 0;

  virtual bool Read_Project(const QString &file_name) = 0;
  virtual bool New_Project(const QString &base_name) = 0;
  // The part of the project the files go to (a target), by name or the one
  // there is when the name is empty; true for a kind without such parts.
  virtual bool Choose_Target(const QString &requested) = 0;
  // Warnings about what was read, for the step to log.
  virtual QStringList Read_Warnings() const { return {}; }
  // Adds the files not listed yet; added receives those, in the order
  // given. False with Last_Error() ends the step.
  virtual bool Add_Run_Files(const QVector<TRunFile> &files, QStringList *added) = 0;
  // What the step reports of the files added to an existing project, and
  // when nothing was added, the note that stands for the write (an empty
  // note: nothing is logged); a project that gains nothing is not written.
  virtual QStringList Added_Notes(const QStringList &added) const = 0;
  virtual QString Nothing_Added_Note(const QString &file_name) const = 0;
  // Files of the run the kind could not list, which Write_Project reports
  // even when nothing else was added.
  virtual bool Has_Unlisted_Files() const { return false; }
  // keep_backup leaves an existing ".old" backup as it is.
  virtual bool Write_Project(const QString &file_name, bool keep_backup = false) = 0;

  virtual QString Project_File_Path(const QString &file_name) const = 0;
  // The file the run's files go to, relative to the project folder, once
  // the part they go to is chosen (a CMakeLists.txt in a folder below).
  virtual QString Updated_File_Name(const QString &file_name) const { return file_name; }
  // Whether the part chosen names every one of the files already, so that
  // adding them would change nothing; false where the kind cannot tell.
  virtual bool Names_All(const QVector<TRunFile> &) const { return false; }
  // The ".old" backup the last Write_Project made, or an empty text.
  virtual QString Backup_Path() const = 0;
  virtual QString Last_Error() const = 0;

protected:
  virtual void Set_Error(const QString &message) = 0;
};

#endif
