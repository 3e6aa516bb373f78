// What a CMake user gets: projects written or extended by formwright-cli,
// configured and built with CMake as they stand, and started without a
// display.

#include "ttestfiles.h"
#include "ttestpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Test_Paths::Cli;
using Test_Paths::Form;
using Test_Files::Marked_Missing::Read_File;

struct TResult
{
  int exit_code = -1;
  QByteArray output;  // both streams
};

TResult Run(const QString &program, const QStringList &arguments, int timeout_ms = 300000)
{
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  TResult result;
  if (!process.waitForFinished(timeout_ms)) {
    process.kill();
    process.waitForFinished();
    result.output = process.readAll() + "\n<timed out>";
    return result;
  }
  result.output = process.readAll();
  if (process.exitStatus() == QProcess::NormalExit)
    result.exit_code = process.exitCode();
  return result;
}

// Configures and builds the project folder in its own build folder.
bool Build(const QString &project)
{
  const QString build = project + "/build";
  for (const QStringList &arguments :
       {QStringList{"-S", project, "-B", build}, QStringList{"--build", build, "-j", "4"}}) {
    const TResult result = Run(FW_CMAKE, arguments);
    if (result.exit_code != 0) {
      qWarning("cmake %s:\n%s", qPrintable(arguments.join(' ')), result.output.constData());
      return false;
    }
  }
  return true;
}

void Copy_Folder(const QString &from, const QString &to)
{
  QDirIterator it(from, QDir::Files);
  while (it.hasNext()) {
    const QString path = it.next();
    QVERIFY(QFile::copy(path, to + '/' + it.fileName()));
  }
}

} // namespace

class TestBuilds : public QObject
{
  Q_OBJECT

private slots:
  void New_Project();
  void Existing_Project_Run_Twice();
};

// The generated main.cpp runs its form until the window is closed: it is
// started, must still be running a moment later, and is then stopped.
void TestBuilds::New_Project()
{
  QTemporaryDir project;
  const TResult cli = Run(Cli, {"--cmake", "--main", "--resource", "--project", project.path(), Form("mydialog.ui")});
  QVERIFY2(cli.exit_code == 0, cli.output.constData());
  QVERIFY(Build(project.path()));

  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  program.start(project.path() + "/build/mydialog", QStringList());
  QVERIFY(program.waitForStarted());
  QVERIFY2(!program.waitForFinished(1500), program.readAll().constData());
  program.kill();
  program.waitForFinished();
}

// Two forms in one run go to the chosen one of two targets; a second run
// changes nothing, and the user's program builds with both classes.
void TestBuilds::Existing_Project_Run_Twice()
{
  QTemporaryDir project;
  Copy_Folder(QString(FW_TEST_DATA) + "/builds/existing", project.path());
  const QString cmake_file = project.path() + "/CMakeLists.txt";
  const QByteArray original = Read_File(cmake_file);
  const QStringList arguments = {"--cmake", "--cmake-target", "editor", "--project", project.path(),
                                 Form("mydialog.ui"), Form("warned.ui")};

  TResult cli = Run(Cli, arguments);
  QVERIFY2(cli.exit_code == 0, cli.output.constData());
  // One block of the tool's own after the target's definition; not a byte
  // of the user's changes.
  const QByteArray extended = Read_File(cmake_file);
  const QByteArray block = "\nif(TARGET editor)\n  # Files added by Formwright; later runs add to this list.\n"
                           "  target_sources(editor PRIVATE\n    src/mydialog.cpp\n    src/mydialog.h\n"
                           "    src/warned.cpp\n    src/warned.h\n  )\nendif()\n";
  QVERIFY2(extended.contains("endif()\n" + block + "\ntarget_include_directories"), extended.constData());
  QCOMPARE(QByteArray(extended).replace(block, ""), original);
  QCOMPARE(Read_File(cmake_file + ".old"), original);

  cli = Run(Cli, arguments);
  QVERIFY2(cli.exit_code == 0, cli.output.constData());
  QCOMPARE(cli.output.count("INF:  Project file already names every file: CMakeLists.txt"), 2);
  QCOMPARE(Read_File(cmake_file), extended);
  QCOMPARE(Read_File(cmake_file + ".old"), original);

  QVERIFY(Build(project.path()));
  const TResult program = Run(project.path() + "/build/editor", {}, 30000);
  QCOMPARE(program.exit_code, 0);
  QVERIFY2(program.output.contains("My Dialog|Warned|42\n"), program.output.constData());
}

QTEST_GUILESS_MAIN(TestBuilds)
#include "test_builds.moc"
