// The project step for a CMake project: its log lines, which files it
// lists, and the runs in which it leaves the user's CMakeLists.txt alone.

#include "driver/tprocessdriver.h"
#include "project/tcmakeproject.h"
#include "run/tlogsink.h"
#include "run/trunsettings.h"
#include "ttestfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Form = QString(FW_TEST_DATA) + "/driver/forms/mydialog.ui";

using Test_Files::Make_Presets;
using Test_Files::Read_File;
using Test_Files::Files_Without_Bases;

QStringList Run(const TRunSettings &settings)
{
  TStringLogSink log;
  TProcessDriver(log).Process(settings);
  return log.lines;
}

const QString App = "add_executable(app main.cpp)\\nset(CMAKE_AUTOMOC ON)\\n";

} // namespace

class TestCmakeStep : public QObject
{
  Q_OBJECT

private slots:
  void Project_Step_data();
  void Project_Step();
  void Link_Is_Not_Replaced();
  void Linked_Subfolder_data();
  void Linked_Subfolder();
};

void TestCmakeStep::Project_Step_data()
{
  QTest::addColumn<QStringList>("presets");
  QTest::addColumn<QStringList>("options");  // main, resource, target=NAME
  QTest::addColumn<QStringList>("expected_log");  // after the class files' lines
  QTest::addColumn<QStringList>("expected_named"); // empty: CMakeLists.txt unchanged
  QTest::addColumn<QStringList>("expected_files");

  const QStringList class_files = {"src/mydialog.cpp", "src/mydialog.h"};
  const QStringList loading = {"INF:  Loading existing project file: CMakeLists.txt",
                               "INF:  Updating project file: CMakeLists.txt"};
  const QStringList added = {"INF:  Adding to target app: src/mydialog.cpp",
                             "INF:  Adding to target app: src/mydialog.h",
                             "WRN:  Saving backup file: {P}/CMakeLists.txt.old", "INF:  All tasks completed"};
  const QStringList existing_files = QStringList{"CMakeLists.txt", "CMakeLists.txt.old"} + class_files;

  QTest::newRow("new project")
      << QStringList() << QStringList{"main", "resource"}
      << QStringList{"INF:  Creating new project file: CMakeLists.txt", "INF:  Adding resource file: CMakeLists.txt",
                     "INF:  Writing new project file: CMakeLists.txt", "INF:  Creating source file: {P}/src/main.cpp",
                     "INF:  Creating sub directory: res", "INF:  Creating resource file: {P}/res/mydialog.qrc",
                     "INF:  Adding default icon: {P}/res/mydialog.png", "INF:  All tasks completed"}
      << class_files + QStringList{"src/main.cpp", "res/mydialog.qrc"}
      << QStringList{"CMakeLists.txt", "res/mydialog.png", "res/mydialog.qrc", "src/main.cpp"} + class_files;
  // A qmake project file beside it is not the business of a CMake run.
  QTest::newRow("existing project") << QStringList{"CMakeLists.txt=" + App, "app.pro=QT += widgets\\n"}
                                    << QStringList() << loading + added << class_files
                                    << QStringList{"app.pro"} + existing_files;
  QTest::newRow("existing project with main.cpp")
      << QStringList{"CMakeLists.txt=" + App} << QStringList{"main", "resource"}
      << loading + QStringList{"INF:  Creating source file: {P}/src/main.cpp",
                               "INF:  Creating sub directory: res",
                               "INF:  Creating resource file: {P}/res/mydialog.qrc",
                               "INF:  Adding default icon: {P}/res/mydialog.png",
                               "INF:  Adding to target app: src/mydialog.cpp",
                               "INF:  Adding to target app: src/mydialog.h",
                               "INF:  Adding to target app: src/main.cpp",
                               "INF:  Adding to target app: res/mydialog.qrc",
                               "WRN:  Saving backup file: {P}/CMakeLists.txt.old", "INF:  All tasks completed"}
      << class_files + QStringList{"src/main.cpp", "res/mydialog.qrc"}
      << existing_files + QStringList{"src/main.cpp", "res/mydialog.qrc", "res/mydialog.png"};
  // A resource file of the user's stays as it is; a missing icon it names
  // is made again.
  QTest::newRow("existing resource file kept, its icon made again")
      << QStringList{"CMakeLists.txt=" + App, "res/mydialog.qrc=<RCC><file>mydialog.png</file></RCC>\n"}
      << QStringList{"resource"}
      << loading + QStringList{"INF:  Adding default icon: {P}/res/mydialog.png"} + added << class_files
      << existing_files + QStringList{"res/mydialog.qrc", "res/mydialog.png"};
  // The user's main.cpp stays, and is not listed for them.
  QTest::newRow("existing main.cpp kept")
      << QStringList{"CMakeLists.txt=" + App, "src/main.cpp=int main() {}\\n"} << QStringList{"main"}
      << loading + QStringList{"ERR:  Not replacing existing file: {P}/src/main.cpp"} + added << class_files
      << existing_files + QStringList{"src/main.cpp"};
  QTest::newRow("files already named")
      << QStringList{"CMakeLists.txt=set(CMAKE_AUTOMOC ON)\\nadd_executable(app src/mydialog.cpp src/mydialog.h)\\n"}
      << QStringList() << QStringList{"INF:  Loading existing project file: CMakeLists.txt",
                                      "INF:  Project file already names every file: CMakeLists.txt",
                                      "INF:  All tasks completed"}
      << QStringList() << QStringList{"CMakeLists.txt"} + class_files;
  // A pattern that matches them takes them in when CMake runs again.
  QTest::newRow("files named by a pattern")
      << QStringList{"CMakeLists.txt=set(CMAKE_AUTOMOC ON)\\nfile(GLOB S src/*.cpp src/*.h)\\nadd_executable(app ${S})\\n"}
      << QStringList()
      << QStringList{"INF:  Loading existing project file: CMakeLists.txt",
                     "INF:  Project file already names every file: CMakeLists.txt", "INF:  All tasks completed"}
      << QStringList() << QStringList{"CMakeLists.txt"} + class_files;
  QTest::newRow("named only through what cannot be followed")
      << QStringList{"CMakeLists.txt=set(CMAKE_AUTOMOC ON)\\nif(A)\\n  set(S src/mydialog.cpp)\\nendif()\\n"
                     "add_executable(app ${S})\\n"}
      << QStringList()
      << loading + QStringList{"INF:  Cannot tell for certain whether target app already names src/mydialog.cpp, "
                               "src/mydialog.h; adding them"} + added
      << class_files << existing_files;
  // The project's own module, and one known to switch it on.
  QTest::newRow("automatic moc in an included module")
      << QStringList{"CMakeLists.txt=list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/cmake/Modules)\\n"
                     "include(CommonConfig)\\n" + App,
                     "cmake/Modules/CommonConfig.cmake=set(CMAKE_AUTOMOC True)\\n"}
      << QStringList() << loading + added << class_files
      << QStringList{"cmake/Modules/CommonConfig.cmake"} + existing_files;
  QTest::newRow("automatic moc of KDECMakeSettings")
      << QStringList{"CMakeLists.txt=include(KDECMakeSettings)\\n" + App} << QStringList() << loading + added
      << class_files << existing_files;
  QTest::newRow("no automatic moc")
      << QStringList{"CMakeLists.txt=add_executable(app main.cpp)\\n"} << QStringList()
      << loading + QStringList{"WRN:  CMakeLists.txt does not switch on AUTOMOC, which the generated class needs: switch "
                               "it on for the target (set_target_properties(app PROPERTIES AUTOMOC ON)) or add the "
                               "class header to the project's qt_wrap_cpp() list"}
             + added
      << class_files << existing_files;
  QTest::newRow("several targets, one chosen")
      << QStringList{"CMakeLists.txt=add_library(core STATIC core.cpp)\\n" + App} << QStringList{"target=app"}
      << loading + added << class_files << existing_files;
  // Refused: the run ends, the file stays as it was.
  QTest::newRow("one application among libraries")
      << QStringList{"CMakeLists.txt=add_library(core STATIC core.cpp)\\n" + App} << QStringList()
      << loading + added << class_files << existing_files;
  QTest::newRow("several targets")
      << QStringList{"CMakeLists.txt=add_executable(tool tool.cpp)\\n" + App} << QStringList()
      << QStringList{"INF:  Loading existing project file: CMakeLists.txt",
                     "ERR:  Several targets in CMakeLists.txt; name one with --cmake-target: tool (executable in "
                     "./), app (executable in ./)."}
      << QStringList() << QStringList{"CMakeLists.txt"} + class_files;
  QTest::newRow("unknown target")
      << QStringList{"CMakeLists.txt=" + App} << QStringList{"target=tool"}
      << QStringList{"INF:  Loading existing project file: CMakeLists.txt",
                     "ERR:  No target tool in CMakeLists.txt; its targets: app."}
      << QStringList() << QStringList{"CMakeLists.txt"} + class_files;
  // Targets in the folders add_subdirectory() names: the files go to the
  // file that defines the target, relative to its folder; AUTOMOC set in
  // the parent holds there.
  const QString top = "CMakeLists.txt=project(p)\\nset(CMAKE_AUTOMOC ON)\\nadd_subdirectory(lib)\\n";
  const QString lib = "lib/CMakeLists.txt=add_library(core STATIC core.cpp)\\n";
  const QStringList sub_loading = {"INF:  Loading existing project file: CMakeLists.txt",
                                   "INF:  Updating project file: app/CMakeLists.txt"};
  const QStringList sub_added = {"INF:  Adding to target app: ../src/mydialog.cpp",
                                 "INF:  Adding to target app: ../src/mydialog.h",
                                 "WRN:  Saving backup file: {P}/app/CMakeLists.txt.old", "INF:  All tasks completed"};
  QTest::newRow("application in a subfolder")
      << QStringList{top + "set(DIR app)\\nadd_subdirectory(${DIR})\\n", lib,
                     "app/CMakeLists.txt=add_executable(app main.cpp)\\n"}
      << QStringList() << sub_loading + sub_added << QStringList()
      << QStringList{"CMakeLists.txt", "lib/CMakeLists.txt", "app/CMakeLists.txt", "app/CMakeLists.txt.old"}
             + class_files;
  // The folder's own program before a tool in a folder below.
  QTest::newRow("program of the folder's own file")
      << QStringList{"CMakeLists.txt=set(CMAKE_AUTOMOC ON)\\nadd_executable(app main.cpp)\\nadd_subdirectory(tools)\\n",
                     "tools/CMakeLists.txt=add_executable(tool tool.cpp)\\n"}
      << QStringList() << loading + added << class_files
      << QStringList{"tools/CMakeLists.txt"} + existing_files;
  QTest::newRow("no automatic moc in the folders above")
      << QStringList{"CMakeLists.txt=project(p)\\nadd_subdirectory(app)\\n",
                     "app/CMakeLists.txt=add_executable(app main.cpp)\\n"}
      << QStringList()
      << sub_loading + QStringList{"WRN:  app/CMakeLists.txt does not switch on AUTOMOC, which the generated class "
                                   "needs: switch it on for the target (set_target_properties(app PROPERTIES AUTOMOC "
                                   "ON)) or add the class header to the project's qt_wrap_cpp() list"}
             + sub_added
      << QStringList() << QStringList{"CMakeLists.txt", "app/CMakeLists.txt", "app/CMakeLists.txt.old"} + class_files;
  QTest::newRow("target named after the project")
      << QStringList{"CMakeLists.txt=project(editor)\\nadd_subdirectory(lib)\\nadd_subdirectory(app)\\n", lib,
                     "app/CMakeLists.txt=add_executable(${PROJECT_NAME}_app main.cpp)\\n"
                     "add_executable(${PROJECT_NAME}_tool tool.cpp)\\n"}
      << QStringList()
      << QStringList{"INF:  Loading existing project file: CMakeLists.txt",
                     "ERR:  Several targets in CMakeLists.txt; name one with --cmake-target: editor_app "
                     "(executable in app/), editor_tool (executable in app/), core (static library in lib/)."}
      << QStringList() << QStringList{"CMakeLists.txt", "lib/CMakeLists.txt", "app/CMakeLists.txt"} + class_files;
  // A vendored library left out of "all" and a test program beside the
  // application do not count against it.
  QTest::newRow("application beside vendored code and tests")
      << QStringList{top + "add_subdirectory(3rdparty/qhotkey EXCLUDE_FROM_ALL)\\nadd_subdirectory(app)\\n"
                           "add_subdirectory(tests)\\n",
                     lib, "3rdparty/qhotkey/CMakeLists.txt=add_executable(qhotkey_demo demo.cpp)\\n",
                     "app/CMakeLists.txt=add_executable(app main.cpp)\\n",
                     "tests/CMakeLists.txt=add_executable(test_parser t.cpp)\\n"}
      << QStringList() << sub_loading + sub_added << QStringList()
      << QStringList{"CMakeLists.txt", "lib/CMakeLists.txt", "3rdparty/qhotkey/CMakeLists.txt", "app/CMakeLists.txt",
                     "app/CMakeLists.txt.old", "tests/CMakeLists.txt"}
             + class_files;
  QTest::newRow("folder that cannot be followed")
      << QStringList{top + "add_subdirectory(${SOMEWHERE})\\n", "lib/CMakeLists.txt=kis_add_library(core core.cpp)\\n"}
      << QStringList()
      << QStringList{"INF:  Loading existing project file: CMakeLists.txt",
                     "ERR:  No target in CMakeLists.txt to add the files to: cannot follow add_subdirectory(${SOMEWHERE}) "
                     "(CMakeLists.txt, line 4)."}
      << QStringList() << QStringList{"CMakeLists.txt", "lib/CMakeLists.txt"} + class_files;
  QTest::newRow("target made by a command of the project")
      << QStringList{top, "lib/CMakeLists.txt=project(q)\\nkis_add_library(core core.cpp)\\n"}
      << QStringList()
      << QStringList{"INF:  Loading existing project file: CMakeLists.txt",
                     "ERR:  No target in CMakeLists.txt to add the files to: cannot follow kis_add_library "
                     "(lib/CMakeLists.txt, line 2)."}
      << QStringList() << QStringList{"CMakeLists.txt", "lib/CMakeLists.txt"} + class_files;
  QTest::newRow("no target")
      << QStringList{"CMakeLists.txt=project(p)\\nadd_subdirectory(src)\\n"} << QStringList{"main"}
      << QStringList{"INF:  Loading existing project file: CMakeLists.txt",
                     "ERR:  No target in CMakeLists.txt to add the files to (add_executable or add_library)."}
      << QStringList() << QStringList{"CMakeLists.txt"} + class_files;
  // CMake makes one of them; the files would reach that build or not.
  const QString branches = "CMakeLists.txt=project(p)\nset(CMAKE_AUTOMOC ON)\nif(WIN32)\n  add_subdirectory(app)\n"
                           "else()\n  add_subdirectory(app2)\nendif()\n";
  const QStringList two_places = {"INF:  Loading existing project file: CMakeLists.txt",
                                  "ERR:  Target app is defined in more than one place: app/CMakeLists.txt, "
                                  "app2/CMakeLists.txt; the files would go to one of them only."};
  for (const QString &option : {QString(), QString("target=app")})
    QTest::addRow("target defined in two branches%s", option.isEmpty() ? "" : ", named")
        << QStringList{branches, "app/CMakeLists.txt=add_executable(app main.cpp)\n",
                       "app2/CMakeLists.txt=add_executable(app main.cpp)\n"}
        << (option.isEmpty() ? QStringList() : QStringList{option}) << two_places << QStringList()
        << QStringList{"CMakeLists.txt", "app/CMakeLists.txt", "app2/CMakeLists.txt"} + class_files;
  // ${PROJECT_NAME} of two projects names two targets.
  QTest::newRow("one written name, two projects")
      << QStringList{"CMakeLists.txt=project(p)\nset(CMAKE_AUTOMOC ON)\nadd_subdirectory(viewer)\nadd_subdirectory(editor)\n",
                     "viewer/CMakeLists.txt=project(viewer)\nadd_executable(${PROJECT_NAME} main.cpp)\n",
                     "editor/CMakeLists.txt=project(editor)\nadd_executable(${PROJECT_NAME} main.cpp)\n"}
      << QStringList()
      << QStringList{"INF:  Loading existing project file: CMakeLists.txt",
                     "ERR:  Several targets in CMakeLists.txt; name one with --cmake-target: viewer (executable in "
                     "viewer/), editor (executable in editor/)."}
      << QStringList() << QStringList{"CMakeLists.txt", "viewer/CMakeLists.txt", "editor/CMakeLists.txt"} + class_files;
  QTest::newRow("unreadable text")
      << QStringList{"CMakeLists.txt=add_executable(app\\n  main.cpp\\n"} << QStringList{"main"}
      << QStringList{"INF:  Loading existing project file: CMakeLists.txt",
                     "ERR:  Cannot read CMakeLists.txt at line 1: add_executable( is not closed"}
      << QStringList() << QStringList{"CMakeLists.txt"} + class_files;
}

