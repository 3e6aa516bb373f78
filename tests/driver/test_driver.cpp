// One run of the process driver over a string log: the order of its log
// lines, the files it leaves in the project folder, the entries of the
// project file it writes, and the runs it refuses.

#include "run/tlogsink.h"
#include "driver/tprocessdriver.h"
#include "run/trunpaths.h"
#include "run/trunsettings.h"
#include "ttestfiles.h"
#include "ttestpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

using Test_Paths::Form;
using Test_Files::Make_Presets;
using Test_Files::Read_File;
using Test_Files::Files_Without_Bases;

// {P} is the project folder, {F} the form file.
QStringList Expand(QStringList lines, const QString &project, const QString &form)
{
  for (QString &line : lines)
    line.replace("{P}", project).replace("{F}", form);
  return lines;
}

// The regenerated block of a written project file as "SOURCES a.cpp",
// "HEADERS a.h", "RESOURCES r.qrc", one per entry.
QStringList Written_Entries(const QString &path)
{
  QStringList entries;
  QString key;
  for (QString line : QString::fromUtf8(Read_File(path)).split('\n')) {
    const bool continued = line.endsWith(" \\");
    if (continued)
      line.chop(2);
    for (const char *statement : {"SOURCES", "HEADERS", "RESOURCES"}) {
      if (line.startsWith(QString(statement) + " +=")) {
        key = statement;
        line = line.mid(key.size() + 3);
      }
    }
    if (!key.isEmpty() && !line.trimmed().isEmpty())
      entries.append(key + ' ' + line.trimmed());
    if (!continued)
      key.clear();
  }
  return entries;
}

TRunSettings Settings(const QString &form, const QString &project)
{
  TRunSettings settings;
  settings.Input_UI_File = form;
  settings.Output_Project_Path = project;
  return settings;
}

QStringList Run(const TRunSettings &settings, const QStringList &earlier_log = QStringList())
{
  TStringLogSink log;
  log.lines = earlier_log;
  TProcessDriver(log).Process(settings);
  return log.lines;
}

// While it lives, file access is checked as for an ordinary user, so that
// a file without read permission cannot be read even by a root test run.
class TUnprivileged
{
public:
  TUnprivileged() : was_root(geteuid() == 0)
  {
    if (was_root && seteuid(65534) != 0)
      qFatal("cannot drop privileges");
  }
  ~TUnprivileged()
  {
    if (was_root && seteuid(0) != 0)
      qFatal("cannot regain privileges");
  }

private:
  bool was_root;
};

} // namespace

class TestDriver : public QObject
{
  Q_OBJECT

private slots:
  void Log_Order_data();
  void Log_Order();
  void Project_Entries_data();
  void Project_Entries();
  void Run_Refused_data();
  void Run_Refused();
  void Files_Of_One_Run_Clash_data();
  void Files_Of_One_Run_Clash();
  void Paths_Outside_The_Project_data();
  void Paths_Outside_The_Project();
  void Multiple_Project_Files();
  void Unreadable_Project_File_Is_Kept();
  void Unwritable_Project_File_Is_Reported();
  void Foreign_Template_Is_Kept();
  void Several_Forms_Keep_First_Backup();
  void Default_Icon_data();
  void Default_Icon();
  void Links_Not_Written_Through_data();
  void Links_Not_Written_Through();
  void Project_Locked_By_Another_Run();
  void Prefixes_Checked_data();
  void Prefixes_Checked();
};

