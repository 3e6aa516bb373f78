#ifndef FORMWRIGHT_TMERGEBASE_H
#define FORMWRIGHT_TMERGEBASE_H

// The merge bases: for each class file a merging run wrote, the bytes it
// wrote, kept in the project's ".formwright" folder under the file's own
// path relative to the project folder (".formwright/src/mainform.h"), so
// that the next merging run knows which of the file's lines are the user's.
//
// Promises: a base is only ever read as a base, never taken for the user's
// file; it is written with the checked save, after the file it describes,
// so it is never newer than that file; a base that is missing, damaged
// (its check line does not match its bytes), too large, a link or inside a
// linked folder reads as no base at all, and a merge is then not possible.

#include <QByteArray>
#include <QString>

class TMergeBase
{
public:
  static const char *const Folder_Name;
  // The largest base read; a class file beyond it is replaced, not merged.
  static constexpr qint64 Size_Limit = 64 * 1024 * 1024;

  // file_path is the class file's absolute path inside project_folder.
  TMergeBase(const QString &project_folder, const QString &file_path);

  bool Read(QByteArray *bytes) const;
  // False, with the reason in error, when the base could not be kept.
  bool Write(const QByteArray &bytes, QString *error) const;
  QString Path() const { return path; }

private:
  static QByteArray Check_Line(const QByteArray &bytes);
  bool Inside_Links() const;

  QString project_folder;
  QString path;
};

#endif
