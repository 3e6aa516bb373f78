// What a CMake user gets: projects written or extended by formwright-cli,
// configured and built with CMake as they stand against Qt 5 and Qt 6, and
// started without a display; and the warning when the default output goes
// into a project that builds with Qt 6.

#include "ttestfiles.h"
#include "ttestpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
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

// The CMake options that make a project that finds Qt 6 or Qt 5 take the
// one asked for: Qt 6 is found first where both are installed.
QStringList Qt_Choice(int major)
{
  if (major == 6)
    return {};
  return {"-DQT_DIR=" + QLibraryInfo::location(QLibraryInfo::LibrariesPath) + "/cmake/Qt5"};
}

// Configures and builds the project folder in its own build folder.
bool Build(const QString &project, const QStringList &configure_options = QStringList())
{
  const QString build = project + "/build";
  for (const QStringList &arguments :
       {QStringList{"-S", project, "-B", build} + configure_options, QStringList{"--build", build, "-j", "4"}}) {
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
  void New_Project_data();
  void New_Project();
  void Existing_Project_Run_Twice();
  void Ide_Templates_data();
  void Ide_Templates();
  void Warns_Of_Qt_6_data();
  void Warns_Of_Qt_6();
};

void TestBuilds::New_Project_data()
{
  QTest::addColumn<bool>("complete");
  QTest::addColumn<int>("major");
  QTest::addColumn<QString>("finds");

  QTest::newRow("default output, Qt 5") << false << 5 << "find_package(Qt5 REQUIRED COMPONENTS Widgets)";
  QTest::newRow("complete output, Qt 6")
      << true << 6 << "find_package(QT NAMES Qt6 Qt5 REQUIRED COMPONENTS Widgets)";
  QTest::newRow("complete output, Qt 5")
      << true << 5 << "find_package(QT NAMES Qt6 Qt5 REQUIRED COMPONENTS Widgets)";
}

// The generated main.cpp runs its form until the window is closed: it is
// started, must still be running a moment later, and is then stopped. The
// complete output's project takes Qt 6 where it is installed, and Qt 5 as
// well.
void TestBuilds::New_Project()
{
  QFETCH(bool, complete);
  QFETCH(int, major);
  QFETCH(QString, finds);

  QTemporaryDir project;
  QStringList arguments = {"--cmake", "--main", "--resource", "--project", project.path(), Form("mydialog.ui")};
  if (complete)
    arguments.prepend("--complete");
  const TResult cli = Run(Cli, arguments);
  QVERIFY2(cli.exit_code == 0, cli.output.constData());
  const QByteArray cmake_file = Read_File(project.filePath("CMakeLists.txt"));
  QVERIFY2(cmake_file.contains(finds.toUtf8()), cmake_file.constData());
  QVERIFY(Build(project.path(), complete ? Qt_Choice(major) : QStringList()));
  const QByteArray cache = Read_File(project.filePath("build/CMakeCache.txt"));
  QVERIFY2(cache.contains(QString("Qt%1Widgets_DIR:PATH=").arg(major).toUtf8()), cache.constData());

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

void TestBuilds::Ide_Templates_data()
{
  QTest::addColumn<QString>("fixture");
  QTest::addColumn<int>("major");

  QTest::newRow("Qt 5/6 template, Qt 6") << "qt6or5" << 6;
  QTest::newRow("Qt 5/6 template, Qt 5") << "qt6or5" << 5;
  QTest::newRow("Qt 6 template") << "qt6only" << 6;
}

// The Qt IDE's CMake templates, two forms added with the complete output:
// the program builds as it stands against each Qt it finds and shows its
// window and both forms.
void TestBuilds::Ide_Templates()
{
  QFETCH(QString, fixture);
  QFETCH(int, major);

  QTemporaryDir project;
  Copy_Folder(QString(FW_TEST_DATA) + "/builds/" + fixture, project.path());
  const TResult cli =
      Run(Cli, {"--cmake", "--complete", "--project", project.path(), Form("mydialog.ui"), Form("warned.ui")});
  QVERIFY2(cli.exit_code == 0, cli.output.constData());
  QVERIFY2(!cli.output.contains("Qt 6"), cli.output.constData());
  QVERIFY(Build(project.path(), Qt_Choice(major)));
  const TResult program = Run(project.path() + "/build/viewer", {}, 30000);
  QCOMPARE(program.exit_code, 0);
  const QByteArray shown = QString("Viewer|My Dialog|Warned|Qt %1.").arg(major).toUtf8();
  QVERIFY2(program.output.contains(shown), program.output.constData());
}

void TestBuilds::Warns_Of_Qt_6_data()
{
  QTest::addColumn<QString>("file_name");
  QTest::addColumn<QByteArray>("text");  // "@name": the fixture's CMakeLists.txt
  QTest::addColumn<bool>("complete");
  QTest::addColumn<bool>("warned");

  const QByteArray program = "add_executable(app main.cpp)\n";
  QTest::newRow("Qt 5/6 template") << "CMakeLists.txt" << QByteArray("@qt6or5") << false << true;
  QTest::newRow("Qt 6 template") << "CMakeLists.txt" << QByteArray("@qt6only") << false << true;
  QTest::newRow("Qt 5/6 template, complete") << "CMakeLists.txt" << QByteArray("@qt6or5") << true << false;
  QTest::newRow("Qt 5 project")
      << "CMakeLists.txt" << "find_package(Qt5 REQUIRED COMPONENTS Widgets)\n" + program << false << false;
  QTest::newRow("Qt 5 before Qt 6")
      << "CMakeLists.txt" << "find_package(QT NAMES Qt5 Qt6 REQUIRED COMPONENTS Widgets)\n" + program << false
      << false;
  QTest::newRow("Qt 6 module, command in capitals")
      << "CMakeLists.txt" << "FIND_PACKAGE( Qt6Widgets REQUIRED)\n" + program << false << true;
  QTest::newRow("Qt 6 in a comment")
      << "CMakeLists.txt" << "# find_package(Qt6 REQUIRED COMPONENTS Widgets)\n" + program << false << false;
  QTest::newRow(".pro asking for Qt 6")
      << "app.pro" << QByteArray("QT += widgets\ngreaterThan(QT_MAJOR_VERSION, 5): QT += core5compat\n") << false
      << true;
  QTest::newRow(".pro of the Qt 5 template")
      << "app.pro" << QByteArray("QT += core gui\ngreaterThan(QT_MAJOR_VERSION, 4): QT += widgets\n") << false
      << false;
}

// One warning for the whole command, however many forms, naming the option
// and the dialog's check box; none where the code builds.
void TestBuilds::Warns_Of_Qt_6()
{
  QFETCH(QString, file_name);
  QFETCH(QByteArray, text);
  QFETCH(bool, complete);
  QFETCH(bool, warned);

  QTemporaryDir project;
  if (text.startsWith('@'))
    text = Read_File(QString(FW_TEST_DATA) + "/builds/" + text.mid(1) + "/CMakeLists.txt");
  QVERIFY(Test_Files::Write_File(project.filePath(file_name), text));
  QStringList arguments = {file_name.endsWith(".pro") ? "--update-project" : "--cmake", "--project", project.path(),
                           Form("mydialog.ui"), Form("warned.ui")};
  if (complete)
    arguments.prepend("--complete");
  const TResult cli = Run(Cli, arguments);
  QVERIFY2(cli.exit_code == 0, cli.output.constData());
  const QByteArray warning = "WRN:  The project builds with Qt 6, on which the default output does not build; "
                             "--complete (in the dialog \"Complete output for Qt 5 and Qt 6\") writes code for "
                             "Qt 5 and Qt 6: " +
                             file_name.toUtf8() + "\n";
  QCOMPARE(cli.output.count(warning), warned ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestBuilds)
#include "test_builds.moc"
