// CMake projects laid out as real ones are: targets in the folders that
// add_subdirectory() names, a Qt plugin, names made from the project's
// name. Each is updated by the project step, then configured and built by
// CMake, and the program is started without a display.

#include "driver/tprocessdriver.h"
#include "run/tlogsink.h"
#include "run/trunsettings.h"
#include "ttestfiles.h"
#include "ttestprocess.h"

#include <QDir>
#include <QDirIterator>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Test_Files::Marked_Missing::Read_File;

const QString Form = QString(FW_TEST_DATA) + "/driver/forms/mydialog.ui";

using Test_Process::TResult;

// Offscreen, as the built program starts without a display.
TResult Run(const QString &program, const QStringList &arguments, const QString &folder = QString())
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  return Test_Process::Run(program, arguments, folder, environment);
}

void Copy_Folder(const QString &from, const QString &to)
{
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString target = to + '/' + QDir(from).relativeFilePath(path);
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    QVERIFY(QFile::copy(path, target));
  }
}

QStringList Update(const QString &folder, const QString &target, bool complete, const QString &source = "src")
{
  TRunSettings settings;
  settings.Input_UI_File = Form;
  settings.Output_Project_Path = folder;
  settings.Option_Update_Project_Check = true;
  settings.Project_Kind = TProjectKind::Cmake;
  settings.Cmake_Target = target;
  settings.Option_Complete_Output = complete;
  settings.Output_Source_Path = source;
  TStringLogSink log;
  TProcessDriver(log).Process(settings);
  return log.lines;
}

bool Build(const QString &project, const QStringList &extra)
{
  const QString build = project + "/build";
  for (const QStringList &arguments :
       {QStringList{"-S", project, "-B", build} + extra, QStringList{"--build", build, "-j", "4"}}) {
    const TResult result = Run(FW_CMAKE, arguments);
    if (result.exit_code != 0) {
      qWarning("cmake %s:\n%s", qPrintable(arguments.join(' ')), qPrintable(result.output));
      return false;
    }
  }
  return true;
}

} // namespace

class TestCmakeTree : public QObject
{
  Q_OBJECT

private slots:
  void Application_In_A_Subfolder();
  void Plugin_Chosen_By_Resolved_Name();
  void Program_Made_By_A_Function_Of_The_Project();
};

// The one application target, in src/, gets the files relative to its
// folder; AUTOMOC of the top folder holds there, so no warning; a second
// run finds them.
void TestCmakeTree::Application_In_A_Subfolder()
{
  QTemporaryDir project;
  Copy_Folder(QString(FW_TEST_DATA) + "/project/cmake_tree", project.path());
  const QByteArray top = Read_File(project.filePath("CMakeLists.txt"));
  const QByteArray lib = Read_File(project.filePath("lib/CMakeLists.txt"));
  const QByteArray original = Read_File(project.filePath("src/CMakeLists.txt"));

  QStringList log = Update(project.path(), QString(), false);
  QCOMPARE(log.last(), QString("INF:  All tasks completed"));
  QVERIFY2(log.filter("WRN:  ").size() == 1, qPrintable(log.join('\n'))); // the backup
  QVERIFY(log.contains("INF:  Adding to target ${PROJECT_NAME}: mydialog.cpp"));
  const QByteArray updated = Read_File(project.filePath("src/CMakeLists.txt"));
  QCOMPARE(updated, QByteArray(original).insert(original.indexOf("target_link"),
                                                "\n# Files added by Formwright; later runs add to this list.\n"
                                                "target_sources(${PROJECT_NAME} PRIVATE\n  mydialog.cpp\n"
                                                "  mydialog.h\n)\n"));
  QCOMPARE(Read_File(project.filePath("CMakeLists.txt")), top);
  QCOMPARE(Read_File(project.filePath("lib/CMakeLists.txt")), lib);

  log = Update(project.path(), "editor", false);
  QVERIFY(log.contains("INF:  Project file already names every file: src/CMakeLists.txt"));
  QCOMPARE(Read_File(project.filePath("src/CMakeLists.txt")), updated);

  QVERIFY(Build(project.path(), {}));
  const TResult program = Run(project.filePath("build/src/editor"), {});
  QCOMPARE(program.exit_code, 0);
  QVERIFY2(program.output.contains("My Dialog|42\n"), qPrintable(program.output));
}

// qt_add_plugin makes a target; the name given is the one CMake resolves.
void TestCmakeTree::Plugin_Chosen_By_Resolved_Name()
{
  const QString qt6 = QString(FW_QT6_DIR);
  if (qt6.isEmpty() || !QFileInfo::exists(qt6))
    QSKIP("Qt 6 is not installed");
  QTemporaryDir project;
  Copy_Folder(QString(FW_TEST_DATA) + "/project/cmake_plugin", project.path());
  const QStringList log = Update(project.path(), "viewer_forms", true);
  QCOMPARE(log.last(), QString("INF:  All tasks completed"));
  QVERIFY2(log.contains("INF:  Adding to target ${PROJECT_NAME}_forms: src/mydialog.cpp"), qPrintable(log.join('\n')));
  QVERIFY(log.filter("AUTOMOC").isEmpty());
  QVERIFY(Build(project.path(), {"-DQt6_DIR=" + qt6}));
}

// The program is made by a function of the project's, in a module it
// includes (which also switches AUTOMOC on); a plain test program in
// tests/ is not taken for it. The statement goes right after the call.
void TestCmakeTree::Program_Made_By_A_Function_Of_The_Project()
{
  QTemporaryDir project;
  Copy_Folder(QString(FW_TEST_DATA) + "/project/cmake_wrapper", project.path());
  const QByteArray original = Read_File(project.filePath("app/CMakeLists.txt"));
  const QByteArray tests = Read_File(project.filePath("tests/CMakeLists.txt"));

  const QStringList log = Update(project.path(), QString(), false, "app");
  QCOMPARE(log.last(), QString("INF:  All tasks completed"));
  QVERIFY2(log.filter("WRN:  ").size() == 1, qPrintable(log.join('\n'))); // the backup
  QVERIFY2(log.contains("INF:  Updating project file: app/CMakeLists.txt"), qPrintable(log.join('\n')));
  QVERIFY(log.contains("INF:  Adding to target editor: mydialog.cpp"));
  const QByteArray call = "editor_add_app(editor SOURCES main.cpp)\n";
  QCOMPARE(Read_File(project.filePath("app/CMakeLists.txt")),
           QByteArray(original).insert(call.size(), "\n# Files added by Formwright; later runs add to this list.\n"
                                                    "target_sources(editor PRIVATE\n  mydialog.cpp\n  mydialog.h\n)\n"));
  QCOMPARE(Read_File(project.filePath("tests/CMakeLists.txt")), tests);

  QVERIFY(Build(project.path(), {}));
  const TResult program = Run(project.filePath("build/app/editor"), {});
  QCOMPARE(program.exit_code, 0);
  QVERIFY2(program.output.contains("My Dialog\n"), qPrintable(program.output));
}

QTEST_GUILESS_MAIN(TestCmakeTree)
#include "test_cmake_tree.moc"
