#ifndef FORMWRIGHT_TQMAKEPROJECT_H
#define FORMWRIGHT_TQMAKEPROJECT_H

// The project record: a shallow model of the target's qmake project file.
// The SOURCES and HEADERS statements at brace depth 0 are merged into one
// regenerated block of SOURCES, HEADERS and RESOURCES statements; every
// other line is kept as text and written back at its place around it. The
// file is read as qmake reads it (comments, continuations, quoted entries,
// $$ expressions), and a statement is merged only when that cannot change
// what qmake makes of the file.
//
// Promises: operations that fail return false and leave a message in
// Last_Error(); a file that cannot be read for certain, or whose TEMPLATE
// lists no source files, is never written; an existing file that changes
// is first kept as its ".old" backup, an unchanged one is not touched;
// Write_Project never leaves a damaged project file behind:
// the file is replaced in one step only after everything was written, and
// a file that exists but could not be read is never overwritten. A file
// that was read is written back in the encoding, byte order mark and line
// ends it was read with, so every line outside the regenerated block comes
// back byte for byte. The file itself is read and written through
// TProjectFile, under the size limit, link rules and backup of every kind.

#include "project/tbuildproject.h"
#include "project/tprojectfile.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <set>

class QTextCodec;

class TQmakeProject : public TBuildProject
{
public:
  // A kept statement behind the block that may take entries out of SOURCES
  // or HEADERS again: an assignment, a removal, a substitution.
  struct TRemoval
  {
    int line = 0;
    QString op;
    QString value;
  };
  struct TListEnd
  {
    int line = 0;
    bool open = false;
  };

  TQmakeProject();

  void Reset_Project(const QString &project_path) override;
  QStringList Find_Project_Files() const override;
  // The "*.pro" entries that are symbolic links, which are never taken as
  // the project file (nothing is written through a link).
  QStringList Find_Project_Links() const override;
  bool Has_Fixed_File_Name() const override { return false; }
  QString New_File_Name(const QString &base_name) const override { return base_name + ".pro"; }
  bool Read_Project(const QString &file_name) override;
  bool New_Project(const QString &target_name) override;
  bool Choose_Target(const QString &) override { return true; }
  bool Add_Source(const QString &entry);
  bool Add_Header(const QString &entry);
  void Set_Resources(const QString &value);
  // Sources and headers through Add_Source and Add_Header, a resource file
  // as the RESOURCES entry. A file that cannot be listed is not an error
  // here: Write_Project refuses the record then.
  bool Add_Run_Files(const QVector<TRunFile> &files, QStringList *added) override;
  QStringList Added_Notes(const QStringList &) const override { return {}; }
  QString Nothing_Added_Note(const QString &file_name) const override
  {
    return QString("Project file already names every file: %1").arg(file_name);
  }
  bool Has_Unlisted_Files() const override { return !unwritable_entries.isEmpty(); }
  bool Names_All(const QVector<TRunFile> &files) const override;
  // keep_backup leaves an existing ".old" backup as it is instead of
  // replacing it with the file about to change.
  bool Write_Project(const QString &file_name, bool keep_backup = false) override;
  QString Project_File_Path(const QString &file_name) const override;

  // Adds the run's entries without rewriting the file's own lists: one
  // statement of the tool's own per list, every other byte as it was.
  void Set_Keep_Layout(bool keep) { keep_layout = keep; }

  QString Last_Error() const override { return last_error; }
  // The ".old" backup the last Write_Project made, or an empty text.
  QString Backup_Path() const override { return file.Backup_Path(); }

  QStringList lines_before;
  QStringList lines_after;
  // Entries as written in the file: quoted, or as a $$ expression.
  std::set<QString> sources;
  std::set<QString> headers;
  QString resources;
  QString project_path;

protected:
  void Set_Error(const QString &message) override { last_error = message; }

private:
  bool Add_Entry(std::set<QString> &entries, const std::set<QString> &listed, std::set<QString> &added,
                 const QString &entry);
  void Clear_Lines();
  void Reset_Encoding();
  bool Load_Text(QByteArray data, const QString &path);
  bool Added_Files_Stay(const QString &path);
  QString Project_Text() const;
  QByteArray Spliced_Text() const;
  static int Line_Offset(const QByteArray &bytes, int start, int line);
  QByteArray Encoded_Text() const;

  QString last_error;
  TProjectFile file;
  // How the last file was read, so that writing gives the same bytes back.
  QTextCodec *codec;
  bool crlf_line_ends;
  bool byte_order_mark;
  // Entries of kept statements that list files unconditionally, so that
  // they are not added a second time.
  std::set<QString> listed_sources;
  std::set<QString> listed_headers;
  std::set<QString> added_sources;
  std::set<QString> added_headers;
  QStringList unwritable_entries;
  QVector<TRemoval> source_removals;
  QVector<TRemoval> header_removals;
  bool keep_layout = false;
  // Where the last top-level statement of each list ends: its last line
  // (counted from 1, 0 for none), and whether a comment line left it open.
  TListEnd list_ends[2];
};

#endif
