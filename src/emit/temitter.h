#ifndef FORMWRIGHT_TEMITTER_H
#define FORMWRIGHT_TEMITTER_H

// The source emitters: write the class header, the class source, the generic
// main.cpp and the resource file of one run under one output-file policy
// (sub-directory made on demand, ".old" backup, Latin-1 text, header data
// text on top). They read the run's options and paths (resolved once by the
// driver) and the translation result, and report to a log sink; the
// process driver and its project step are their callers.
//
// Promises: a writer returns true only when its whole file was written and
// closed; every failure is one logged error and a false result. A
// file is replaced only by a complete new one, and the earlier file becomes
// the one ".old" backup in the same step; a failure leaves the earlier file
// and its backup as they were. A file that already holds exactly the new
// bytes is left alone (no backup, its time stamp kept). The text of each file is built in
// one pass, in time linear in the size of the form.

#include "run/tlogsink.h"
#include "run/trunpaths.h"
#include "ui/tformoptions.h"
#include "ui/tformresult.h"

#include <array>
#include <functional>

class QDir;
class TOutputFile;

class TEmitter
{
public:
  // Merging (the options' Merges) carries the user's edits of an existing
  // class file over to the new class (a three-way merge with the text the
  // last run wrote as the base); off, an existing class file is replaced.
  // Either way Write_Class keeps the base.
  TEmitter(const TFormOptions &options, const TRunPaths &paths, const TFormResult &result, TLogSink &log);

  const TFormOptions &Options() const { return options; }
  const TRunPaths &Paths() const { return paths; }

  // The header and the source alone, replaced as the output-file policy
  // says, without a base.
  bool Write_Header();
  bool Write_Source();
  // Header and source as one unit, each with its base under
  // ".formwright/": an edited file is merged (or, without merging,
  // replaced); both are replaced only when both merged cleanly or need no
  // merge. A conflict, or an edited file without a usable base, replaces
  // neither: the conflicting file gets its ".merge", the unmergeable one its
  // ".new", the new text becomes the pending base, and the next run waits
  // until the user has resolved it. True when both files now hold the
  // class; on_disk receives, header then source, whether a class file is
  // at its place (written now or kept), so that the project lists it.
  bool Write_Class(bool on_disk[2]);
  bool Write_Main(bool keep_existing);
  bool Write_Resource(bool keep_existing);

  // One declaration line: a tab, the type, tabs up to the right column, the
  // name and the suffix.
  QString Align_Declaration(const QString &type, const QString &name, const QString &suffix) const;

  // The generated texts, without the header data text. The source has no
  // text of its own: Write_Source streams it from the statement lists.
  QString Header_Text() const;
  QString Main_Text() const;
  QString Resource_Text() const;

  // The options' class name of the form.
  QString Class_Name() const;

  // The most of the header data file that is copied; a larger file (or a
  // device that never ends) fails the writer.
  static constexpr int Header_Data_Limit = 16 * 1024 * 1024;

  // Whether the generated constructor hands its flags to the base class:
  // only Qt classes with a (QWidget *, Qt::WindowFlags) constructor, and
  // classes that are neither Qt's nor custom widgets of the form. All others
  // get their flags through setWindowFlags.
  static bool Passes_Window_Flags(const QString &base_class, bool custom_widget);

private:
  // One writer's row of the output-file policy.
  struct TOutputRow
  {
    QString folder;                // relative to the project folder
    QString path;                  // absolute
    QString creating_message;      // "%1": the file path
    QString open_failure_message;  // "%1": the file path
    bool keep_existing = false;
    bool copy_header_data = false;
    bool mergeable = false;        // a class file, merged when merging is on
  };

  struct TClassFile;
  TOutputRow Source_Row(const TRunPaths::TFile &file) const;
  bool Inspect_Class_File(TClassFile &file);
  bool Inspect_Carried_File(TClassFile &file);
  void Carry_Unchanged(TClassFile &file);
  void Plan_Rename(std::array<TClassFile, 2> &files, const struct TClassRecord &now);
  void Warn_Unconnected_Slots(const std::array<TClassFile, 2> &files);
  void Finish_Rename(std::array<TClassFile, 2> &files, const struct TClassRecord &now);
  bool Stream_Class_File(TClassFile &file, const QByteArray &header_data);
  bool Decide_Class_File(TClassFile &file);
  void Hold_Class(std::array<TClassFile, 2> &files);
  bool Sync_Class_File(TClassFile &file);
  bool Commit_Class_File(TClassFile &file);
  bool Write_Side_File(TClassFile &file);
  void Commit_Base(TClassFile &file);
  // Makes the row's folder; path receives the row's file.
  bool Prepare_Output_File(const TOutputRow &row, QString &path);
  bool Keep_Existing(const QString &path, const QByteArray &header_data,
                     const std::function<void(TOutputFile &)> &write_text);
  bool Enter_Sub_Directory(QDir &directory, const QString &sub_directory);
  bool Refuse_Outside(const QString &sub_directory);
  bool Read_Header_Data(QByteArray &data);
  bool Move_To_Backup(const QString &path);
  // The user's edits of the class file at path merged into generated;
  // merged receives the text to write, same whether that is the file as it
  // stands. False after an error that ends the writer (a conflict, written
  // beside the file as its ".merge").
  bool Replace_File(const TOutputRow &row, const QString &path, bool existing, const QByteArray &bytes);
  bool Write_File(const TOutputRow &row, const QString &text);
  bool Write_File(const TOutputRow &row, const std::function<void(TOutputFile &)> &write_text);
  void Stream_Source(TOutputFile &file) const;
  // The source in its three parts: everything up to the first statement
  // group, the statement groups (each written after an empty line, one
  // statement per line), and everything after them.
  QString Source_Head() const;
  std::array<const TStatements *, 3> Statement_Groups() const;
  QString Source_Tail() const;
  bool Check_Form_Name();
  bool Check_Includes(const QStringList &classes);

  void Append_Declaration(QString &out, const QString &type, const QString &name, const QString &suffix) const;
  void Append_Include(QString &out, const QString &class_name) const;
  // The classes of Qt and the form's custom widgets that the declared
  // signals and slots take: the header and its meta-object code need them.
  QStringList Parameter_Classes() const;
  void Append_Source_Includes(QString &out) const;
  void Append_Signature_Lines(QString &out, bool slots) const;
  void Append_Slot_Bodies(QString &out, const QString &class_name) const;
  bool Base_Passes_Flags() const;

  const TFormOptions options;
  const TRunPaths paths;
  const TFormResult &result;
  TLogSink &log;
  // The folder the last file went to, checked and made.
  bool has_entered = false;
  QString entered_folder;
};

#endif