void TestDriver::Log_Order_data()
{
  QTest::addColumn<QString>("form");
  QTest::addColumn<QString>("source_path");
  QTest::addColumn<bool>("update");
  QTest::addColumn<bool>("main");
  QTest::addColumn<bool>("resource");
  QTest::addColumn<QStringList>("presets");
  QTest::addColumn<QStringList>("expected_log");
  QTest::addColumn<QStringList>("expected_files");

  const QStringList class_files = {"INF:  Processing file: {F}", "INF:  Creating sub directory: src",
                                   "INF:  Creating source file: {P}/src/mydialog.h",
                                   "INF:  Creating source file: {P}/src/mydialog.cpp"};
  const QStringList generated = {"src/mydialog.cpp", "src/mydialog.h"};

  // With the project step off, its check boxes change nothing.
  QTest::newRow("without project step")
      << "mydialog.ui" << "src" << false << true << true << QStringList()
      << class_files + QStringList{"INF:  All tasks completed"} << generated;
  QTest::newRow("warnings after the processing line")
      << "warned.ui" << "src" << false << false << false << QStringList()
      << QStringList{"INF:  Processing file: {F}", "WRN:  Property name is empty.",
                     "WRN:  Property name is empty.", "INF:  Creating sub directory: src",
                     "INF:  Creating source file: {P}/src/warned.h",
                     "INF:  Creating source file: {P}/src/warned.cpp", "INF:  All tasks completed"}
      << QStringList{"src/warned.cpp", "src/warned.h"};
  QTest::newRow("new project")
      << "mydialog.ui" << "src" << true << false << false << QStringList()
      << class_files + QStringList{"INF:  Creating new project file: mydialog.pro",
                                   "INF:  Writing new project file: mydialog.pro", "INF:  All tasks completed"}
      << QStringList{"mydialog.pro"} + generated;
  QTest::newRow("new project with main and resource")
      << "mydialog.ui" << "src" << true << true << true << QStringList()
      << class_files + QStringList{"INF:  Creating new project file: mydialog.pro",
                                   "INF:  Adding resource file: mydialog.pro",
                                   "INF:  Writing new project file: mydialog.pro",
                                   "INF:  Creating source file: {P}/src/main.cpp",
                                   "INF:  Creating sub directory: res",
                                   "INF:  Creating resource file: {P}/res/mydialog.qrc",
                                   "INF:  Adding default icon: {P}/res/mydialog.png", "INF:  All tasks completed"}
      << QStringList{"mydialog.pro", "res/mydialog.png", "res/mydialog.qrc", "src/main.cpp"} + generated;
  QTest::newRow("new project replaces main.cpp with a backup")
      << "mydialog.ui" << "src" << true << true << false << QStringList{"src/main.cpp=old\\n"}
      << QStringList{"INF:  Processing file: {F}", "INF:  Creating source file: {P}/src/mydialog.h",
                     "INF:  Creating source file: {P}/src/mydialog.cpp",
                     "INF:  Creating new project file: mydialog.pro",
                     "INF:  Writing new project file: mydialog.pro",
                     "WRN:  Renaming existing file: {P}/src/main.cpp",
                     "INF:  Creating source file: {P}/src/main.cpp", "INF:  All tasks completed"}
      << QStringList{"mydialog.pro", "src/main.cpp", "src/main.cpp.old"} + generated;
  // An existing project gets no resource file, whatever its check box says.
  QTest::newRow("existing project")
      << "mydialog.ui" << "src" << true << true << true << QStringList{"app.pro=QT += widgets\\n"}
      << class_files + QStringList{"INF:  Existing project files ...", "\tapp.pro",
                                   "INF:  Loading existing project file: app.pro",
                                   "INF:  Updating project file: app.pro",
                                   "INF:  Creating source file: {P}/src/main.cpp",
                                   "INF:  Creating sub directory: res",
                                   "INF:  Creating resource file: {P}/res/mydialog.qrc",
                                   "INF:  Adding default icon: {P}/res/mydialog.png",
                                   "WRN:  Saving backup file: {P}/app.pro.old", "INF:  All tasks completed"}
      << QStringList{"app.pro", "app.pro.old", "res/mydialog.png", "res/mydialog.qrc", "src/main.cpp"} + generated;
  QTest::newRow("existing project keeps its main.cpp")
      << "mydialog.ui" << "src" << true << true << false
      << QStringList{"app.pro=QT += widgets\\n", "src/main.cpp=old\\n"}
      << QStringList{"INF:  Processing file: {F}", "INF:  Creating source file: {P}/src/mydialog.h",
                     "INF:  Creating source file: {P}/src/mydialog.cpp", "INF:  Existing project files ...",
                     "\tapp.pro", "INF:  Loading existing project file: app.pro",
                     "INF:  Updating project file: app.pro",
                     "ERR:  Not replacing existing file: {P}/src/main.cpp",
                     "WRN:  Saving backup file: {P}/app.pro.old", "INF:  All tasks completed"}
      << QStringList{"app.pro", "app.pro.old", "src/main.cpp"} + generated;
  // A failing writer does not stop the run; the class is written as one.
  QTest::newRow("header and source writers fail")
      << "mydialog.ui" << "a/b" << false << false << false << QStringList()
      << QStringList{"INF:  Processing file: {F}", "INF:  Creating sub directory: a/b",
                     "ERR:  Cannot create sub directory: a/b (No such file or directory)", "INF:  All tasks completed"}
      << QStringList();
}

