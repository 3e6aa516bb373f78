// The CMake project file as the project step extends it: which targets it
// finds, where the tool's own statement goes, which files count as named,
// the texts it refuses, and how the file is replaced on disk.

#include "project/tcmakeproject.h"
#include "ttestfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray Marker = QByteArray(TCmakeProject::Own_Statement_Marker) + "\n";
const QStringList Class_Files = {"src/form.cpp", "src/form.h"};

using Test_Files::Marked_Missing::Read_File;
using Test_Files::Checked::Write_File;

// The tool's own statement for the class files, as it is first written.
QByteArray Own_Statement(const QByteArray &target, const QByteArray &indent = "")
{
  return indent + Marker + indent + "target_sources(" + target + " PRIVATE\n" + indent + "  src/form.cpp\n" + indent
         + "  src/form.h\n" + indent + ")\n";
}

} // namespace

class TestCmakeProject : public QObject
{
  Q_OBJECT

private slots:
  void Add_Files_data();
  void Add_Files();
  void Add_Files_After_A_Call_data();
  void Add_Files_After_A_Call();
  void Second_Run_Changes_Nothing();
  void Uncertain_Note_data();
  void Uncertain_Note();
  void Unnameable_Entries_data();
  void Unnameable_Entries();
  void Choose_Target_data();
  void Choose_Target();
  void Refused_Texts_data();
  void Refused_Texts();
  void New_Project_Reads_Back();
  void Write_Keeps_Backup();
  void Write_Refuses_data();
  void Write_Refuses();
};

