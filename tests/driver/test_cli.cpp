// formwright-cli as a build script runs it: a separate process without a
// display, its standard output, standard error, exit status and files.

#include "driver/tprocessdriver.h"
#include "run/trunpaths.h"
#include "ttestfiles.h"
#include "ttestpaths.h"

#include "formwright_version.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Test_Paths::Cli;
using Test_Paths::Form;
using Test_Files::Read_File;

struct TCliRun
{
  int exit_code = -1;
  QStringList out;
  QString err;
  QStringList err_lines;
};

QStringList Lines(const QByteArray &bytes)
{
  QStringList lines = QString::fromLocal8Bit(bytes).split('\n');
  if (lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

bool Is_Warning_Or_Error(const QString &line)
{
  return line.startsWith("WRN:  ") || line.startsWith("ERR:  ");
}

// Neither a display nor a platform plug-in is named; the home folder is
// the given one, so that the user's settings file stays out of reach.
// Merged, both streams go to one pipe, as with 2>&1, and land in out.
TCliRun Run_Cli(const QStringList &arguments, const QString &home, bool merged = false)
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(name);
  environment.insert("HOME", home);
  QProcess process;
  process.setProcessEnvironment(environment);
  if (merged)
    process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(Cli, arguments);
  TCliRun run;
  if (!process.waitForFinished(60000))
    return run;
  run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = Lines(process.readAllStandardOutput());
  const QByteArray err = process.readAllStandardError();
  run.err = QString::fromLocal8Bit(err);
  run.err_lines = Lines(err);
  return run;
}

// {P}: the project folder, {F}: the fixture form mydialog.ui, {H}: home.
QStringList Expand(QStringList texts, const QString &project, const QString &home)
{
  for (QString &text : texts)
    text.replace("{P}", project).replace("{F}", Form("mydialog.ui")).replace("{H}", home);
  return texts;
}

const QStringList Class_File_Lines = {"INF:  Processing file: {F}", "INF:  Creating sub directory: src",
                                      "INF:  Creating source file: {P}/src/mydialog.h",
                                      "INF:  Creating source file: {P}/src/mydialog.cpp"};

} // namespace

class TestCli : public QObject
{
  Q_OBJECT

private slots:
  void Usage_Errors_data();
  void Usage_Errors();
  void Runs_data();
  void Runs();
  void Options_Reach_The_Files_data();
  void Options_Reach_The_Files();
  void Settings_File_Gives_Defaults();
  void Stored_Columns_Are_Clamped();
  void Help_And_Version_data();
  void Help_And_Version();
  void Options_Are_The_Key_Tables();
  void Settings_File_Keys_Without_Field_data();
  void Settings_File_Keys_Without_Field();
  void Several_Forms();
  void Streams_data();
  void Streams();
  void Parallel_Runs_On_One_Cmake_Project();
};

