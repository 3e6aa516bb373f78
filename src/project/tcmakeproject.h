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
// the file that defines it. A call of a function or macro of the project
// (of its files or the files they include inside the project folder) whose
// body makes a target named by its arguments makes that target, and the
// statement goes after the call. What makes targets and cannot be followed
// keeps the tool from choosing one unasked; tests, examples and vendored
// code never count against the project's own program. The file itself is read and written through TProjectFile,
// under the size limit, link rules and backup of every kind; the tool's
// insertions are made as a TTextSplice of the text read.

#include "project/tbuildproject.h"
#include "project/tprojectfile.h"

#include <QByteArray>
#include <QHash>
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
  // "install" ...) gets "_app" appended. Listed_Targets() then names it.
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
  static QString File_Path(const QString &folder);
  QString Project_File_Path(const QString &file_name) const override;
  QString Updated_File_Name(const QString &) const override { return chosen_file->Relative_File(); }
  QString Backup_Path() const override { return chosen_file->file.Backup_Path(); }

  // The target the run's files go to, among the targets of every file read:
  // the one named, or the one there is or the one application target of
  // the folder's own file and then of all. The run's files then go to the
  // file that defines it, relative to its folder.
  bool Choose_Target(const QString &requested) override;
  QStringList Read_Warnings() const override;
  bool Names_All(const QVector<TRunFile> &files) const override;
  bool Add_Run_Files(const QVector<TRunFile> &files, QStringList *added) override;
  QStringList Added_Notes(const QStringList &added) const override;
  QString Nothing_Added_Note(const QString &file_name) const override;

  // A target the run's files can go to, as a choice lists it: its name as
  // CMake resolves it, the folder of the file that defines it relative to
  // the project folder ("." for the project folder's own) and its kind.
  struct TListedTarget
  {
    QString name;
    QString folder;
    QString kind; // "executable", "static library", ...
  };
  // Every target of the files read, ranked as the message of a choice
  // names them (Ranked_Targets), one entry for each name it can take.
  QVector<TListedTarget> Listed_Targets() const;

  // The target given by name, or the one target when the name is empty;
  // false with Last_Error() when there is none, several or no such one.
  bool Choose_Target(const QString &requested, QString *target);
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
    bool testing = false;     // inside an if() branch that asks for tests (BUILD_TESTING)
    bool deferred = false;    // inside function(), macro(), foreach() or while()
    bool own = false;         // the tool's own statement, below its marker
  };

protected:
  void Set_Error(const QString &message) override { last_error = message; }

  // A function or macro of the project whose body makes targets named by
  // its arguments. A made name is a template: its text with the arguments
  // of a call put in where Maker_Argument() marks them.
  struct TMaker
  {
    struct TMade
    {
      QString name;
      QString kind;
      bool executable = false;
    };
    QString name; // lower case
    QStringList parameters;
    // cmake_parse_arguments() of the body: the keywords and where the
    // arguments it parses begin (-1: none).
    QString prefix;
    QStringList options, one_value, multi_value;
    int parse_from = -1;
    QVector<TMade> made;
    bool followed = true; // every target it makes is named by its arguments
    bool tests = false;   // what it makes is tests
    bool globs = false;   // its body gathers files by pattern
  };
  // A candidate as the choice lists it.
  struct TListing
  {
    QString name;   // as CMake resolves it, or as written
    QStringList values; // the names it can take, when set in if() branches
    QString folder; // relative to the project, "" for the top folder
    QString kind;   // "executable", "static library", ...
    bool secondary = false; // tests, examples, vendored code
  };
  // The candidates of every file read, ranked: applications before
  // libraries, tests, examples and vendored code after the others.
  QVector<TListing> Ranked_Targets() const;