void TestCmakeProject::Add_Files_data()
{
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QString>("target");
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<QByteArray>("expected");

  QTest::newRow("after the target")
      << QByteArray("project(p)\nadd_executable(app main.cpp)\ntarget_link_libraries(app Qt5::Widgets)\n") << "app"
      << Class_Files
      << "project(p)\nadd_executable(app main.cpp)\n\n" + Own_Statement("app")
             + "target_link_libraries(app Qt5::Widgets)\n";
  QTest::newRow("no line end at the end") << QByteArray("add_executable(app main.cpp)") << "app" << Class_Files
                                          << "add_executable(app main.cpp)\n\n" + Own_Statement("app");
  QTest::newRow("comment after the command")
      << QByteArray("add_executable(app main.cpp) # the program\nset(X 1)\n") << "app" << Class_Files
      << "add_executable(app main.cpp) # the program\n\n" + Own_Statement("app") + "set(X 1)\n";
  // Lines end as the file's lines do.
  QTest::newRow("CRLF") << QByteArray("add_executable(app main.cpp)\r\nset(X 1)\r\n") << "app" << Class_Files
                        << "add_executable(app main.cpp)\r\n\r\n" + Own_Statement("app").replace("\n", "\r\n")
                               + "set(X 1)\r\n";
  // Defined in every branch, as wizards write it: after the whole block,
  // under a guard in case a branch does not define it.
  QTest::newRow("defined in branches")
      << QByteArray("if(ANDROID)\n  add_library(app SHARED main.cpp)\nelse()\n  add_executable(app main.cpp)\n"
                    "endif()\nset(X 1)\n")
      << "app" << Class_Files
      << "if(ANDROID)\n  add_library(app SHARED main.cpp)\nelse()\n  add_executable(app main.cpp)\nendif()\n\n"
             "if(TARGET app)\n" + Own_Statement("app", "  ") + "endif()\n" + "set(X 1)\n";
  // The Qt 5/6 wizard's form: branches nested two deep, one of them Qt 6's.
  QTest::newRow("defined in nested branches")
      << QByteArray("if(QT_VERSION_MAJOR GREATER_EQUAL 6)\n  qt_add_executable(app MANUAL_FINALIZATION main.cpp)\n"
                    "else()\n  if(ANDROID)\n    add_library(app SHARED main.cpp)\n  else()\n"
                    "    add_executable(app main.cpp)\n  endif()\nendif()\ntarget_link_libraries(app PRIVATE w)\n")
      << "app" << Class_Files
      << "if(QT_VERSION_MAJOR GREATER_EQUAL 6)\n  qt_add_executable(app MANUAL_FINALIZATION main.cpp)\n"
         "else()\n  if(ANDROID)\n    add_library(app SHARED main.cpp)\n  else()\n"
         "    add_executable(app main.cpp)\n  endif()\nendif()\n\n"
         "if(TARGET app)\n" + Own_Statement("app", "  ") + "endif()\n" + "target_link_libraries(app PRIVATE w)\n";
  QTest::newRow("defined once at top level and once in a branch")
      << QByteArray("add_executable(app a.cpp)\nif(X)\n  add_executable(app b.cpp)\nendif()\n") << "app"
      << Class_Files << "add_executable(app a.cpp)\nif(X)\n  add_executable(app b.cpp)\nendif()\n\n" + Own_Statement("app");
  QTest::newRow("target named by a variable")
      << QByteArray("project(editor)\nadd_executable(${PROJECT_NAME} main.cpp)\n") << "editor" << Class_Files
      << "project(editor)\nadd_executable(${PROJECT_NAME} main.cpp)\n\n" + Own_Statement("${PROJECT_NAME}");
  QTest::newRow("quoted target name") << QByteArray("add_executable(\"app\" main.cpp)\n") << "app" << Class_Files
                                      << "add_executable(\"app\" main.cpp)\n\n" + Own_Statement("\"app\"");
  QTest::newRow("own statement extended")
      << "add_executable(app main.cpp)\n\n" + Marker + "target_sources(app PRIVATE\n    src/old.cpp\n)\nset(X 1)\n"
      << "app" << Class_Files
      << "add_executable(app main.cpp)\n\n" + Marker
             + "target_sources(app PRIVATE\n    src/old.cpp\n    src/form.cpp\n    src/form.h\n)\nset(X 1)\n";
  // The user closed it on the line of the last entry, or put it all on one.
  QTest::newRow("own statement closed on its last line")
      << "add_executable(app main.cpp)\n" + Marker + "target_sources(app PRIVATE\n  src/old.cpp)\n" << "app"
      << Class_Files
      << "add_executable(app main.cpp)\n" + Marker + "target_sources(app PRIVATE\n  src/old.cpp src/form.cpp src/form.h)\n";
  QTest::newRow("own statement on one line")
      << "add_executable(app main.cpp)\n" + Marker + "target_sources(app PRIVATE)\n" << "app" << Class_Files
      << "add_executable(app main.cpp)\n" + Marker + "target_sources(app PRIVATE src/form.cpp src/form.h)\n";
  // A target_sources statement of the user's is the user's.
  QTest::newRow("user's statement left alone")
      << QByteArray("add_executable(app main.cpp)\ntarget_sources(app PRIVATE src/old.cpp)\n") << "app"
      << Class_Files
      << "add_executable(app main.cpp)\n\n" + Own_Statement("app") + "target_sources(app PRIVATE src/old.cpp)\n";
  QTest::newRow("own statement of another target")
      << "add_executable(app main.cpp)\nadd_executable(tool tool.cpp)\n\n" + Marker + "target_sources(app PRIVATE\n  src/a.cpp\n)\n"
      << "tool" << Class_Files
      << "add_executable(app main.cpp)\nadd_executable(tool tool.cpp)\n\n" + Own_Statement("tool") + "\n" + Marker
             + "target_sources(app PRIVATE\n  src/a.cpp\n)\n";
  // Every way the target's own sources can name a file counts.
  QTest::newRow("named through a variable")
      << QByteArray("set(SOURCES main.cpp src/form.cpp\n  src/form.h)\nadd_executable(app ${SOURCES})\n") << "app"
      << Class_Files << QByteArray("set(SOURCES main.cpp src/form.cpp\n  src/form.h)\nadd_executable(app ${SOURCES})\n");
  QTest::newRow("named in other spellings")
      << QByteArray("add_executable(app \"${CMAKE_CURRENT_SOURCE_DIR}/src/form.cpp\" ./src/x/../form.h)\n") << "app"
      << Class_Files << QByteArray("add_executable(app \"${CMAKE_CURRENT_SOURCE_DIR}/src/form.cpp\" ./src/x/../form.h)\n");
  QTest::newRow("named in a list") << QByteArray("add_executable(app \"main.cpp;src/form.cpp\")\n") << "app"
                                   << Class_Files
                                   << "add_executable(app \"main.cpp;src/form.cpp\")\n\n" + Marker
                                          + "target_sources(app PRIVATE\n  src/form.h\n)\n";
  // Only the chosen target's own sources count.
  QTest::newRow("named by another target")
      << QByteArray("add_executable(app main.cpp)\nadd_executable(tests src/form.cpp src/form.h)\n") << "app"
      << Class_Files
      << "add_executable(app main.cpp)\n\n" + Own_Statement("app") + "add_executable(tests src/form.cpp src/form.h)\n";
  QTest::newRow("named by install")
      << QByteArray("add_executable(app main.cpp)\ninstall(FILES src/form.h DESTINATION include)\n") << "app"
      << Class_Files
      << "add_executable(app main.cpp)\n\n" + Own_Statement("app") + "install(FILES src/form.h DESTINATION include)\n";
  QTest::newRow("taken out of the list again")
      << QByteArray("set(S main.cpp src/form.cpp src/form.h)\nlist(REMOVE_ITEM S src/form.cpp)\nadd_executable(app ${S})\n")
      << "app" << Class_Files
      << "set(S main.cpp src/form.cpp src/form.h)\nlist(REMOVE_ITEM S src/form.cpp)\nadd_executable(app ${S})\n\n"
             + Own_Statement("app");
  QTest::newRow("escaped list")
      << QByteArray("add_executable(app main.cpp \"src/form.cpp\\;src/form.h\")\n") << "app" << Class_Files
      << "add_executable(app main.cpp \"src/form.cpp\\;src/form.h\")\n\n" + Own_Statement("app");
  QTest::newRow("interface sources")
      << QByteArray("add_library(lib STATIC a.cpp)\ntarget_sources(lib INTERFACE src/form.cpp src/form.h)\n") << "lib"
      << Class_Files
      << "add_library(lib STATIC a.cpp)\n\n" + Own_Statement("lib")
             + "target_sources(lib INTERFACE src/form.cpp src/form.h)\n";
  QTest::newRow("added under a condition of the user's")
      << QByteArray("add_executable(app main.cpp)\nif(WIN32)\n  target_sources(app PRIVATE src/form.cpp src/form.h)\nendif()\n")
      << "app" << Class_Files
      << "add_executable(app main.cpp)\n\n" + Own_Statement("app")
             + "if(WIN32)\n  target_sources(app PRIVATE src/form.cpp src/form.h)\nendif()\n";
  QTest::newRow("named through variables set before")
      << QByteArray("project(p)\nset(UI src/form)\nset(S main.cpp ${UI}.cpp)\nlist(APPEND S \"${UI}.h\")\n"
                    "add_executable(app ${S})\n")
      << "app" << Class_Files
      << QByteArray("project(p)\nset(UI src/form)\nset(S main.cpp ${UI}.cpp)\nlist(APPEND S \"${UI}.h\")\n"
                    "add_executable(app ${S})\n");
  // The marker alone does not make a statement the tool's own.
  QTest::newRow("marker above an interface statement")
      << "add_library(lib STATIC a.cpp)\n" + Marker + "target_sources(lib INTERFACE\n  x.h\n)\n" << "lib"
      << Class_Files
      << "add_library(lib STATIC a.cpp)\n\n" + Own_Statement("lib") + Marker + "target_sources(lib INTERFACE\n  x.h\n)\n";
  QTest::newRow("marker inside a condition of the user's")
      << "add_executable(app main.cpp)\nif(WIN32)\n  " + Marker + "  target_sources(app PRIVATE\n    w.cpp\n  )\nendif()\n"
      << "app" << Class_Files
      << "add_executable(app main.cpp)\n\n" + Own_Statement("app") + "if(WIN32)\n  " + Marker
             + "  target_sources(app PRIVATE\n    w.cpp\n  )\nendif()\n";
  QTest::newRow("entries given twice") << QByteArray("add_executable(app)\n") << "app"
                                       << QStringList{"a.cpp", "a.cpp"}
                                       << "add_executable(app)\n\n" + Marker + "target_sources(app PRIVATE\n  a.cpp\n)\n";
  QTest::newRow("entry that needs quotes")
      << QByteArray("add_executable(app)\n") << "app" << QStringList{"my src/a$b\"c.cpp"}
      << "add_executable(app)\n\n" + Marker + "target_sources(app PRIVATE\n  \"my src/a\\$b\\\"c.cpp\"\n)\n";
  // Look-alikes in comments and texts are not commands.
  QTest::newRow("commands in comments and texts")
      << QByteArray("# add_executable(fake)\n#[[ add_library(other)\n]]\nset(X [=[add_executable(y)]=] \"a(\")\n"
                    "add_executable(app) #[[ a ]] # b\n")
      << "" << Class_Files
      << "# add_executable(fake)\n#[[ add_library(other)\n]]\nset(X [=[add_executable(y)]=] \"a(\")\n"
         "add_executable(app) #[[ a ]] # b\n\n" + Own_Statement("app");
}