void TestCli::Usage_Errors_data()
{
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("message");

  QTest::newRow("nothing") << QStringList() << "No form file given.";
  QTest::newRow("no project") << QStringList{"{F}"} << "--project is required.";
  QTest::newRow("empty project") << QStringList{"--project", "", "{F}"} << "--project is required.";
  // Side products need a project step to be made in.
  QTest::newRow("main without project") << QStringList{"--project", "{P}", "--main", "{F}"}
                                        << "--main and --resource need --update-project or --cmake.";
  QTest::newRow("resource without project") << QStringList{"--project", "{P}", "--resource", "{F}", "{F}"}
                                            << "--main and --resource need --update-project or --cmake.";
  QTest::newRow("both project kinds") << QStringList{"--project", "{P}", "--cmake", "--update-project", "{F}"}
                                      << "--cmake and --update-project exclude each other.";
  QTest::newRow("target without cmake") << QStringList{"--project", "{P}", "--cmake-target", "app", "{F}"}
                                        << "--cmake-target needs --cmake.";
  // The .pro file among several is chosen by the qmake project step alone.
  QTest::newRow("project file without update")
      << QStringList{"--project", "{P}", "--project-file", "./app.pro", "{F}"} << "--project-file needs --update-project.";
  QTest::newRow("project file with cmake")
      << QStringList{"--project", "{P}", "--cmake", "--project-file", "app.pro", "{F}"}
      << "--project-file needs --update-project.";
  QTest::newRow("unknown option") << QStringList{"--project", "{P}", "--colour", "{F}"} << "Unknown option 'colour'.";
  QTest::newRow("value missing") << QStringList{"{F}", "--project"} << "Missing value after '--project'.";
  QTest::newRow("tab stop not a number")
      << QStringList{"--project", "{P}", "--tab-stop", "four", "{F}"}
      << "--tab-stop takes a number from 0 to 99, not 'four'.";
  QTest::newRow("right column out of range")
      << QStringList{"--project", "{P}", "--right-column", "100", "{F}"}
      << "--right-column takes a number from 0 to 99, not '100'.";
  QTest::newRow("negative tab stop")
      << QStringList{"--project", "{P}", "--tab-stop", "-1", "{F}"}
      << "--tab-stop takes a number from 0 to 99, not '-1'.";
  // A prefix is pasted in front of names: code in it would be compiled.
  const QString prefix_rule = "takes letters, digits and '_', not first a digit, at most 255, not '%1'.";
  QTest::newRow("class prefix with code")
      << QStringList{"--project", "{P}", "--class-prefix", "X;int main(){}//", "{F}"}
      << "--class-prefix " + prefix_rule.arg("X;int main(){}//");
  QTest::newRow("class prefix starting with a digit")
      << QStringList{"--project", "{P}", "--class-prefix", "1T", "{F}"} << "--class-prefix " + prefix_rule.arg("1T");
  QTest::newRow("class prefix too long")
      << QStringList{"--project", "{P}", "--class-prefix", QString(256, 'T'), "{F}"}
      << "--class-prefix " + prefix_rule.arg(QString(256, 'T'));
  // A header data file asked for and not there would be silently left
  // out; a device that never ends is not read at all.
  QTest::newRow("header data missing")
      << QStringList{"--header-data", "{P}/banner.txt", "--project", "{P}", "{F}"}
      << "--header-data names no readable file: '{P}/banner.txt' (no such file).";
  QTest::newRow("header data a folder")
      << QStringList{"--header-data", "{P}", "--project", "{P}", "{F}"}
      << "--header-data names no readable file: '{P}' (not a regular file).";
  QTest::newRow("header data without end")
      << QStringList{"--header-data", "/dev/zero", "--project", "{P}", "{F}"}
      << "--header-data names no readable file: '/dev/zero' (not a regular file).";
  QTest::newRow("object prefix with a dash")
      << QStringList{"--project", "{P}", "--object-prefix", "d-", "{F}"} << "--object-prefix " + prefix_rule.arg("d-");
}

