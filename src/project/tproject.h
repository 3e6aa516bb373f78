#ifndef FORMWRIGHT_TPROJECT_H
#define FORMWRIGHT_TPROJECT_H

// The project record: a shallow model of the target's qmake project file.
// Only the SOURCES and HEADERS statements at brace depth 0 are understood;
// every other line is kept as text and written back at its place around one
// regenerated block of SOURCES, HEADERS and RESOURCES statements.
//
// Promises: operations that fail return false and leave a message in
// Last_Error(); Write_Project never leaves a damaged project file behind:
// the file is replaced in one step only after everything was written, and
// a file that exists but could not be read is never overwritten. A file
// that was read is written back in the encoding, byte order mark and line
// ends it was read with, so every line outside the regenerated block comes
// back byte for byte.

#include <QString>
#include <QStringList>

#include <set>

class QTextCodec;

class TProject
{
public:
  TProject();

  void Reset_Project(const QString &project_path);
  QStringList Find_Project_Files() const;
  // The "*.pro" entries that are symbolic links, which are never taken as
  // the project file (nothing is written through a link).
  QStringList Find_Project_Links() const;
  static QString Continue_Next_Line(const QString &line, bool *continue_next_line);
  bool Read_Project(const QString &file_name);
  bool New_Project(const QString &target_name);
  bool Add_Source(const QString &entry);
  bool Add_Header(const QString &entry);
  void Set_Resources(const QString &value);
  bool Write_Project(const QString &file_name);

  QString Last_Error() const { return last_error; }

  QStringList lines_before;
  QStringList lines_after;
  std::set<QString> sources;
  std::set<QString> headers;
  QString resources;
  QString project_path;

private:
  QString Project_File_Path(const QString &file_name) const;
  bool Add_Entry(std::set<QString> &entries, const QString &entry);
  void Clear_Lines();
  void Reset_Encoding();
  void Load_Text(QByteArray data);
  QString Project_Text() const;
  QByteArray Encoded_Text() const;

  QString last_error;
  // How the last file was read, so that writing gives the same bytes back.
  QTextCodec *codec;
  bool crlf_line_ends;
  bool byte_order_mark;
  // A file that exists but failed to read; overwriting it would lose it.
  QString unread_path;
};

#endif
