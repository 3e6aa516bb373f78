#include "run/trunpaths.h"

#include <QFileInfo>

#include "run/trunsettings.h"

#include <QDir>

const char *const TRunPaths::Lock_Name = ".formwright.lock";

QString TRunPaths::Project_Folder_Field(const QString &field)
{
  QString folder = QDir::fromNativeSeparators(field);
  // "/" or "C:/" without its separator would name the working folder.
  if (folder.endsWith('/') && folder.size() > 1 && !folder.endsWith(":/"))
    folder.chop(1);
  return folder;
}

QString TRunPaths::Join(const QString &folder, const QString &name)
{
  if (folder.isEmpty())
    return name;
  if (name.isEmpty())
    return folder;
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString TRunPaths::Folder_Field(const QString &field)
{
  QString folder = QDir::fromNativeSeparators(field.trimmed());
  if (folder.endsWith('/'))
    folder.chop(1);
  return folder;
}

bool TRunPaths::Leaves_Project_Folder(const QString &field)
{
  const QString folder = QDir::cleanPath(Folder_Field(field));
  return QDir::isAbsolutePath(folder) || folder == ".." || folder.startsWith("../");
}

TRunPaths::TFile TRunPaths::File(const QString &folder, const QString &name) const
{
  TFile file;
  file.entry = Join(folder, name);
  file.absolute = QDir::cleanPath(Join(absolute_project_folder, file.entry));
  return file;
}

TRunPaths TRunPaths::Resolve(const TRunSettings &settings, const QString &base_name)
{
  TRunPaths paths;
  paths.project_folder = Project_Folder_Field(settings.Output_Project_Path);
  paths.absolute_project_folder = QDir(paths.project_folder).absolutePath();
  paths.source_folder = Folder_Field(settings.Output_Source_Path);
  paths.resource_folder = Folder_Field(settings.Output_Resource_Path);
  paths.base_name = base_name;
  paths.form_file = QFileInfo(settings.Input_UI_File).absoluteFilePath();
  paths.header = paths.File(paths.source_folder, base_name + ".h");
  paths.source = paths.File(paths.source_folder, base_name + ".cpp");
  paths.main = paths.File(paths.source_folder, "main.cpp");
  paths.resource = paths.File(paths.resource_folder, base_name + ".qrc");
  paths.icon = paths.File(paths.resource_folder, base_name + ".png");
  paths.new_project_file =
      paths.File(QString(), settings.Project_Kind == TProjectKind::Cmake ? "CMakeLists.txt" : base_name + ".pro");
  paths.lock_file = paths.File(QString(), Lock_Name);
  return paths;
}
