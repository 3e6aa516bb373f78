#include "driver/ttargetlist.h"

#include "driver/tprocessdriver.h"
#include "project/tcmakeproject.h"
#include "run/trunpaths.h"

#include <QFileInfo>

bool TTargetList::Cmake_Targets(const TRunSettings &settings, QStringList *lines, QString *error)
{
  const QString folder = TRunPaths::Project_Folder_Field(settings.Output_Project_Path);
  if (!QFileInfo(folder).isDir()) {
    *error = "Output directory does not exist.";
    return false;
  }
  TCmakeProject project;
  project.Reset_Project(folder);
  if (!QFileInfo::exists(TCmakeProject::File_Path(folder))) {
    *error = QString("No %1 in %2.").arg(TCmakeProject::File_Name, folder);
    return false;
  }
  if (!project.Read_Project()) {
    *error = project.Last_Error();
    return false;
  }
  lines->clear();
  for (const TCmakeProject::TListedTarget &target : project.Listed_Targets())
    lines->append(target.name + '\t' + target.folder + '\t' + target.kind);
  return true;
}