void TestDriver::Log_Order()
{
  QFETCH(QString, form);
  QFETCH(QString, source_path);
  QFETCH(bool, update);
  QFETCH(bool, main);
  QFETCH(bool, resource);
  QFETCH(QStringList, presets);
  QFETCH(QStringList, expected_log);
  QFETCH(QStringList, expected_files);

  QTemporaryDir project;
  Make_Presets(project.path(), presets);
  TRunSettings settings = Settings(Form(form), project.path());
  settings.Output_Source_Path = source_path;
  settings.Option_Update_Project_Check = update;
  settings.Option_Create_Main_Check = main;
  settings.Option_Create_Resource_Check = resource;

  QCOMPARE(Run(settings, {"earlier run"}), Expand(expected_log, project.path(), Form(form)));
  QCOMPARE(Files_Without_Bases(project.path()), expected_files);
  // A file the user had is never lost.
  if (presets.contains("src/main.cpp=old\\n"))
    QVERIFY(Read_File(project.path() + "/src/main.cpp") == "old\n" ||
            Read_File(project.path() + "/src/main.cpp.old") == "old\n");
}

void TestDriver::Project_Entries_data()
{
  QTest::addColumn<QString>("project_path");  // {P}: the project folder
  QTest::addColumn<QString>("source_path");
  QTest::addColumn<QString>("resource_path");
  QTest::addColumn<QStringList>("presets");
  QTest::addColumn<QString>("project_file");
  QTest::addColumn<QStringList>("expected_entries");
  QTest::addColumn<QStringList>("expected_files");

  const QStringList usual_files = {"mydialog.pro", "res/mydialog.png", "res/mydialog.qrc",
                                   "src/main.cpp", "src/mydialog.cpp", "src/mydialog.h"};
  const QStringList usual_entries = {"SOURCES src/main.cpp", "SOURCES src/mydialog.cpp",
                                     "HEADERS src/mydialog.h", "RESOURCES res/mydialog.qrc"};
  const QString separator = QDir::separator();

  QTest::newRow("defaults") << "{P}" << "src" << "res" << QStringList() << "mydialog.pro" << usual_entries
                            << usual_files;
  QTest::newRow("trailing separators")
      << "{P}" + separator << "src" + separator << "res" + separator << QStringList() << "mydialog.pro"
      << usual_entries << usual_files;
  QTest::newRow("native separators inside")
      << "{P}" << QDir::toNativeSeparators("gen/src") << QDir::toNativeSeparators(" gen/res ")
      << QStringList{"gen/"} << "mydialog.pro"
      << QStringList{"SOURCES gen/src/main.cpp", "SOURCES gen/src/mydialog.cpp", "HEADERS gen/src/mydialog.h",
                     "RESOURCES gen/res/mydialog.qrc"}
      << QStringList{"gen/res/mydialog.png", "gen/res/mydialog.qrc", "gen/src/main.cpp", "gen/src/mydialog.cpp",
                     "gen/src/mydialog.h", "mydialog.pro"};
  // A source path of blanks counts as empty, so the entries are bare names.
  QTest::newRow("blank source path")
      << "{P}" << "   " << "res" << QStringList() << "mydialog.pro"
      << QStringList{"SOURCES main.cpp", "SOURCES mydialog.cpp", "HEADERS mydialog.h",
                     "RESOURCES res/mydialog.qrc"}
      << QStringList{"main.cpp", "mydialog.cpp", "mydialog.h", "mydialog.pro", "res/mydialog.png",
                     "res/mydialog.qrc"};
  // Resource file and icon go into the project folder; no leading "/".
  QTest::newRow("empty resource path")
      << "{P}" << "src" << "" << QStringList() << "mydialog.pro"
      << QStringList{"SOURCES src/main.cpp", "SOURCES src/mydialog.cpp", "HEADERS src/mydialog.h",
                     "RESOURCES mydialog.qrc"}
      << QStringList{"mydialog.png", "mydialog.pro", "mydialog.qrc", "src/main.cpp", "src/mydialog.cpp",
                     "src/mydialog.h"};
  // The class files are listed once, beside what the project had; the
  // project file as it was is kept as its backup.
  QTest::newRow("existing project")
      << "{P}" + separator << "src" << "res"
      << QStringList{"app.pro=QT += widgets\\nSOURCES += other.cpp src/mydialog.cpp\\nHEADERS += other.h\\n"}
      << "app.pro"
      << QStringList{"SOURCES other.cpp", "SOURCES src/main.cpp", "SOURCES src/mydialog.cpp",
                     "HEADERS other.h", "HEADERS src/mydialog.h", "RESOURCES res/mydialog.qrc"}
      << QStringList{"app.pro", "app.pro.old", "res/mydialog.png", "res/mydialog.qrc", "src/main.cpp",
                     "src/mydialog.cpp", "src/mydialog.h"};
  QTest::newRow("existing main.cpp is not listed")
      << "{P}" << "src" << "res" << QStringList{"app.pro=QT += widgets\\n", "src/main.cpp=old\\n"} << "app.pro"
      << QStringList{"SOURCES src/mydialog.cpp", "HEADERS src/mydialog.h", "RESOURCES res/mydialog.qrc"}
      << QStringList{"app.pro", "app.pro.old", "res/mydialog.png", "res/mydialog.qrc", "src/main.cpp",
                     "src/mydialog.cpp", "src/mydialog.h"};
}

