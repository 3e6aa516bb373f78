#ifndef FORMWRIGHT_TPROJECT_H
#define FORMWRIGHT_TPROJECT_H

// The project record: a shallow model of the target's qmake project file.
// Only the SOURCES and HEADERS statements at brace depth 0 are understood;
// every other line is kept as text and written back at its place around one
// regenerated block of SOURCES, HEADERS and RESOURCES statements.
//
// Promises: operations that fail return false and leave a message in
// Last_Error(); Write_Project never leaves a damaged project file behind.

#include <QString>
#include <QStringList>

#include <set>

class TProject
{
public:
  TProject();

  void Reset_Project(const QString &project_path);
  QStringList Find_Project_Files() const;
  static QString Continue_Next_Line(const QString &line, bool *continue_next_line);
  bool Read_Project(const QString &file_name);
  void New_Project(const QString &base_name);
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
  QString last_error;
};

#endif