void TestCmakeStep::Project_Step()
{
  QFETCH(QStringList, presets);
  QFETCH(QStringList, options);
  QFETCH(QStringList, expected_log);
  QFETCH(QStringList, expected_named);
  QFETCH(QStringList, expected_files);

  QTemporaryDir project;
  Make_Presets(project.path(), presets);
  const QString path = project.filePath("CMakeLists.txt");
  const QByteArray before = Read_File(path);
  TRunSettings settings;
  settings.Input_UI_File = Form;
  settings.Output_Project_Path = project.path();
  settings.Option_Update_Project_Check = true;
  settings.Project_Kind = TProjectKind::Cmake;
  settings.Option_Create_Main_Check = options.contains("main");
  settings.Option_Create_Resource_Check = options.contains("resource");
  for (const QString &option : options)
    if (option.startsWith("target="))
      settings.Cmake_Target = option.mid(7);

  const QStringList log = Run(settings);
  QCOMPARE(log.mid(log.indexOf("INF:  Creating source file: " + project.path() + "/src/mydialog.cpp") + 1),
           QStringList(expected_log).replaceInStrings("{P}", project.path()));
  expected_files.sort();
  QCOMPARE(Files_Without_Bases(project.path()), expected_files);
  if (expected_named.isEmpty()) {
    QCOMPARE(Read_File(path), before);
    return;
  }
  // Read back, the file lists every entry: a run adds none of them again.
  TCmakeProject written;
  written.Reset_Project(project.path());
  QVERIFY(written.Read_Project());
  QVERIFY2(written.Choose_Target(settings.Cmake_Target), qPrintable(written.Last_Error()));
  QVector<TBuildProject::TRunFile> files;
  for (const QString &entry : expected_named)
    files.append({entry, TBuildProject::TRole::Source});
  QStringList added;
  QVERIFY2(written.Add_Run_Files(files, &added), qPrintable(written.Last_Error()));
  QCOMPARE(added, QStringList());
  if (expected_files.contains("CMakeLists.txt.old"))
    QCOMPARE(Read_File(path + ".old"), before);
}