void TestDriver::Project_Entries()
{
  QFETCH(QString, project_path);
  QFETCH(QString, source_path);
  QFETCH(QString, resource_path);
  QFETCH(QStringList, presets);
  QFETCH(QString, project_file);
  QFETCH(QStringList, expected_entries);
  QFETCH(QStringList, expected_files);

  QTemporaryDir project;
  Make_Presets(project.path(), presets);
  TRunSettings settings =
      Settings(Form("mydialog.ui"), project_path.replace("{P}", QDir::toNativeSeparators(project.path())));
  settings.Output_Source_Path = source_path;
  settings.Output_Resource_Path = resource_path;
  settings.Option_Update_Project_Check = true;
  settings.Option_Create_Main_Check = true;
  settings.Option_Create_Resource_Check = true;

  const QStringList log = Run(settings);
  QCOMPARE(log.last(), QString("INF:  All tasks completed"));
  for (const QString &line : log)
    QVERIFY2(!line.contains("//"), qPrintable(line));
  QCOMPARE(Written_Entries(project.path() + '/' + project_file), expected_entries);
  QCOMPARE(Files_Without_Bases(project.path()), expected_files);
}

void TestDriver::Run_Refused_data()
{
  QTest::addColumn<QString>("project_path");  // {P}: an existing folder
  QTest::addColumn<QString>("form");
  QTest::addColumn<int>("tab_stop");
  QTest::addColumn<QStringList>("expected_log");

  // Refused before the run starts: the earlier log stays above the error.
  QTest::newRow("empty project path")
      << "" << "mydialog.ui" << 4 << QStringList{"earlier run", "ERR:  Output directory does not exist."};
  QTest::newRow("missing project folder")
      << "{P}/missing" << "mydialog.ui" << 4 << QStringList{"earlier run", "ERR:  Output directory does not exist."};
  QTest::newRow("tab stop width 0")
      << "{P}" << "mydialog.ui" << 0 << QStringList{"earlier run", "ERR:  Tab stop width must be 1 or more."};
  QTest::newRow("missing folder before tab stop width")
      << "{P}/missing" << "mydialog.ui" << 0 << QStringList{"earlier run", "ERR:  Output directory does not exist."};
  // A failed translation ends a run that has already cleared the log.
  QTest::newRow("version below 4.0")
      << "{P}" << "old.ui" << 4
      << QStringList{"INF:  Processing file: {F}", "ERR:  UI file version not tested."};
  QTest::newRow("missing form")
      << "{P}" << "missing.ui" << 4
      << QStringList{"INF:  Processing file: {F}", "ERR:  Cannot open file '{F}' for reading."};
}

void TestDriver::Run_Refused()
{
  QFETCH(QString, project_path);
  QFETCH(QString, form);
  QFETCH(int, tab_stop);
  QFETCH(QStringList, expected_log);

  QTemporaryDir project;
  TRunSettings settings = Settings(Form(form), project_path.replace("{P}", project.path()));
  settings.Option_Tab_Stop = tab_stop;
  settings.Option_Update_Project_Check = true;
  settings.Option_Create_Main_Check = true;
  settings.Option_Create_Resource_Check = true;

  QCOMPARE(Run(settings, {"earlier run"}), Expand(expected_log, project.path(), Form(form)));
  QCOMPARE(Files_Without_Bases(project.path()), QStringList());
}

// Two files of one run at one path: the later would replace the earlier.
// Refused before anything is written; without the second file the same
// form is fine.
void TestDriver::Files_Of_One_Run_Clash_data()
{
  QTest::addColumn<QString>("form");
  QTest::addColumn<QString>("source_path");
  QTest::addColumn<QString>("resource_path");
  QTest::addColumn<bool>("main");
  QTest::addColumn<QString>("clash");  // empty: no clash
  QTest::newRow("form Main and main.cpp")
      << "main.ui" << "src" << "res" << true << "the class source and main.cpp both at src/main.cpp";
  QTest::newRow("form Main without main.cpp") << "main.ui" << "src" << "res" << false << "";
  QTest::newRow("resource folder at the class header")
      << "mydialog.ui" << "" << "mydialog.h/" << false << "the class header and a folder both at mydialog.h";
  QTest::newRow("source folder at the project file")
      << "mydialog.ui" << "mydialog.pro/gen" << "res" << false
      << "the project file and a folder both at mydialog.pro";
}