// A call of the project's own function that makes the target: the
// statement goes after the call, and a second run finds the files.
void TestCmakeProject::Add_Files_After_A_Call_data()
{
  QTest::addColumn<QByteArray>("definition");
  QTest::addColumn<QByteArray>("call");
  QTest::addColumn<QString>("target"); // as the statement names it

  QTest::newRow("parameter")
      << QByteArray("function(editor_add_app name)\n  add_executable(${name} WIN32 ${ARGN})\nendfunction()\n")
      << QByteArray("editor_add_app(editor main.cpp)\n") << "editor";
  QTest::newRow("ARGV0 in a macro")
      << QByteArray("macro(make_program)\n  add_executable(${ARGV0} ${ARGN})\nendmacro()\n")
      << QByteArray("Make_Program(editor main.cpp)\n") << "editor";
  QTest::newRow("first of ARGN")
      << QByteArray("function(make_program)\n  add_executable(${ARGN})\nendfunction()\n")
      << QByteArray("make_program(${PROJECT_NAME} main.cpp)\n") << "${PROJECT_NAME}";
  QTest::newRow("cmake_parse_arguments keyword")
      << QByteArray("macro(add_app)\n  set(one NAME ICON)\n"
                    "  cmake_parse_arguments(APP \"GUI\" \"${one}\" \"SOURCES;LIBS\" ${ARGN})\n"
                    "  add_executable(${APP_NAME} ${APP_SOURCES})\nendmacro()\n")
      << QByteArray("add_app(GUI SOURCES main.cpp a.cpp NAME editor LIBS core)\n") << "editor";
  QTest::newRow("unparsed arguments, a local name")
      << QByteArray("function(add_app)\n  cmake_parse_arguments(PARSE_ARGV 0 ARG \"\" \"\" \"SOURCES\")\n"
                    "  set(target ${ARG_UNPARSED_ARGUMENTS}_app)\n  add_executable(${target} ${ARG_SOURCES})\n"
                    "endfunction()\n")
      << QByteArray("add_app(editor SOURCES main.cpp)\n") << "editor_app";
  QTest::newRow("through another function of the project")
      << QByteArray("function(inner target)\n  add_library(${target} STATIC)\nendfunction()\n"
                    "function(outer name)\n  inner(${name}_core)\nendfunction()\n")
      << QByteArray("outer(editor)\n") << "editor_core";
}

