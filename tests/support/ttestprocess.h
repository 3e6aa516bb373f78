#ifndef FORMWRIGHT_TTESTPROCESS_H
#define FORMWRIGHT_TTESTPROCESS_H

// Another program run to its end, as the tests run the command line, the
// dialog, cmake, moc, the compilers and the desktop tools: both streams
// merged into one text, as with 2>&1, and the exit status.
//
// Promises: exit_code is the program's exit status only when it ended
// normally within the time limit; a crash, a program that cannot be
// started and one killed at the limit give -1.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace Test_Process {

struct TResult
{
  int exit_code = -1;
  QString output;
};

// In folder (the test's own when empty), with the environment given.
TResult Run(const QString &program, const QStringList &arguments, const QString &folder = QString(),
            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
            int timeout_ms = 600000);

} // namespace Test_Process

#endif