void TestDriver::Files_Of_One_Run_Clash()
{
  QFETCH(QString, form);
  QFETCH(QString, source_path);
  QFETCH(QString, resource_path);
  QFETCH(bool, main);
  QFETCH(QString, clash);

  QTemporaryDir project;
  TRunSettings settings = Settings(Form(form), project.path());
  settings.Output_Source_Path = source_path;
  settings.Output_Resource_Path = resource_path;
  settings.Option_Update_Project_Check = true;
  settings.Option_Create_Main_Check = main;
  settings.Option_Create_Resource_Check = true;

  const QStringList log = Run(settings);
  if (clash.isEmpty()) {
    QCOMPARE(log.last(), QString("INF:  All tasks completed"));
    return;
  }
  QCOMPARE(log.last(), QString("ERR:  Form %1 would write %2: nothing written").arg(Form(form), clash));
  QCOMPARE(Files_Without_Bases(project.path()), QStringList());
}

// A relative path that climbs out of the project folder, or an absolute
// one, is refused before anything is written; dots that stay inside it
// only spell a sub-folder at length.
void TestDriver::Paths_Outside_The_Project_data()
{
  QTest::addColumn<QString>("source_path");
  QTest::addColumn<QString>("resource_path");
  QTest::addColumn<QString>("refused");  // the field named in the error, empty: not refused
  QTest::newRow("source path ..") << ".." << "res" << "..";
  QTest::newRow("source path ../outside") << " ../outside/ " << "res" << " ../outside/ ";
  QTest::newRow("source path through a sub-folder") << "src/../../outside" << "res" << "src/../../outside";
  QTest::newRow("resource path ../..") << "src" << "../.." << "../..";
  QTest::newRow("absolute source path") << "{R}/outside" << "res" << "{R}/outside";
  QTest::newRow("dots that stay inside") << "./gen" << "./res" << "";
}

void TestDriver::Paths_Outside_The_Project()
{
  QFETCH(QString, source_path);
  QFETCH(QString, resource_path);
  QFETCH(QString, refused);

  QTemporaryDir root;
  const QString project = root.path() + "/a/project";
  QVERIFY(QDir().mkpath(project));
  TRunSettings settings = Settings(Form("mydialog.ui"), project);
  settings.Output_Source_Path = QString(source_path).replace("{R}", root.path());
  settings.Output_Resource_Path = resource_path;
  settings.Option_Update_Project_Check = true;
  settings.Option_Create_Main_Check = true;
  settings.Option_Create_Resource_Check = true;

  const QStringList log = Run(settings, {"earlier run"});
  if (refused.isEmpty()) {
    QCOMPARE(log.last(), QString("INF:  All tasks completed"));
    QVERIFY(QFile::exists(project + "/gen/mydialog.cpp"));
    QVERIFY(QFile::exists(project + "/res/mydialog.qrc"));
  } else {
    QCOMPARE(log, QStringList({"earlier run", QString("ERR:  Relative path '%1' leaves the project folder.")
                                                  .arg(QString(refused).replace("{R}", root.path()))}));
    QCOMPARE(Files_Without_Bases(root.path()), QStringList());
  }
}

void TestDriver::Multiple_Project_Files()
{
  QTemporaryDir project;
  Make_Presets(project.path(), {"a.pro=A\\n", "b.PRO=B\\n"});
  TRunSettings settings = Settings(Form("mydialog.ui"), project.path());
  settings.Option_Update_Project_Check = true;
  settings.Option_Create_Main_Check = true;

  const QStringList log = Run(settings);
  QCOMPARE(log.mid(0, 5), Expand({"INF:  Processing file: {F}", "INF:  Creating sub directory: src",
                                  "INF:  Creating source file: {P}/src/mydialog.h",
                                  "INF:  Creating source file: {P}/src/mydialog.cpp",
                                  "INF:  Existing project files ..."},
                                 project.path(), Form("mydialog.ui")));
  // The names come in the file system's order.
  QStringList names = log.mid(5, 2);
  names.sort();
  QCOMPARE(names, QStringList({"\ta.pro", "\tb.PRO"}));
  QCOMPARE(log.mid(7), QStringList({"ERR:  Multiple project files found.  Only one project file expected.",
                                     "INF:  Name the one to update with --project-file NAME."}));
  QCOMPARE(Read_File(project.path() + "/a.pro"), QByteArray("A\n"));
  QCOMPARE(Read_File(project.path() + "/b.PRO"), QByteArray("B\n"));
  QCOMPARE(Files_Without_Bases(project.path()), QStringList({"a.pro", "b.PRO", "src/mydialog.cpp", "src/mydialog.h"}));
}