void TestCmakeProject::Add_Files_After_A_Call()
{
  QFETCH(QByteArray, definition);
  QFETCH(QByteArray, call);
  QFETCH(QString, target);

  const QByteArray input = "project(editor)\n" + definition + call + "install(TARGETS x)\n";
  TCmakeProject project;
  QVERIFY2(project.Read_Text(input), qPrintable(project.Last_Error()));
  QString chosen;
  QVERIFY2(project.Choose_Target(QString(), &chosen), qPrintable(project.Last_Error()));
  QCOMPARE(chosen, target);
  QStringList added;
  QVERIFY2(project.Add_Files(chosen, Class_Files, &added), qPrintable(project.Last_Error()));
  QCOMPARE(project.Text(), "project(editor)\n" + definition + call + "\n" + Own_Statement(target.toUtf8())
                               + "install(TARGETS x)\n");
  // The files among the call's arguments count as the target's.
  QVERIFY(project.Add_Files(chosen, Class_Files + QStringList(call.contains("main.cpp") ? "main.cpp" : "src/form.h"),
                            &added));
  QCOMPARE(added, QStringList());
}

void TestCmakeProject::Add_Files()
{
  QFETCH(QByteArray, input);
  QFETCH(QString, target);
  QFETCH(QStringList, entries);
  QFETCH(QByteArray, expected);

  TCmakeProject project;
  QVERIFY2(project.Read_Text(input), qPrintable(project.Last_Error()));
  QString chosen;
  QVERIFY2(project.Choose_Target(target, &chosen), qPrintable(project.Last_Error()));
  QStringList added;
  QVERIFY2(project.Add_Files(chosen, entries, &added), qPrintable(project.Last_Error()));
  QCOMPARE(project.Text(), expected);
  // Read back, the target lists every entry: adding them again adds none.
  TCmakeProject again;
  QVERIFY2(again.Read_Text(project.Text()), qPrintable(again.Last_Error()));
  QVERIFY(again.Add_Files(chosen, entries, &added));
  QCOMPARE(added, QStringList());
}

