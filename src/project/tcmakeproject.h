#ifndef FORMWRIGHT_TCMAKEPROJECT_H
#define FORMWRIGHT_TCMAKEPROJECT_H

// A CMake project file (CMakeLists.txt) as the project step extends it. The
// file is read as CMake reads it (commands, quoted, bracket and unquoted
// arguments, comments, nested blocks) to find the targets it defines and
// the files it names; the files of a run are added through one
// target_sources statement of the tool's own per target, marked by a comment
// line and extended on later runs. The user's own statements are never
// rewritten: every byte outside the tool's insertions stays as it was.
//
// Promises: a file the reader cannot follow with certainty (unbalanced
// parentheses or blocks, an unterminated text, anything that is not a
// command) is refused with a message in Last_Error() and nothing else is
// done with it; Text() differs from the text read only where Add_Files put
// something; a file the target's own sources name for certain is not added
// again, and one they may name is added with a note saying so. A target is
// sought in the folders add_subdirectory() names as well; its files go to
// the file that defines it. The file itself is read and written through TProjectFile,
// under the size limit, link rules and backup of every kind; the tool's
// insertions are made as a TTextSplice of the text read.

#include "project/tbuildproject.h"
#include "project/tprojectfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <set>
#include <vector>

class TTextSplice;

class TCmakeProject : public TBuildProject
{
public:
  static const char *const File_Name;
  // The comment line above the tool's own target_sources statement.
  static const char *const Own_Statement_Marker;

  // The folder whose CMakeLists.txt is read or made.
  void Reset_Project(const QString &folder) override;
  // The project file of the folder when anything stands at its name, a
  // link too (reading refuses it with a message of its own).
  QStringList Find_Project_Files() const override;
  bool Has_Fixed_File_Name() const override { return true; }
  QString New_File_Name(const QString &) const override { return File_Name; }
  // A project of one Qt 5 widgets executable, without files, named after
  // the form; a name that CMake keeps for its own targets ("test", "all",
  // "install" ...) gets "_app" appended. Targets() then names it.
  bool New_Project(const QString &base_name) override;
  // A new project finds Qt 6 or, where Qt 6 is missing, Qt 5.
  void Find_Qt_6_Or_5(bool either) { qt_6_or_5 = either; }
  // Parses the text; false with Last_Error() when the text cannot be
  // followed with certainty.
  bool Read_Text(const QByteArray &text);
  // Reads and parses the project file of the folder given to
  // Reset_Project. A link, a file too large for a project file or one that
  // cannot be read is refused. The project files of the folders below that
  // add_subdirectory() names are read too, for the targets they define; one
  // that cannot be read or followed counts as an obstacle.
  bool Read_Project(const QString &file_name = File_Name) override;
  // Writes Text() as the project file of the folder in one step. A file
  // that was read is first kept as its ".old" backup (replacing an older
  // one) unless keep_backup says the backup in place is to stay; nothing is
  // written when the file changed on disk since it was read.
  bool Write_Project(const QString &file_name = File_Name, bool keep_backup = false) override;
  // Whether Read_Project found a file, so that Write_Project replaces one.
  bool Has_Original() const { return file.Has_Original(); }
  static QString File_Path(const QString &folder);
  QString Project_File_Path(const QString &file_name) const override;
  QString Backup_Path() const override { return chosen_file->file.Backup_Path(); }

  // The target the run's files go to, among the targets of every file read:
  // the one named, or the one there is or the one application target of
  // the folder's own file and then of all. The run's files then go to the
  // file that defines it, relative to its folder.
  bool Choose_Target(const QString &requested) override;
  QStringList Read_Warnings() const override;
  bool Add_Run_Files(const QVector<TRunFile> &files, QStringList *added) override;
  QStringList Added_Notes(const QStringList &added) const override;
  QString Nothing_Added_Note(const QString &file_name) const override;

  // The names of the targets that files can be added to, in the order they
  // are first defined, each once, as CMake resolves them.
  QStringList Targets() const;
  // The target given by name, or the one target when the name is empty;
  // false with Last_Error() when there is none, several or no such one.
  bool Choose_Target(const QString &requested, QString *target);
  // Whether the entry is named anywhere in the file.
  bool Is_Named(const QString &entry) const;
  // Whether the target's own sources name the entry for certain.
  bool Is_In_Target(const QString &target, const QString &entry) const;
  // Adds the entries not named yet to the target; returns those it added,
  // in the order given. False with Last_Error() for an entry that a CMake
  // list cannot hold (";" or a line end in it).
  bool Add_Files(const QString &target, const QStringList &entries, QStringList *added);
  // Whether the project switches automatic moc on, as the generated class
  // needs it.
  bool Uses_Automoc() const;