void TestDriver::Unreadable_Project_File_Is_Kept()
{
  QTemporaryDir project;
  Make_Presets(project.path(), {"app.pro=QT += widgets\\nSOURCES += a.cpp\\n"});
  const QString project_file = project.path() + "/app.pro";
  QVERIFY(QFile::setPermissions(project.path(), QFileDevice::Permissions(0x7777)));
  QVERIFY(QFile::setPermissions(project_file, QFileDevice::Permissions()));
  TRunSettings settings = Settings(Form("mydialog.ui"), project.path());
  settings.Option_Update_Project_Check = true;
  settings.Option_Create_Main_Check = true;

  QStringList log;
  {
    TUnprivileged unprivileged;
    TStringLogSink sink;
    TProcessDriver(sink).Process(settings);
    log = sink.lines;
  }
  QVERIFY(QFile::setPermissions(project_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

  QCOMPARE(log.mid(log.size() - 4, 3), QStringList({"INF:  Existing project files ...", "\tapp.pro",
                                                     "INF:  Loading existing project file: app.pro"}));
  // The text of the failure, with the system's reason after it.
  QVERIFY2(log.last().startsWith("ERR:  Cannot open project file: " + project_file + " ("), qPrintable(log.last()));
  QCOMPARE(Read_File(project_file), QByteArray("QT += widgets\nSOURCES += a.cpp\n"));
  QVERIFY(!QFile::exists(project.path() + "/src/main.cpp"));
}

void TestDriver::Unwritable_Project_File_Is_Reported()
{
  // A folder where the new project file would go: no .pro file is found,
  // and none can be written.
  QTemporaryDir project;
  Make_Presets(project.path(), {"mydialog.pro/"});
  TRunSettings settings = Settings(Form("mydialog.ui"), project.path());
  settings.Option_Update_Project_Check = true;

  TStringLogSink log;
  TProcessDriver(log).Process(settings);

  const QStringList tail = log.lines.mid(log.lines.size() - 4);
  QCOMPARE(tail.mid(0, 2), QStringList({"INF:  Creating new project file: mydialog.pro",
                                        "INF:  Writing new project file: mydialog.pro"}));
  QVERIFY2(tail.at(2).startsWith("ERR:  Cannot open project file: " + project.path() + "/mydialog.pro"),
           qPrintable(tail.at(2)));
  QCOMPARE(tail.at(3), QString("INF:  All tasks completed"));
  QVERIFY(QFileInfo(project.path() + "/mydialog.pro").isDir());
}

// A project that lists no source files is not turned into one that does;
// the class files are written all the same.
void TestDriver::Foreign_Template_Is_Kept()
{
  QTemporaryDir project;
  Make_Presets(project.path(), {"all.pro=TEMPLATE = subdirs\\nSUBDIRS = app lib\\n"});
  TRunSettings settings = Settings(Form("mydialog.ui"), project.path());
  settings.Option_Update_Project_Check = true;
  settings.Option_Create_Main_Check = true;

  const QStringList log = Run(settings);

  QCOMPARE(log.mid(log.size() - 2),
           QStringList({"INF:  Loading existing project file: all.pro",
                        "ERR:  Project file not updated: " + project.path() +
                            "/all.pro has TEMPLATE subdirs; only app and lib projects are updated"}));
  QCOMPARE(Read_File(project.path() + "/all.pro"), QByteArray("TEMPLATE = subdirs\nSUBDIRS = app lib\n"));
  QCOMPARE(Files_Without_Bases(project.path()), QStringList({"all.pro", "src/mydialog.cpp", "src/mydialog.h"}));
}

// The forms of one command run through one driver: the backup keeps the
// project file as the user left it, not as the first form left it.
void TestDriver::Several_Forms_Keep_First_Backup()
{
  QTemporaryDir project;
  const QByteArray original("QT += widgets\nSOURCES += main.cpp\n");
  Make_Presets(project.path(), {"app.pro=QT += widgets\nSOURCES += main.cpp\n"});
  TRunSettings settings = Settings(Form("mydialog.ui"), project.path());
  settings.Option_Update_Project_Check = true;
  TStringLogSink log;
  TProcessDriver driver(log);

  driver.Process(settings);
  QVERIFY(log.lines.contains("WRN:  Saving backup file: " + project.path() + "/app.pro.old"));
  log.lines.clear();
  settings.Input_UI_File = Form("warned.ui");
  driver.Process(settings);

  QVERIFY2(!log.lines.join('\n').contains("backup"), qPrintable(log.lines.join('\n')));
  QCOMPARE(log.lines.last(), QString("INF:  All tasks completed"));
  QCOMPARE(Read_File(project.path() + "/app.pro.old"), original);
  QCOMPARE(Read_File(project.path() + "/app.pro"),
           QByteArray("QT += widgets\nSOURCES +=\t\t\tmain.cpp \\\n\t\t\t\t\tsrc/mydialog.cpp \\\n"
                      "\t\t\t\t\tsrc/warned.cpp\n\nHEADERS +=\t\t\tsrc/mydialog.h \\\n\t\t\t\t\tsrc/warned.h\n\n"));
}

void TestDriver::Default_Icon_data()
{
  QTest::addColumn<QStringList>("presets");
  QTest::addColumn<bool>("saved");

  // An icon file of that name is replaced without a backup.
  QTest::newRow("replaces an earlier file") << QStringList{"res/mydialog.png=not an image"} << true;
  // A folder in the way: the error is logged and the run goes on.
  QTest::newRow("cannot be saved") << QStringList{"res/mydialog.png/"} << false;
}

void TestDriver::Default_Icon()
{
  QFETCH(QStringList, presets);
  QFETCH(bool, saved);

  QTemporaryDir project;
  Make_Presets(project.path(), presets);
  TRunSettings settings = Settings(Form("mydialog.ui"), project.path());
  settings.Option_Update_Project_Check = true;
  settings.Option_Create_Resource_Check = true;

  const QString icon_path = project.path() + "/res/mydialog.png";
  const QStringList log = Run(settings);
  QStringList expected_end = {"INF:  Adding default icon: " + icon_path, "INF:  All tasks completed"};
  if (!saved)
    expected_end.insert(1, "ERR:  Cannot create icon: " + icon_path + " (the path is a folder)");
  QCOMPARE(log.mid(log.size() - expected_end.size()), expected_end);
  QVERIFY(!QFile::exists(icon_path + ".old"));
  QVERIFY(QFile::exists(project.path() + "/mydialog.pro"));
  if (!saved)
    return;
  QImage icon;
  QVERIFY(icon.load(icon_path, "PNG"));
  QCOMPARE(icon.size(), QSize(64, 64));
  QVERIFY(Read_File(icon_path).startsWith("\x89PNG\r\n\x1a\n"));
}

void TestDriver::Links_Not_Written_Through_data()
{
  QTest::addColumn<QString>("link");    // relative to the project folder
  QTest::addColumn<bool>("dangling");
  QTest::addColumn<QString>("error");   // {P}: the project folder
  QTest::newRow("icon, link to a file")
      << "res/mydialog.png" << false << "ERR:  Cannot create icon: {P}/res/mydialog.png (the path is a symbolic link)";
  QTest::newRow("icon, dangling link")
      << "res/mydialog.png" << true << "ERR:  Cannot create icon: {P}/res/mydialog.png (the path is a symbolic link)";
  QTest::newRow("new project file, link to a file")
      << "mydialog.pro" << false << "ERR:  Project file is a symbolic link, not changed: {P}/mydialog.pro";
  QTest::newRow("new project file, dangling link")
      << "mydialog.pro" << true << "ERR:  Project file is a symbolic link, not changed: {P}/mydialog.pro";
}

// The icon has no backup and a link is not an existing project: written
// through, the link's target, anywhere, was replaced. The link and what it
// points to stay as they are, and the run reports the refusal.
void TestDriver::Links_Not_Written_Through()
{
  QFETCH(QString, link);
  QFETCH(bool, dangling);
  QFETCH(QString, error);
  QTemporaryDir project;
  QTemporaryDir elsewhere;
  const QString target = elsewhere.path() + "/the-users-file";
  if (!dangling)
    Make_Presets(elsewhere.path(), {"the-users-file=mine"});
  Make_Presets(project.path(), {"res/"});
  QVERIFY(QFile::link(target, project.path() + '/' + link));
  TRunSettings settings = Settings(Form("mydialog.ui"), project.path());
  settings.Option_Update_Project_Check = true;
  settings.Option_Create_Resource_Check = true;

  const QStringList log = Run(settings);
  QVERIFY2(log.contains(error.replace("{P}", project.path())), qPrintable(log.join('\n')));
  QVERIFY(QFileInfo(project.path() + '/' + link).isSymLink());
  QCOMPARE(QFileInfo::exists(target), !dangling);
  if (!dangling)
    QCOMPARE(Read_File(target), QByteArray("mine"));
}

// Parallel runs on one project each wrote back the file they had read,
// and most of their classes went missing. A run that cannot have the
// project to itself in time ends with an error and leaves it alone.
void TestDriver::Project_Locked_By_Another_Run()
{
  QTemporaryDir project;
  Make_Presets(project.path(), {"app.pro=QT += widgets\\n"});
  QLockFile other_run(project.path() + '/' + TRunPaths::Lock_Name);
  QVERIFY(other_run.lock());
  TRunSettings settings = Settings(Form("mydialog.ui"), project.path());
  settings.Option_Update_Project_Check = true;

  TStringLogSink log;
  TProcessDriver driver(log);
  driver.Set_Lock_Timeout(50);
  driver.Process(settings);
  QCOMPARE(log.lines.last(), "ERR:  Project file is in use by another run: " + project.path() + '/' +
                                 TRunPaths::Lock_Name);
  QCOMPARE(Read_File(project.path() + "/app.pro"), QByteArray("QT += widgets\n"));

  other_run.unlock();
  log.lines.clear();
  driver.Process(settings);
  QCOMPARE(log.lines.last(), QString("INF:  All tasks completed"));
  QVERIFY(Read_File(project.path() + "/app.pro").contains("src/mydialog.cpp"));
  QVERIFY(!QFile::exists(project.path() + '/' + TRunPaths::Lock_Name));

  // Killed between making the lock file and writing its process id into
  // it, a run left a lock that names no one; once it has stood a while, it
  // is taken over.
  {
    QFile broken(project.path() + '/' + TRunPaths::Lock_Name);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    QVERIFY(broken.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
  }
  log.lines.clear();
  driver.Process(settings);
  QCOMPARE(log.lines.last(), QString("INF:  All tasks completed"));
  QVERIFY(!QFile::exists(project.path() + '/' + TRunPaths::Lock_Name));
}

void TestDriver::Prefixes_Checked_data()
{
  QTest::addColumn<QString>("form");
  QTest::addColumn<QString>("class_prefix");
  QTest::addColumn<QString>("object_prefix");
  QTest::addColumn<QString>("error");  // empty: the run writes the class
  QTest::newRow("defaults") << "mydialog.ui" << "T" << "d_" << "";
  QTest::newRow("no prefixes") << "mydialog.ui" << "" << "" << "";
  QTest::newRow("blanks in the class prefix") << "mydialog.ui" << " My Pre " << "m_" << "";
  QTest::newRow("code in the class prefix")
      << "mydialog.ui" << "X;int main(){}//" << "d_" << "ERR:  Invalid class prefix: 'X;int main(){}//'";
  QTest::newRow("class prefix starting with a digit")
      << "mydialog.ui" << "9" << "d_" << "ERR:  Invalid class prefix: '9'";
  QTest::newRow("object prefix with a dash") << "mydialog.ui" << "T" << "d-" << "ERR:  Invalid object prefix: 'd-'";
  // Fine alone, a keyword with the form's name.
  QTest::newRow("class name a keyword") << "t.ui" << "in" << "d_" << "ERR:  Invalid text 'int' in node 'class'.";
}

// The prefixes reach the run from the settings file as well as from the
// dialog; one that would put code into the class is the run's error, and
// nothing is written.
void TestDriver::Prefixes_Checked()
{
  QFETCH(QString, form);
  QFETCH(QString, class_prefix);
  QFETCH(QString, object_prefix);
  QFETCH(QString, error);
  QTemporaryDir project;
  TRunSettings settings = Settings(Form(form), project.path());
  settings.Option_Class_Prefix = class_prefix;
  settings.Option_Object_Prefix = object_prefix;
  const QStringList log = Run(settings);
  if (!error.isEmpty()) {
    QVERIFY2(log.contains(error), qPrintable(log.join('\n')));
    QCOMPARE(Files_Without_Bases(project.path()), QStringList());
    return;
  }
  QCOMPARE(log.last(), QString("INF:  All tasks completed"));
  const QString class_name = class_prefix.trimmed().replace(' ', '_') + "MyDialog";
  QVERIFY(Read_File(project.path() + "/src/mydialog.h").contains("class " + class_name.toUtf8() + " : public"));
}

QTEST_GUILESS_MAIN(TestDriver)
#include "test_driver.moc"