// The tool's own statement is found again, so nothing is added twice.
void TestCmakeProject::Second_Run_Changes_Nothing()
{
  TCmakeProject project;
  QVERIFY(project.Read_Text("if(ANDROID)\n  add_library(app SHARED)\nelse()\n  add_executable(app)\nendif()\n"));
  QStringList added;
  QVERIFY(project.Add_Files("app", Class_Files, &added));
  QCOMPARE(added, Class_Files);
  const QByteArray first = project.Text();

  TCmakeProject again;
  QVERIFY(again.Read_Text(first));
  QVERIFY(again.Add_Files("app", Class_Files, &added));
  QCOMPARE(added, QStringList());
  QCOMPARE(again.Text(), first);
  QVERIFY(again.Add_Files("app", {"src/main.cpp"}, &added));
  QCOMPARE(again.Text(), QByteArray(first).replace("  src/form.h\n", "  src/form.h\n    src/main.cpp\n"));
}

// Files named only through what cannot be followed are added with one note;
// a pattern that cannot match them leaves no doubt.
void TestCmakeProject::Uncertain_Note_data()
{
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QStringList>("expected_added");
  QTest::addColumn<QStringList>("uncertain");

  // Patterns that match take the files in when CMake runs again.
  QTest::newRow("pattern that matches")
      << QByteArray("file(GLOB S src/*.cpp src/*.h)\nadd_executable(app ${S})\n") << QStringList() << QStringList();
  QTest::newRow("patterns that cannot match")
      << QByteArray("file(GLOB S *.cpp *.h lib/*.cpp)\nfile(GLOB_RECURSE R ${CMAKE_CURRENT_SOURCE_DIR}/x/*.h)\n"
                    "add_executable(app ${S} ${R})\n")
      << Class_Files << QStringList();
  QTest::newRow("recursive pattern")
      << QByteArray("file(GLOB_RECURSE S CONFIGURE_DEPENDS *.h)\nadd_executable(app ${S})\n")
      << QStringList{"src/form.cpp"} << QStringList();
  // What cannot be followed may name a file only where a text of the
  // project mentions it, or gathers files in a way not followed.
  QTest::newRow("variable set elsewhere, file not mentioned")
      << QByteArray("add_executable(app ${SOURCES})\n") << Class_Files << QStringList();
  QTest::newRow("variable set under a condition, file mentioned")
      << QByteArray("if(A)\n  set(SOURCES src/form.cpp)\nendif()\nadd_executable(app main.cpp ${SOURCES})\n")
      << Class_Files << Class_Files;
  QTest::newRow("generator expression, file mentioned")
      << QByteArray("add_executable(app main.cpp $<$<BOOL:WIN32>:src/form.cpp>)\n") << Class_Files << Class_Files;
  QTest::newRow("pattern not followed")
      << QByteArray("file(GLOB S RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} src/*)\nadd_executable(app ${S})\n")
      << Class_Files << Class_Files;
  QTest::newRow("everything followed")
      << QByteArray("set(S main.cpp)\nadd_executable(app ${S})\ntarget_sources(app PRIVATE x.cpp)\n") << Class_Files
      << QStringList();
}

void TestCmakeProject::Uncertain_Note()
{
  QFETCH(QByteArray, input);
  QFETCH(QStringList, expected_added);
  QFETCH(QStringList, uncertain);

  TCmakeProject project;
  QVERIFY(project.Read_Text(input));
  QVERIFY(project.Choose_Target(QString()));
  const QVector<TBuildProject::TRunFile> files = {{"src/form.cpp", TBuildProject::TRole::Source},
                                                  {"src/form.h", TBuildProject::TRole::Header}};
  QCOMPARE(project.Names_All(files), expected_added.isEmpty());
  QStringList added;
  QVERIFY(project.Add_Run_Files(files, &added));
  QCOMPARE(added, expected_added);
  QStringList notes = project.Added_Notes(added);
  QCOMPARE(notes.size(), added.size() + (uncertain.isEmpty() ? 0 : 1));
  if (!uncertain.isEmpty())
    QCOMPARE(notes.first(), QString("Cannot tell for certain whether target app already names %1; adding %2")
                                .arg(uncertain.join(", "), uncertain.size() == 1 ? "it" : "them"));
}

// CMake would read these otherwise than written, even quoted.
void TestCmakeProject::Unnameable_Entries_data()
{
  QTest::addColumn<QString>("entry");

  QTest::newRow("list separator") << "src/a;b.cpp";
  QTest::newRow("backslash") << "a\\b/form.cpp";
  QTest::newRow("generator expression") << "$<1:x>/form.cpp";
}

