#include "driver/tcheckreport.h"

#include "driver/tprocessdriver.h"
#include "emit/tclassmerge.h"
#include "emit/tmergebase.h"
#include "run/trunpaths.h"

#include <QDir>
#include <QFileInfo>

TCheckReport::TReport TCheckReport::Report(const TDryRun &dry_run, const QString &project_field, bool with_diff)
{
  TReport report;
  const QDir project(QFileInfo(TRunPaths::Project_Folder_Field(project_field)).absoluteFilePath());
  for (const TDryRun::TChange &change : dry_run.Changes()) {
    const QString relative = project.relativeFilePath(change.path);
    // The merge bases and their marks are the tool's own bookkeeping.
    if (relative.startsWith(QString::fromLatin1(TMergeBase::Folder_Name) + '/'))
      continue;
    report.lines.append(QString(change.existed ? "Would change: %1" : "Would create: %1").arg(relative));
    if (!with_diff)
      continue;
    QByteArray diff;
    QString error;
    if (TClassMerge::Unified_Diff(change.before, change.existed, change.after, relative, &diff, &error))
      report.diff += diff;
    else
      report.errors.append(QString("Cannot show the changes of %1: %2").arg(relative, error));
  }
  return report;
}