void TestCli::Usage_Errors()
{
  QFETCH(QStringList, arguments);
  QFETCH(QString, message);

  QTemporaryDir project;
  message.replace("{P}", project.path());
  const TCliRun run = Run_Cli(Expand(arguments, project.path(), project.path()), project.path());
  QCOMPARE(run.exit_code, 2);
  QCOMPARE(run.out, QStringList());
  QVERIFY2(run.err.startsWith("formwright-cli: " + message + '\n'), qPrintable(run.err));
  QCOMPARE(QDir(project.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestCli::Runs_data()
{
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("exit_code");
  QTest::addColumn<QStringList>("expected_out");
  QTest::addColumn<QStringList>("expected_files");

  const QStringList class_files = {"src/mydialog.cpp", "src/mydialog.h"};
  QTest::newRow("class only") << QStringList{"--project", "{P}", "{F}"} << 0
                              << Class_File_Lines + QStringList{"INF:  All tasks completed"} << class_files;
  // The icon is made without any display.
  QTest::newRow("new project with everything")
      << QStringList{"--update-project", "--main", "--resource", "--project", "{P}", "{F}"} << 0
      << Class_File_Lines + QStringList{"INF:  Creating new project file: mydialog.pro",
                                        "INF:  Adding resource file: mydialog.pro",
                                        "INF:  Writing new project file: mydialog.pro",
                                        "INF:  Creating source file: {P}/src/main.cpp",
                                        "INF:  Creating sub directory: res",
                                        "INF:  Creating resource file: {P}/res/mydialog.qrc",
                                        "INF:  Adding default icon: {P}/res/mydialog.png",
                                        "INF:  All tasks completed"}
      << QStringList{"mydialog.pro", "res/mydialog.png", "res/mydialog.qrc", "src/main.cpp"} + class_files;
  QTest::newRow("form refused")
      << QStringList{"--project", "{P}", Form("old.ui")} << 1
      << QStringList{"INF:  Processing file: " + Form("old.ui"), "ERR:  UI file version not tested."}
      << QStringList();
  QTest::newRow("tab stop width 0")
      << QStringList{"--tab-stop", "0", "--project", "{P}", "{F}"} << 1
      << QStringList{"ERR:  Tab stop width must be 1 or more."} << QStringList();
  QTest::newRow("missing project folder")
      << QStringList{"--project", "{P}/missing", "{F}"} << 1
      << QStringList{"ERR:  Output directory does not exist."} << QStringList();
  // A writer's error makes the status 1 even though the run completes.
  QTest::newRow("writer error")
      << QStringList{"--source-path", "a/b", "--project", "{P}", "{F}"} << 1
      << QStringList{"INF:  Processing file: {F}", "INF:  Creating sub directory: a/b",
                     "ERR:  Cannot create sub directory: a/b (No such file or directory)", "INF:  All tasks completed"}
      << QStringList();
}

void TestCli::Runs()
{
  QFETCH(QStringList, arguments);
  QFETCH(int, exit_code);
  QFETCH(QStringList, expected_out);
  QFETCH(QStringList, expected_files);

  QTemporaryDir project;
  const TCliRun run = Run_Cli(Expand(arguments, project.path(), project.path()), project.path());
  QStringList expected_err;
  for (const QString &line : Expand(expected_out, project.path(), project.path()))
    if (Is_Warning_Or_Error(line))
      expected_err.append(line);
  // A run with errors ends by counting them.
  const int errors = expected_err.filter(QRegularExpression("^ERR:  ")).size();
  if (errors > 0)
    expected_err.append(QString("%1 error%2").arg(errors).arg(errors == 1 ? "" : "s"));
  QStringList expected_info = Expand(expected_out, project.path(), project.path());
  expected_info.erase(std::remove_if(expected_info.begin(), expected_info.end(), Is_Warning_Or_Error),
                      expected_info.end());
  QCOMPARE(run.out, expected_info);
  QCOMPARE(run.err_lines, expected_err);
  QCOMPARE(run.exit_code, exit_code);

  QStringList files;
  QDirIterator it(project.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    files.append(QDir(project.path()).relativeFilePath(it.next()));
  files.sort();
  QCOMPARE(files, expected_files);
  if (files.contains("res/mydialog.png")) {
    QImage icon;
    QVERIFY(icon.load(project.path() + "/res/mydialog.png", "PNG"));
    QCOMPARE(icon.size(), QSize(64, 64));
  }
}

void TestCli::Options_Reach_The_Files_data()
{
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QStringList>("expected_texts");

  QTest::newRow("defaults") << QStringList() << "src/mydialog.cpp"
                            << QStringList{"TMyDialog::TMyDialog(", "QApplication::translate(\"TMyDialog\",\"Hello\",0)"};
  QTest::newRow("no translate") << QStringList{"--no-translate"} << "src/mydialog.cpp"
                                << QStringList{"QStringLiteral(\"Hello\")"};
  QTest::newRow("class prefix") << QStringList{"--class-prefix", "Ui"} << "src/mydialog.h"
                                << QStringList{"class UiMyDialog : public QDialog"};
  // d_label no longer has the member prefix, so it becomes a local.
  QTest::newRow("object prefix") << QStringList{"--object-prefix", "m_"} << "src/mydialog.cpp"
                                 << QStringList{"{\n\tQLabel\t\t\t\t\t\t\t\t*d_label;"};
  QTest::newRow("columns") << QStringList{"--right-column", "30", "--tab-stop", "8"} << "src/mydialog.h"
                           << QStringList{"\tQLabel\t\t*d_label;"};
  QTest::newRow("source path") << QStringList{"--source-path", "gen"} << "gen/mydialog.h"
                               << QStringList{"#define MYDIALOGHEADERFILE"};
  QTest::newRow("resource path")
      << QStringList{"--resource-path", "images", "--update-project", "--resource"} << "mydialog.pro"
      << QStringList{"RESOURCES +=\t\timages/mydialog.qrc"};
  QTest::newRow("header data") << QStringList{"--header-data", "{P}/../banner.txt"} << "src/mydialog.h"
                               << QStringList{"// banner\n\n#ifndef MYDIALOGHEADERFILE"};
}

void TestCli::Options_Reach_The_Files()
{
  QFETCH(QStringList, arguments);
  QFETCH(QString, file);
  QFETCH(QStringList, expected_texts);

  QTemporaryDir folder;
  const QString project = folder.path() + "/project";
  QVERIFY(QDir().mkpath(project));
  QFile banner(folder.path() + "/banner.txt");
  QVERIFY(banner.open(QIODevice::WriteOnly));
  banner.write("// banner\n");
  banner.close();

  const TCliRun run =
      Run_Cli(Expand(arguments, project, folder.path()) + QStringList{"--project", project, Form("mydialog.ui")},
              folder.path());
  QCOMPARE(run.exit_code, 0);
  const QString text = QString::fromLatin1(Read_File(project + '/' + file));
  for (const QString &expected : expected_texts)
    QVERIFY2(text.contains(expected), qPrintable(expected + " not in:\n" + text));
}

void TestCli::Settings_File_Gives_Defaults()
{
  QTemporaryDir home;
  const QString project = home.path() + "/project";
  QVERIFY(QDir().mkpath(project));
  QVERIFY(QDir().mkpath(home.path() + "/.Formwright"));
  const QString settings_path = home.path() + "/.Formwright/Settings.ini";
  {
    QSettings settings(settings_path, QSettings::IniFormat);
    settings.setValue("Input_UI_File", Form("mydialog.ui"));
    settings.setValue("Output_Project_Path", project);
    settings.setValue("Output_Source_Path", "gen");
    settings.setValue("Option_Class_Prefix", "S");
    settings.setValue("Option_Enable_Translate_Check", false);
    settings.setValue("Option_Update_Project_Check", true);
  }
  const QByteArray stored = Read_File(settings_path);

  TCliRun run = Run_Cli({"--settings"}, home.path());
  QCOMPARE(run.exit_code, 0);
  QCOMPARE(run.out.first(), "INF:  Processing file: " + Form("mydialog.ui"));
  QVERIFY(run.out.contains("INF:  Creating new project file: mydialog.pro"));
  QVERIFY(Read_File(project + "/gen/mydialog.h").contains("class SMyDialog : public QDialog"));
  QVERIFY(Read_File(project + "/gen/mydialog.cpp").contains("QStringLiteral(\"Hello\")"));

  // Options given on the command line win over the stored fields.
  QTemporaryDir other;
  run = Run_Cli({"--settings", "--class-prefix", "Q", "--project", other.path(), "--source-path", "src"},
                home.path());
  QCOMPARE(run.exit_code, 0);
  QVERIFY(Read_File(other.path() + "/src/mydialog.h").contains("class QMyDialog : public QDialog"));
  QVERIFY(Read_File(other.path() + "/src/mydialog.cpp").contains("QStringLiteral(\"Hello\")"));
  // The batch front end only reads the settings file.
  QCOMPARE(Read_File(settings_path), stored);

  // A stored prefix is checked like one given: an error of the run, and no
  // file written.
  {
    QSettings settings(settings_path, QSettings::IniFormat);
    settings.setValue("Option_Class_Prefix", "X;int main(){}//");
  }
  QTemporaryDir third;
  run = Run_Cli({"--settings", "--project", third.path()}, home.path());
  QCOMPARE(run.exit_code, 1);
  QCOMPARE(run.err, QString("ERR:  Invalid class prefix: 'X;int main(){}//'\n1 error\n"));
  QCOMPARE(QDir(third.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestCli::Stored_Columns_Are_Clamped()
{
  QTemporaryDir home;
  QVERIFY(QDir().mkpath(home.path() + "/.Formwright"));
  {
    QSettings settings(home.path() + "/.Formwright/Settings.ini", QSettings::IniFormat);
    settings.setValue("Option_Right_Column", 1000000000);
    settings.setValue("Option_Tab_Stop", 4);
  }
  const TCliRun run = Run_Cli({"--settings", "--project", home.path(), Form("mydialog.ui")}, home.path());
  QCOMPARE(run.exit_code, 0);
  // As the dialog's spin box would show it: 99, reached after 23 tabs.
  QVERIFY(Read_File(home.path() + "/src/mydialog.h").contains("\tQLabel" + QByteArray(23, '\t') + "*d_label;"));
}

void TestCli::Help_And_Version_data()
{
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("expected_text");

  QTest::newRow("help") << "--help" << "--project <DIR>";
  QTest::newRow("short help") << "-h" << "--no-translate";
  QTest::newRow("version") << "--version" << "formwright-cli " FORMWRIGHT_VERSION "\n";
}

void TestCli::Help_And_Version()
{
  QFETCH(QString, option);
  QFETCH(QString, expected_text);

  QTemporaryDir home;
  const TCliRun run = Run_Cli({option}, home.path());
  QCOMPARE(run.exit_code, 0);
  QVERIFY(run.out.join('\n').contains(expected_text.trimmed()));
  QCOMPARE(run.err, QString());
}

// One run per form, in the order given, each with its own project step;
// main.cpp and the resource file come with the first, and the project file
// it makes is extended by the later ones without a backup. A form that fails
// does not stop the ones after it, and makes the status 1.
void TestCli::Several_Forms()
{
  QTemporaryDir project;
  const TCliRun run = Run_Cli({"--update-project", "--main", "--resource", "--project", project.path(),
                               Form("mydialog.ui"), Form("old.ui"), Form("warned.ui")},
                              project.path(), true);
  QCOMPARE(run.exit_code, 1);
  const QStringList expected = Expand(
      Class_File_Lines + QStringList{"INF:  Creating new project file: mydialog.pro",
                                     "INF:  Adding resource file: mydialog.pro",
                                     "INF:  Writing new project file: mydialog.pro",
                                     "INF:  Creating source file: {P}/src/main.cpp",
                                     "INF:  Creating sub directory: res",
                                     "INF:  Creating resource file: {P}/res/mydialog.qrc",
                                     "INF:  Adding default icon: {P}/res/mydialog.png",
                                     "INF:  All tasks completed",
                                     "INF:  Processing file: " + Form("old.ui"),
                                     "ERR:  UI file version not tested.",
                                     "INF:  Processing file: " + Form("warned.ui"),
                                     "WRN:  Property name is empty.",
                                     "WRN:  Property name is empty.",
                                     "INF:  Creating source file: {P}/src/warned.h",
                                     "INF:  Creating source file: {P}/src/warned.cpp",
                                     "INF:  Existing project files ...",
                                     "\tmydialog.pro",
                                     "INF:  Loading existing project file: mydialog.pro",
                                     "INF:  Updating project file: mydialog.pro",
                                     "INF:  All tasks completed", "1 error"},
      project.path(), project.path());
  QCOMPARE(run.out, expected);
  // The project file this command made a moment before has nothing of the
  // user's to back up.
  QVERIFY(!QFileInfo::exists(project.path() + "/mydialog.pro.old"));
  const QString pro = QString::fromLatin1(Read_File(project.path() + "/mydialog.pro"));
  QVERIFY2(pro.contains("SOURCES +=\t\t\tsrc/main.cpp \\\n\t\t\t\t\tsrc/mydialog.cpp \\\n\t\t\t\t\tsrc/warned.cpp\n"),
           qPrintable(pro));
  QVERIFY2(pro.contains("HEADERS +=\t\t\tsrc/mydialog.h \\\n\t\t\t\t\tsrc/warned.h\n"), qPrintable(pro));
}

// Information on standard output, warnings and errors on standard error,
// each line at once: both sent to one place keep the run's order.
void TestCli::Streams_data()
{
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<bool>("merged");
  QTest::addColumn<QStringList>("expected_out");
  QTest::addColumn<QStringList>("expected_err");

  const QStringList warned = {"INF:  Processing file: {F}", "WRN:  Property name is empty.",
                              "WRN:  Property name is empty.", "INF:  Creating sub directory: src",
                              "INF:  Creating source file: {P}/src/warned.h",
                              "INF:  Creating source file: {P}/src/warned.cpp", "INF:  All tasks completed"};
  const QStringList warnings = {"WRN:  Property name is empty.", "WRN:  Property name is empty."};
  QTest::newRow("split") << QStringList() << false
                         << QStringList{warned.at(0), warned.at(3), warned.at(4), warned.at(5), warned.at(6)}
                         << warnings;
  QTest::newRow("in order") << QStringList() << true << warned << QStringList();
  QTest::newRow("quiet") << QStringList{"--quiet"} << false << QStringList() << warnings;
  // A CMake user asking for a .pro file hears of --cmake.
  QTest::newRow("qmake project beside CMakeLists.txt")
      << QStringList{"--quiet", "--update-project"} << false << QStringList()
      << QStringList{"WRN:  No .pro file beside CMakeLists.txt: a new one is made; --cmake adds the files to "
                     "CMakeLists.txt instead"}
             + warnings;
}

void TestCli::Streams()
{
  QFETCH(QStringList, options);
  QFETCH(bool, merged);
  QFETCH(QStringList, expected_out);
  QFETCH(QStringList, expected_err);

  QTemporaryDir project;
  if (options.contains("--update-project")) {
    QFile cmake(project.filePath("CMakeLists.txt"));
    QVERIFY(cmake.open(QIODevice::WriteOnly));
  }
  const TCliRun run =
      Run_Cli(options + QStringList{"--project", project.path(), Form("warned.ui")}, project.path(), merged);
  QCOMPARE(run.exit_code, 0);
  for (QString &line : expected_out)
    line.replace("{P}", project.path()).replace("{F}", Form("warned.ui"));
  QCOMPARE(run.out, expected_out);
  QCOMPARE(run.err_lines, expected_err);
}

// Runs at the same time on one project take turns on its project file, so
// that every one's files end up listed.
void TestCli::Parallel_Runs_On_One_Cmake_Project()
{
  QTemporaryDir project;
  {
    QFile cmake(project.filePath("CMakeLists.txt"));
    QVERIFY(cmake.open(QIODevice::WriteOnly));
    cmake.write("set(CMAKE_AUTOMOC ON)\nadd_executable(app main.cpp)\n");
  }
  constexpr int Runs = 8;
  std::vector<std::unique_ptr<QProcess>> processes;
  for (int i = 0; i < Runs; ++i) {
    processes.push_back(std::make_unique<QProcess>());
    processes.back()->start(Cli, {"--cmake", "--quiet", "--source-path", QString("s%1").arg(i), "--project",
                                  project.path(), Form("mydialog.ui")});
  }
  for (auto &process : processes) {
    QVERIFY(process->waitForFinished(60000));
    QCOMPARE(process->exitCode(), 0);
  }
  const QString text = QString::fromUtf8(Read_File(project.filePath("CMakeLists.txt")));
  for (int i = 0; i < Runs; ++i) {
    QVERIFY2(text.contains(QString("  s%1/mydialog.cpp\n").arg(i)), qPrintable(text));
    QVERIFY2(text.contains(QString("  s%1/mydialog.h\n").arg(i)), qPrintable(text));
  }
  QCOMPARE(text.count("target_sources("), 1);
  QVERIFY(!QFile::exists(project.filePath(TRunPaths::Lock_Name)));
}

// Every settings key with an option has it, with its value name, and no
// option comes from anywhere else but the parser's and the front end's own;
// a flag changes its key, so that giving it does something.
void TestCli::Options_Are_The_Key_Tables()
{
  QTemporaryDir home;
  const TCliRun run = Run_Cli({"--help"}, home.path());
  QCOMPARE(run.exit_code, 0);
  QSet<QString> shown;
  const QRegularExpression option_line("^  (?:-\\w, )?--([\\w-]+)(?: <(\\w+)>)?");
  QMap<QString, QString> value_names;
  for (const QString &line : run.out) {
    const QRegularExpressionMatch match = option_line.match(line);
    if (match.hasMatch()) {
      shown.insert(match.captured(1));
      value_names.insert(match.captured(1), match.captured(2));
    }
  }
  QSet<QString> expected = {"help", "help-all", "version", "settings", "quiet", "merge", "list-targets"};
  for (const TSettingsKey &key : Settings_Keys) {
    if (!key.Has_Option())
      continue;
    expected.insert(key.option.name);
    QCOMPARE(value_names.value(key.option.name), QString(key.option.value_name));
    if (key.option.Is_Flag()) {
      TRunSettings flagged;
      key.Set_Value(flagged, QString(key.option.flag_value));
      QVERIFY2(key.Value(flagged) != key.Default_Value(), key.name);
    }
  }
  QCOMPARE(shown, expected);
}

void TestCli::Settings_File_Keys_Without_Field_data()
{
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("expected_line");
  QTest::addColumn<QByteArray>("header_text");

  const QString tool = "INF:  Adding to target tool: src/mydialog.h";
  const QString pro = "INF:  Creating new project file: mydialog.pro";
  QTest::newRow("stored kind and target") << QByteArray("Project_Kind=cmake\nCmake_Target=tool\n")
                                          << QStringList() << tool << QByteArray();
  QTest::newRow("kind as typed by hand") << QByteArray("Project_Kind=\" CMake \"\nCmake_Target=tool\n")
                                         << QStringList() << tool << QByteArray();
  QTest::newRow("target given, kind stored") << QByteArray("Project_Kind=cmake\n")
                                             << QStringList{"--cmake-target", "tool"} << tool << QByteArray();
  QTest::newRow("--update-project over stored kind") << QByteArray("Project_Kind=cmake\nCmake_Target=tool\n")
                                                     << QStringList{"--update-project"} << pro << QByteArray();
  QTest::newRow("unknown kind") << QByteArray("Project_Kind=make\n") << QStringList() << pro << QByteArray();
  QTest::newRow("stored complete") << QByteArray("Complete=true\n") << QStringList() << pro
                                   << QByteArray("~TMyDialog(void) override;");
}

// Project_Kind, Cmake_Target and Complete, the dialog's later fields, are
// not always in the file; --settings takes them from it as any other key.
void TestCli::Settings_File_Keys_Without_Field()
{
  QFETCH(QByteArray, stored);
  QFETCH(QStringList, arguments);
  QFETCH(QString, expected_line);
  QFETCH(QByteArray, header_text);

  QTemporaryDir home;
  const QString project = home.path() + "/project";
  QVERIFY(QDir().mkpath(project));
  QVERIFY(QDir().mkpath(home.path() + "/.Formwright"));
  QFile cmake(project + "/CMakeLists.txt");
  QVERIFY(cmake.open(QIODevice::WriteOnly));
  cmake.write("set(CMAKE_AUTOMOC ON)\nadd_executable(app main.cpp)\nadd_executable(tool tool.cpp)\n");
  cmake.close();
  QFile settings(home.path() + "/.Formwright/Settings.ini");
  QVERIFY(settings.open(QIODevice::WriteOnly));
  settings.write("[General]\nInput_UI_File=" + Form("mydialog.ui").toUtf8() + "\nOutput_Project_Path=" +
                 project.toUtf8() + "\nOption_Update_Project_Check=true\n" + stored);
  settings.close();

  const TCliRun run = Run_Cli(QStringList{"--settings"} + arguments, home.path());
  QCOMPARE(run.exit_code, 0);
  QVERIFY2(run.out.contains(expected_line), qPrintable(run.out.join('\n')));
  QVERIFY(Read_File(project + "/src/mydialog.h").contains(header_text));
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