void TestCmakeProject::Unnameable_Entries()
{
  QFETCH(QString, entry);

  const QByteArray input = "add_executable(app main.cpp)\n";
  TCmakeProject project;
  QVERIFY(project.Read_Text(input));
  QStringList added;
  QVERIFY(!project.Add_Files("app", {"src/form.cpp", entry}, &added));
  QCOMPARE(project.Last_Error(), "Cannot name the file in CMakeLists.txt: " + entry);
  QCOMPARE(project.Text(), input);
}

void TestCmakeProject::Choose_Target_data()
{
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QString>("requested");
  QTest::addColumn<QString>("expected");  // the target, or the error

  QTest::newRow("none") << QByteArray("project(p)\nfind_package(Qt5)\n") << ""
                        << "No target in CMakeLists.txt to add the files to (add_executable or add_library).";
  // Targets that take no sources, or exist only when a loop runs.
  QTest::newRow("none that takes files")
      << QByteArray("add_library(a ALIAS b)\nadd_library(c INTERFACE)\nadd_executable(d IMPORTED)\n"
                    "function(f)\n  add_executable(e)\nendfunction()\nforeach(x a b)\n  add_executable(${x})\nendforeach()\n")
      << "" << "No target in CMakeLists.txt to add the files to: a is an ALIAS of another target, c is an INTERFACE "
               "library, d is an IMPORTED target, which build nothing of their own; the files go to a target made by "
               "add_executable or add_library.";
  QTest::newRow("interface library named")
      << QByteArray("add_library(core INTERFACE)\nadd_executable(app)\n") << "core"
      << "Target core in CMakeLists.txt is an INTERFACE library, which builds nothing of its own; name a target "
         "made by add_executable or add_library.";
  QTest::newRow("made only by commands of modules")
      << QByteArray("project(p)\nadd_test(NAME t COMMAND t)\necm_add_test(t.cpp)\nadd_debuggable_executable(x)\n")
      << "" << "No target in CMakeLists.txt to add the files to: cannot follow ecm_add_test (CMakeLists.txt, line 3).";
  // A function that makes a target of a name of its own.
  QTest::newRow("made by a function of the project that cannot be followed")
      << QByteArray("function(make_program name)\n  add_executable(program_${VERSION} ${name})\nendfunction()\n"
                    "Make_Program(editor)\n")
      << "" << "No target in CMakeLists.txt to add the files to: cannot follow make_program (CMakeLists.txt, line 4).";
  // Nothing is chosen past a call that cannot be followed.
  QTest::newRow("one application and a call not followed")
      << QByteArray("add_executable(test_parser t.cpp)\nkis_add_library(core core.cpp)\n") << ""
      << "Cannot tell which target of CMakeLists.txt to add the files to: cannot follow kis_add_library "
         "(CMakeLists.txt, line 2); name one with --cmake-target: test_parser (executable in ./).";
  QTest::newRow("one application and a call not followed, named")
      << QByteArray("add_executable(test_parser t.cpp)\nkis_add_library(core core.cpp)\n") << "test_parser"
      << "test_parser";
  // Calls that make nothing but tests do not stop the choice.
  QTest::newRow("one application and tests not followed")
      << QByteArray("add_executable(app main.cpp)\nadd_library(core)\necm_add_tests(a.cpp b.cpp)\n") << "" << "app";
  QTest::newRow("the one") << QByteArray("add_library(core STATIC core.cpp)\n") << "" << "core";
  QTest::newRow("several") << QByteArray("add_library(core STATIC)\nqt_add_executable(app)\nadd_executable(tool)\n")
                           << ""
                           << "Several targets in CMakeLists.txt; name one with --cmake-target: app (executable in "
                              "./), tool (executable in ./), core (static library in ./).";
  QTest::newRow("several, one named") << QByteArray("add_library(core STATIC)\nadd_executable(app)\n") << "app"
                                      << "app";
  QTest::newRow("named, unknown") << QByteArray("add_library(core STATIC)\nadd_executable(app)\n") << "tool"
                                  << "No target tool in CMakeLists.txt; its targets: app, core.";
  QTest::newRow("named through the project name")
      << QByteArray("project(editor)\nadd_executable(${PROJECT_NAME})\nadd_library(core)\n") << "editor"
      << "${PROJECT_NAME}";
  QTest::newRow("same target in two branches") << QByteArray("if(A)\nadd_executable(app)\nelse()\nadd_executable(app)\nendif()\n")
                                               << "" << "app";
  // Tests, left out of the build and run by add_test only, come after.
  QTest::newRow("application beside tests")
      << QByteArray("add_executable(app main.cpp)\nadd_executable(vendored_tool EXCLUDE_FROM_ALL t.cpp)\n"
                    "if(BUILD_TESTING)\n  add_executable(checks c.cpp)\nendif()\n"
                    "add_executable(runner r.cpp)\nadd_test(NAME r COMMAND runner)\n")
      << "" << "app";
  QTest::newRow("application beside tests, listed")
      << QByteArray("add_executable(runner r.cpp)\nadd_test(runner_test runner)\nadd_library(core)\n"
                    "add_executable(app main.cpp)\nadd_executable(tool tool.cpp)\n")
      << "" << "Several targets in CMakeLists.txt; name one with --cmake-target: app (executable in ./), tool "
               "(executable in ./), core (library in ./); tests, examples and vendored code: runner (executable in "
               "./).";
  // A program may run itself as a test; one left out of "all" is not the
  // project's.
  QTest::newRow("program that runs as a test")
      << QByteArray("add_executable(runner r.cpp)\nadd_test(NAME r COMMAND runner)\n") << "" << "runner";
  QTest::newRow("vendored code alone")
      << QByteArray("add_executable(demo EXCLUDE_FROM_ALL d.cpp)\n") << ""
      << "No target in CMakeLists.txt but tests, examples and vendored code; name one with --cmake-target: demo "
         "(executable in ./).";
  // A name set in if() branches: offered and accepted under each value.
  const QByteArray branches = "if(APPLE)\n  set(PROGNAME SpeedCrunch)\nelse()\n  set(PROGNAME speedcrunch)\nendif()\n"
                              "add_executable(${PROGNAME} main.cpp)\nadd_executable(tool tool.cpp)\n";
  QTest::newRow("name set in branches") << branches << ""
                                        << "Several targets in CMakeLists.txt; name one with --cmake-target: "
                                           "SpeedCrunch or speedcrunch (${PROGNAME}, executable in ./), tool "
                                           "(executable in ./).";
  QTest::newRow("name set in branches, one value") << branches << "speedcrunch" << "${PROGNAME}";
  QTest::newRow("name set in branches, the other") << branches << "SpeedCrunch" << "${PROGNAME}";
  QTest::newRow("name set in branches, as written") << branches << "${PROGNAME}" << "${PROGNAME}";
}

