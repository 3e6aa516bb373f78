#ifndef FORMWRIGHT_TTARGETLIST_H
#define FORMWRIGHT_TTARGETLIST_H

// The CMake targets a run could add its files to, for the user who must
// name one: the project read as the project step reads it, the targets in
// the order the message of a choice names them.
//
// Promises: reads only, writes nothing, takes no lock; each line is
// "NAME<tab>FOLDER<tab>KIND", the folder relative to the project folder
// ("." for its own CMakeLists.txt), so that a script can cut the name.

#include "run/trunsettings.h"

#include <QString>
#include <QStringList>

namespace TTargetList {

// False with error when the project folder has no CMakeLists.txt that can
// be read and followed.
bool Cmake_Targets(const TRunSettings &settings, QStringList *lines, QString *error);

}

#endif
