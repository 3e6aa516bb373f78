#include "project/tbuildproject.h"

bool TBuildProject::Choose_Project(const QStringList &found, QString *file_name)
{
  file_name->clear();
  if (found.size() > 1) {
    Set_Error("Multiple project files found.  Only one project file expected.");
    return false;
  }
  if (!found.isEmpty())
    *file_name = found.first();
  return true;
}
