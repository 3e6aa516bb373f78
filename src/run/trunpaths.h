#ifndef FORMWRIGHT_TRUNPATHS_H
#define FORMWRIGHT_TRUNPATHS_H

// Where one run writes: the project folder, the source and resource folders
// inside it, the base name of the class files and every file the run may
// write, each as the project file lists it (relative to the project folder)
// and as an absolute path. Resolved once by Resolve, after the driver has
// checked the settings and the form has given its name, and handed to the
// emitters and the project step: no layer derives a path of its own.
//
// Promises: the value never changes once made; a folder field is read the
// one way Folder_Field reads it, so that the files land where the project
// file lists them; an absolute path is cleaned (no "." or ".." parts, no
// doubled separator); links are not resolved (the writers check them).

#include <QString>

struct TRunSettings;

class TRunPaths
{
public:
  // One file of the run.
  struct TFile
  {
    QString entry;     // relative to the project folder, as listed
    QString absolute;
  };

  // The lock file in the project folder that the project step holds while
  // it reads, updates and writes the project file.
  static const char *const Lock_Name;

  static TRunPaths Resolve(const TRunSettings &settings, const QString &base_name);

  // A relative folder field as the run reads it: trimmed, "/" separators,
  // one trailing "/" removed.
  static QString Folder_Field(const QString &field);
  // Whether a relative folder field names a folder outside the project
  // folder ("..", "../x", "a/../../x", or an absolute path, which the
  // writers would enter as it stands).
  static bool Leaves_Project_Folder(const QString &field);
  // The project path field with "/" separators and one trailing "/"
  // removed, unless that would leave nothing of a root folder.
  static QString Project_Folder_Field(const QString &field);
  // folder + "/" + name with no doubled separator; an empty folder gives
  // the name alone, an empty name the folder alone.
  static QString Join(const QString &folder, const QString &name);

  // The project folder as Project_Folder_Field reads it, as the messages
  // name it.
  const QString &Project_Folder() const { return project_folder; }
  const QString &Absolute_Project_Folder() const { return absolute_project_folder; }
  // Relative to the project folder, read by Folder_Field; empty: the
  // project folder itself.
  const QString &Source_Folder() const { return source_folder; }
  const QString &Resource_Folder() const { return resource_folder; }
  const QString &Base_Name() const { return base_name; }
  // The form the run reads, as an absolute path: what a merge base records.
  const QString &Form_File() const { return form_file; }

  const TFile &Header() const { return header; }
  const TFile &Source() const { return source; }
  const TFile &Main() const { return main; }
  const TFile &Resource() const { return resource; }
  const TFile &Icon() const { return icon; }
  // The project file a new project gets (an existing one is found by the
  // project step under its lock).
  const TFile &New_Project_File() const { return new_project_file; }
  const TFile &Lock_File() const { return lock_file; }
  // A file's path with the project folder as given in front, as the project
  // step's messages name it.
  QString In_Project_Folder(const TFile &file) const { return Join(project_folder, file.entry); }

private:
  TRunPaths() = default;
  TFile File(const QString &folder, const QString &name) const;

  QString project_folder;
  QString absolute_project_folder;
  QString source_folder;
  QString resource_folder;
  QString base_name;
  QString form_file;
  TFile header;
  TFile source;
  TFile main;
  TFile resource;
  TFile icon;
  TFile new_project_file;
  TFile lock_file;
};

#endif
