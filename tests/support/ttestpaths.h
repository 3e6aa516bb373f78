#ifndef FORMWRIGHT_TTESTPATHS_H
#define FORMWRIGHT_TTESTPATHS_H

// Where the test programs find what they share outside their own folders:
// the built command line program and the fixture forms of tests/driver/forms,
// which the driver, command line and build tests all run on.
//
// Inline, so that the program path is made before any constant of an
// including file that is built from it.

#include <QString>

namespace Test_Paths {

// The formwright-cli program of this build.
inline const QString Cli = QString(FW_BINARY_DIR) + "/bin/formwright-cli";

// The fixture form of that name in tests/driver/forms.
inline QString Form(const QString &name)
{
  return QString(FW_TEST_DATA) + "/driver/forms/" + name;
}

} // namespace Test_Paths

#endif
