#ifndef FORMWRIGHT_TCHECKREPORT_H
#define FORMWRIGHT_TCHECKREPORT_H

// What a run that writes nothing (--check, --diff) would have changed, as
// a front end reports it: one line per file, named relative to the project
// folder, and on request the unified diff of them all, with git's "a/" and
// "b/" prefixes on those relative paths, so that patch -p1 in the project
// folder writes what the run would have written. Backups and merge bases
// are the tool's own and never part of it.

#include "core/tdryrun.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TCheckReport {

struct TReport
{
  QStringList lines; // "Would change: src/mainform.cpp", "Would create: ..."
  QByteArray diff;
  QStringList errors; // a diff that could not be made, for an ERR line each
};

TReport Report(const TDryRun &dry_run, const QString &project_field, bool with_diff);

}

#endif
