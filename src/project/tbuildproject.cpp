#include "project/tbuildproject.h"

bool TBuildProject::Choose_Project(const QStringList &found, QString *file_name, const QString &requested)
{
  file_name->clear();
  if (!requested.isEmpty() && !Has_Fixed_File_Name()) {
    if (found.contains(requested)) {
      *file_name = requested;
      return true;
    }
    Set_Error(QString("No project file %1 in the project folder.").arg(requested));
    return false;
  }
  if (found.size() > 1) {
    Set_Error("Multiple project files found.  Only one project file expected.");
    return false;
  }
  if (!found.isEmpty())
    *file_name = found.first();
  return true;
}
