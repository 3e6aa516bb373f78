#include "ttestprocess.h"

#include <QProcess>

namespace Test_Process {

TResult Run(const QString &program, const QStringList &arguments, const QString &folder,
            const QProcessEnvironment &environment, int timeout_ms)
{
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  if (!folder.isEmpty())
    process.setWorkingDirectory(folder);
  process.start(program, arguments);
  TResult result;
  if (!process.waitForFinished(timeout_ms)) {
    process.kill();
    process.waitForFinished();
    result.output = QString::fromUtf8(process.readAll());
    return result;
  }
  result.output = QString::fromUtf8(process.readAll());
  if (process.exitStatus() == QProcess::NormalExit)
    result.exit_code = process.exitCode();
  return result;
}

} // namespace Test_Process