void TestCmakeProject::Choose_Target()
{
  QFETCH(QByteArray, input);
  QFETCH(QString, requested);
  QFETCH(QString, expected);

  TCmakeProject project;
  QVERIFY2(project.Read_Text(input), qPrintable(project.Last_Error()));
  QString target;
  const bool chosen = project.Choose_Target(requested, &target);
  QCOMPARE(chosen ? target : project.Last_Error(), expected);
}

void TestCmakeProject::Refused_Texts_data()
{
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QString>("error");

  QTest::newRow("parenthesis not closed") << QByteArray("project(p)\nadd_executable(app\n  main.cpp\n")
                                          << "Cannot read CMakeLists.txt at line 2: add_executable( is not closed";
  QTest::newRow("nested parenthesis not closed") << QByteArray("if((A)\nendif()\n")
                                                 << "Cannot read CMakeLists.txt at line 1: if( is not closed";
  QTest::newRow("quote not closed") << QByteArray("set(X \"a)\nadd_executable(app)\n")
                                    << "Cannot read CMakeLists.txt at line 1: a quoted text is not closed";
  QTest::newRow("bracket not closed") << QByteArray("set(X [==[a]=])\nadd_executable(app)\n")
                                      << "Cannot read CMakeLists.txt at line 1: a bracket text is not closed";
  QTest::newRow("bracket comment not closed") << QByteArray("add_executable(app)\n#[[ note\n")
                                              << "Cannot read CMakeLists.txt at line 2: a bracket text is not closed";
  QTest::newRow("block not closed") << QByteArray("if(A)\nadd_executable(app)\n")
                                    << "Cannot read CMakeLists.txt at line 1: if() is not closed";
  QTest::newRow("block closed twice") << QByteArray("if(A)\nendif()\nendif()\n")
                                      << "Cannot read CMakeLists.txt at line 3: endif() has no matching if()";
  QTest::newRow("else outside if") << QByteArray("foreach(x a)\nelse()\nendforeach()\n")
                                   << "Cannot read CMakeLists.txt at line 2: else() has no matching if()";
  QTest::newRow("no parenthesis") << QByteArray("add_executable app\n")
                                  << "Cannot read CMakeLists.txt at line 1: add_executable is not followed by '('";
  QTest::newRow("two commands on a line") << QByteArray("set(A 1) set(B 2)\n")
                                          << "Cannot read CMakeLists.txt at line 1: a command is followed by more text on its line";
  QTest::newRow("stray text") << QByteArray("add_executable(app)\n)\n")
                              << "Cannot read CMakeLists.txt at line 2: unexpected character ')'";
  QTest::newRow("NUL byte") << QByteArray("add_executable(app)\n\0\n", 22)
                            << "Cannot read CMakeLists.txt at line 1: the file holds a NUL byte";
}