// Writing would replace the link with a file of its own.
void TestCmakeStep::Link_Is_Not_Replaced()
{
  QTemporaryDir project;
  Make_Presets(project.path(), {"real.txt=add_executable(app)\\n"});
  QVERIFY(QFile::link("real.txt", project.filePath("CMakeLists.txt")));
  TRunSettings settings;
  settings.Input_UI_File = Form;
  settings.Output_Project_Path = project.path();
  settings.Option_Update_Project_Check = true;
  settings.Project_Kind = TProjectKind::Cmake;

  const QStringList log = Run(settings);
  QCOMPARE(log.last(), "ERR:  Project file is a symbolic link, not changed: " + project.filePath("CMakeLists.txt"));
  QVERIFY(QFileInfo(project.filePath("CMakeLists.txt")).isSymLink());
  QCOMPARE(Read_File(project.filePath("real.txt")), QByteArray("add_executable(app)\n"));
}

// A folder add_subdirectory() names that is a link: one leading outside
// the project is refused and nothing there is touched; one to a folder
// inside the project is followed.
void TestCmakeStep::Linked_Subfolder_data()
{
  QTest::addColumn<bool>("outside");
  QTest::newRow("outside") << true;
  QTest::newRow("inside") << false;
}

void TestCmakeStep::Linked_Subfolder()
{
  QFETCH(bool, outside);
  QTemporaryDir home;
  const QString project = home.filePath("project");
  const QString real = outside ? home.filePath("elsewhere") : project + "/real_app";
  Make_Presets(project, {"CMakeLists.txt=project(p)\nset(CMAKE_AUTOMOC ON)\nadd_subdirectory(app)\n"});
  Make_Presets(real, {"CMakeLists.txt=add_executable(app main.cpp)\n"});
  QVERIFY(QFile::link(real, project + "/app"));
  TRunSettings settings;
  settings.Input_UI_File = Form;
  settings.Output_Project_Path = project;
  settings.Option_Update_Project_Check = true;
  settings.Project_Kind = TProjectKind::Cmake;

  const QStringList log = Run(settings);
  if (outside) {
    QCOMPARE(log.last(), QString("ERR:  Sub directory leads outside the project folder: app (CMakeLists.txt, line 3)"));
    QCOMPARE(Files_Without_Bases(real), QStringList{"CMakeLists.txt"});
    QCOMPARE(Read_File(real + "/CMakeLists.txt"), QByteArray("add_executable(app main.cpp)\n"));
  } else {
    QCOMPARE(log.last(), QString("INF:  All tasks completed"));
    QVERIFY(Read_File(real + "/CMakeLists.txt").contains("../src/mydialog.h"));
  }
}

QTEST_GUILESS_MAIN(TestCmakeStep)
#include "test_cmake_step.moc"