private:
  struct TTarget
  {
    QString name;
    QByteArray raw;
    int insert_after = 0;  // end of the last top-level statement defining it
    bool conditional = false;
    QString shown;         // the name as CMake resolves it
    bool executable = false;
    QStringList values;    // the names it can take, when set in if() branches
    QString kind;
    bool secondary = false;   // in a folder of tests or vendored code, left out of "all"
    bool tested_only = false; // made by a function that adds it as a test
  };
  // What keeps a target from being found for certain: a command of the
  // project that makes targets, a folder named by what cannot be resolved.
  struct TObstacle
  {
    QString what;
    QString file;
    int line = 0;
    bool tests = false; // can make nothing but tests
  };
  struct TCandidate
  {
    const TCmakeProject *file;
    const TTarget *target;
  };
  // A library that takes no sources of its own.
  struct TUnbuilt
  {
    QString name;
    QString what; // "an INTERFACE library", "an IMPORTED target", "an ALIAS"
  };

  bool Read_One(const QString &file_name);
  QVector<TMaker> Follow_Subdirectories(int depth);
  void Collect_Candidates(QVector<TCandidate> &candidates) const;
  void Collect_Obstacles(QVector<TObstacle> &found) const;
  void Collect_Unbuilt(QVector<TUnbuilt> &found) const;
  void Collect_Tested(QStringList &names) const;
  QVector<TCandidate> Ranked(const QVector<TCandidate> &candidates) const;
  int Standing(const TCandidate &candidate) const;
  QString Outside_Message() const;
  bool Defined_Once(const QVector<TCandidate> &candidates, const TCandidate &chosen);
  bool Inside_Project(const QString &path) const;
  bool Pick_Target(const QVector<TCandidate> &candidates, const QVector<TObstacle> &blocking,
                   const QString &requested, TCandidate *chosen);
  QString No_Target_Message() const;
  QString Listing(const QVector<TCandidate> &candidates) const;
  static QString Listed_Name(const TCandidate &candidate);
  bool Is_Secondary_Folder() const;
  QStringList Possible_Names(const TCommand &command, int index) const;
  bool Single_Set_Values(const QString &variable, int before, QStringList *values) const;
  // Functions and macros, and the files include() reads.
  static bool Is_Target_Wrapper(const TCommand &command);
  static QString Target_Kind(const TCommand &command);
  static void Add_Maker(QVector<TMaker> &found, const TMaker &maker);
  static QVector<TMaker> Module_Makers();
  void Add_Included_Targets(int index);
  QString Include_Path_Of(const QString &value, int index) const;
  void Find_Makers();
  bool Follow_Maker(int begin, QVector<TMaker> &found, QStringList &visiting);
  QString Body_Template(const TMaker &maker, const QString &value, const QHash<QString, QString> &locals) const;
  static bool Substitute(const TMaker &maker, const QString &made, const QStringList &arguments, QString *name);
  const TMaker *Maker(const QString &name) const;
  void Add_Made_Targets(const TCommand &command, int index, const TMaker &maker);
  void Read_Includes(int depth);
  QString Include_Path(const TCommand &command, int index) const;
  QStringList Module_Folders(int before) const;
  QString Root_Folder() const;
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
    // Whether a pattern that flows in matches the entry.
    bool Globbed(const QString &entry) const;
  };

  static bool Defines_Target(const TCommand &command);
  static QString Normalised_Path(QString value);
  TTargetFiles Target_Files(const QString &target) const;
  bool Expand_Value(const QString &value, int before, int depth, QStringList *values) const;
  bool Variable_Values(const QString &name, int before, int depth, QStringList *values) const;
  bool Is_Own_Statement(int index, const QString &target) const;
  bool Glob_Values(const TCommand &command, int before, int depth, QStringList *values) const;
  static bool Glob_Matches(const QString &glob, const QString &entry);
  bool Mentions(const QString &entry) const;
  bool Parse();
  void Find_Target_Makers();
  void Find_Targets();
  void Note_Tested(const TCommand &command);
  void Note_Unbuilt(const TCommand &command);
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
  // Functions and macros that make targets: those of the files read
  // before this one, of the files it includes, and its own.
  QVector<TMaker> makers;
  QVector<TMaker> inherited_makers;
  QVector<TMaker> included_makers;
  // The command index of each call of a maker and the targets it makes.
  QHash<int, QStringList> made_at;
  QHash<QString, int> definitions; // of the functions and macros of the file
  QString list_folder; // of an included file: its own folder
  QVector<TUnbuilt> unbuilt;
  // Names add_test() runs.
  QStringList tested;
  // Those of every file read, collected once for the choice.
  mutable QStringList tested_names;
  mutable bool tested_collected = false;
  bool included_automoc = false;
  bool secondary = false; // a folder of tests or vendored code, or one left out of "all"
  // The texts of the include()d files read, for what may name a file.
  QList<QByteArray> included_texts;
  const TCmakeProject *parent = nullptr;
  int parent_command = 0; // the parent's add_subdirectory() of this folder
  QVector<TObstacle> obstacles;
  QVector<TObstacle> include_obstacles;
  // Targets the files it includes make, by the include() that makes them.
  struct TIncludedTarget
  {
    int command;
    QString name;
    QString kind;
    bool executable;
    bool secondary;
    bool tested_only;
  };
  QVector<TIncludedTarget> included_targets;
  // Folders add_subdirectory() names that lead outside the project folder
  // through a link: the run refuses the project.
  QVector<TObstacle> outside_folders;
  TCmakeProject *chosen_file = this;

  friend class TCmakeReader;
};

#endif