void TestCmakeProject::Refused_Texts()
{
  QFETCH(QByteArray, input);
  QFETCH(QString, error);

  TCmakeProject project;
  QVERIFY(!project.Read_Text(input));
  QCOMPARE(project.Last_Error(), error);
  QString chosen;
  QVERIFY(!project.Choose_Target(QString(), &chosen));
}

void TestCmakeProject::New_Project_Reads_Back()
{
  TCmakeProject project;
  project.New_Project("form");
  QString chosen;
  QVERIFY(project.Choose_Target(QString(), &chosen));
  QCOMPARE(chosen, QString("form"));
  QVERIFY(project.Uses_Automoc());
  QStringList added;
  QVERIFY(project.Add_Files("form", Class_Files, &added));
  QVERIFY(project.Text().contains("add_executable(form WIN32)\n\n" + Own_Statement("form") + "\ntarget_link_libraries"));
  TCmakeProject again;
  QVERIFY(again.Read_Text(project.Text()));
  QVERIFY(again.Add_Files("form", {"src/form.h"}, &added));
  QCOMPARE(added, QStringList());

  // CMake refuses a target of its own names.
  project.New_Project("test");
  QVERIFY(project.Choose_Target(QString(), &chosen));
  QCOMPARE(chosen, QString("test_app"));
}

void TestCmakeProject::Write_Keeps_Backup()
{
  QTemporaryDir folder;
  const QString path = folder.filePath("CMakeLists.txt");
  const QByteArray original = "add_executable(app main.cpp)\n";
  Write_File(path, original);
  Write_File(path + ".old", "an older backup");

  TCmakeProject project;
  project.Reset_Project(folder.path());
  QVERIFY(project.Read_Project());
  QStringList added;
  QVERIFY(project.Add_Files("app", Class_Files, &added));
  QVERIFY2(project.Write_Project(), qPrintable(project.Last_Error()));
  QCOMPARE(Read_File(path), project.Text());
  QCOMPARE(Read_File(path + ".old"), original);
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({"CMakeLists.txt", "CMakeLists.txt.old"}));
}

// Whatever happens on disk between reading and writing, the user's file
// stays as it is.
void TestCmakeProject::Write_Refuses_data()
{
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("error");

  QTest::newRow("changed meanwhile") << "edit" << "Project file changed while it was updated, not written: %1";
  QTest::newRow("removed meanwhile") << "remove" << "Project file changed while it was updated, not written: %1";
  QTest::newRow("made meanwhile") << "create" << "Project file appeared while it was made, not written: %1";
}

void TestCmakeProject::Write_Refuses()
{
  QFETCH(QString, change);
  QFETCH(QString, error);

  QTemporaryDir folder;
  const QString path = folder.filePath("CMakeLists.txt");
  TCmakeProject project;
  project.Reset_Project(folder.path());
  if (change == "create") {
    project.New_Project("app");
  } else {
    Write_File(path, "add_executable(app)\n");
    QVERIFY(project.Read_Project());
  }
  QStringList added;
  QVERIFY(project.Add_Files("app", Class_Files, &added));
  const QByteArray other = "add_executable(other)\n";
  if (change == "remove")
    QVERIFY(QFile::remove(path));
  else
    Write_File(path, other);

  QVERIFY(!project.Write_Project());
  QCOMPARE(project.Last_Error(), error.arg(path));
  QCOMPARE(Read_File(path), change == "remove" ? QByteArray("<missing>") : other);
  QVERIFY(!QFile::exists(path + ".old"));
}

QTEST_GUILESS_MAIN(TestCmakeProject)
#include "test_cmakeproject.moc"