  QByteArray Text() const { return text; }
  QString Last_Error() const override { return last_error; }

  struct TArgument
  {
    QString value;  // as CMake sees it: quotes and escapes removed
    QByteArray raw; // as written
    bool quoted = false;
    int begin = 0;
  };
  struct TCommand
  {
    QString name;   // lower case
    QVector<TArgument> arguments;
    int begin = 0;  // offset of the command name
    int close = 0;  // offset of its closing parenthesis
    int after = 0;  // offset past the line end that ends it
    int line = 0;
    int depth = 0;  // blocks open around it
    int top_end = 0; // end of the top-level statement that holds it
    bool conditional = false; // inside if()
    bool deferred = false;    // inside function(), macro(), foreach() or while()
    bool own = false;         // the tool's own statement, below its marker
  };

protected:
  void Set_Error(const QString &message) override { last_error = message; }

private:
  struct TTarget
  {
    QString name;
    QByteArray raw;
    int insert_after = 0;  // end of the last top-level statement defining it
    bool conditional = false;
    QString shown;         // the name as CMake resolves it
    bool executable = false;
  };
  // What keeps a target from being found for certain: a command of the
  // project that makes targets, a folder named by what cannot be resolved.
  struct TObstacle
  {
    QString what;
    QString file;
    int line = 0;
  };
  struct TCandidate
  {
    TCmakeProject *file;
    const TTarget *target;
  };

  bool Read_One(const QString &file_name);
  void Follow_Subdirectories(int depth);
  void Collect_Candidates(QVector<TCandidate> &candidates);
  void Collect_Obstacles(QVector<TObstacle> &found) const;
  QString Outside_Message() const;
  bool Defined_Once(const QVector<TCandidate> &candidates, const TCandidate &chosen);
  bool Inside_Project(const QString &path) const;
  bool Pick_Target(const QVector<TCandidate> &candidates, const QString &requested, TCandidate *chosen);
  QString No_Target_Message() const;
  QString Relative_File() const;
  QString Resolved_Name(const TCommand &command, int index) const;

  // What a target's own sources name; uncertain when some part of them
  // could not be followed.
  struct TTargetFiles
  {
    std::set<QString> names;
    // The patterns of file(GLOB ...) statements whose files flow in.
    QStringList globs;
    bool uncertain = false;
    // Whether the entry may be named by what could not be followed (a
    // pattern that matches it, or anything unresolved).
    bool May_Name(const QString &entry) const;
  };

  static bool Defines_Target(const TCommand &command);
  static QString Normalised_Path(QString value);
  TTargetFiles Target_Files(const QString &target) const;
  bool Expand_Value(const QString &value, int before, int depth, QStringList *values) const;
  bool Variable_Values(const QString &name, int before, int depth, QStringList *values) const;
  bool Is_Own_Statement(int index, const QString &target) const;
  bool Glob_Values(const TCommand &command, int before, int depth, QStringList *values) const;
  static bool Glob_Matches(const QString &glob, const QString &entry);
  bool Parse();
  void Find_Target_Makers();
  void Find_Targets();
  void Find_Named_Files();
  const TTarget *Target(const QString &name) const;
  int Own_Statement(const TTarget &target) const;
  void Extend_Own_Statement(TTextSplice &splice, int command, const QStringList &entries);
  void Insert_Own_Statement(TTextSplice &splice, const TTarget &target, const QStringList &entries);
  QByteArray Line_End() const;

  QByteArray text;
  QString project_folder;
  TProjectFile file;
  bool qt_6_or_5 = false;
  QString chosen_target;
  QVector<TCommand> commands;
  QVector<TTarget> targets;
  QStringList named_files;
  QString project_name;
  QString last_error;
  // Entries added although the target may name them in a way that could
  // not be followed, for the note that says so.
  QStringList uncertain_entries;
  // The files below, read through add_subdirectory(), and where this one
  // stands relative to the project folder.
  std::vector<std::unique_ptr<TCmakeProject>> subprojects;
  QString relative_folder;
  bool inherited_automoc = false;
  // Functions and macros of this file and the files above that make
  // targets.
  QStringList target_makers;
  QStringList inherited_makers;
  const TCmakeProject *parent = nullptr;
  int parent_command = 0; // the parent's add_subdirectory() of this folder
  QVector<TObstacle> obstacles;
  // Folders add_subdirectory() names that lead outside the project folder
  // through a link: the run refuses the project.
  QVector<TObstacle> outside_folders;
  TCmakeProject *chosen_file = this;

  friend class TCmakeReader;
};

#endif
