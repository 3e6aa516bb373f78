#include "project/tbuildproject.h"

#include <QDir>

bool TBuildProject::Choose_Project(const QStringList &found, QString *file_name, const QString &requested)
{
  file_name->clear();
  if (!requested.isEmpty() && !Has_Fixed_File_Name()) {
    // "./app.pro" names the same file as "app.pro".
    const QString name = QDir::cleanPath(QDir::fromNativeSeparators(requested));
    if (found.contains(name)) {
      *file_name = name;
      return true;
    }
    if (name.contains('/')) {
      Set_Error(QString("Project file %1 is not in the project folder.").arg(requested));
      return false;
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
