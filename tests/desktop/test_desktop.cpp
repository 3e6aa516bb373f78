// The programs as a desktop meets them: the dialog program's own command
// line (a form to open, --help, --version), and what cmake --install puts
// below a prefix (tests/startup/install.sh checks the files): the desktop
// entry, the man pages, which say what --help says, and the bash
// completion of formwright-cli, which offers what --help lists.

#include "ttestpaths.h"
#include "ttestprocess.h"

#include "formwright_version.h"
#include "run/trunsettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Gui = QString(FW_BINARY_DIR) + "/bin/formwright";

using Test_Process::TResult;

TResult Run(const QString &program, const QStringList &arguments,
            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
  return Test_Process::Run(program, arguments, QString(), environment, 120000);
}

// No display of any kind: a program that needs one fails.
QProcessEnvironment Without_Display()
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(name);
  return environment;
}

// The options formwright-cli --help lists, each with its value name (empty
// for a flag).
QMap<QString, QString> Cli_Options()
{
  const TResult help = Run(Test_Paths::Cli, {"--help"});
  QMap<QString, QString> options;
  const QRegularExpression option(R"(^  (?:(-\w), )?(--[\w-]+)(?: <(\w+)>)?)", QRegularExpression::MultilineOption);
  for (auto match = option.globalMatch(help.output); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    if (!found.captured(1).isEmpty())
      options.insert(found.captured(1), QString());
    options.insert(found.captured(2), found.captured(3));
  }
  return options;
}

// What the completion offers for the words typed so far, the last one
// being completed, in folder.
QStringList Complete(const QString &script, const QStringList &words, const QString &folder,
                     const QString &programs = QString())
{
  QString quoted;
  for (const QString &word : words)
    quoted += " '" + word + "'";
  const QString command = QString("source '%1'; COMP_WORDS=(formwright-cli%2); COMP_CWORD=%3; "
                                  "_formwright_cli; printf '%s\\n' \"${COMPREPLY[@]}\"")
                              .arg(script, quoted)
                              .arg(words.size());
  QProcess bash;
  bash.setWorkingDirectory(folder);
  if (!programs.isEmpty()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", programs + ':' + environment.value("PATH"));
    bash.setProcessEnvironment(environment);
  }
  bash.start("bash", {"-c", command});
  bash.waitForFinished();
  QStringList offered = QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  offered.sort();
  return offered;
}

// A CMake project with two targets, the program in app/ and a library of
// tests in tests/.
void Write_Two_Targets(const QString &folder)
{
  QDir(folder).mkpath("app");
  QDir(folder).mkpath("tests");
  const auto write = [&folder](const QString &name, const QByteArray &text) {
    QFile file(folder + '/' + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
  };
  write("CMakeLists.txt", "cmake_minimum_required(VERSION 3.16)\nproject(two)\n"
                          "add_subdirectory(app)\nadd_subdirectory(tests)\n");
  write("app/CMakeLists.txt", "add_executable(editor main.cpp)\n");
  write("tests/CMakeLists.txt", "add_library(parser_checks STATIC checks.cpp)\n");
}

} // namespace

class TestDesktop : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void Prints_And_Ends_Without_Display_data();
  void Prints_And_Ends_Without_Display();
  void Says_So_Without_Display_data();
  void Says_So_Without_Display();
  void Opens_Form_Given_data();
  void Opens_Form_Given();
  void Desktop_Entry_Validates();
  void Man_Pages_Say_What_Help_Says_data();
  void Man_Pages_Say_What_Help_Says();
  void Man_Pages_Teach_The_Workflow_data();
  void Man_Pages_Teach_The_Workflow();
  void Completes_Options_And_Forms();
  void Lists_Cmake_Targets_data();
  void Lists_Cmake_Targets();
  void Completes_Cmake_Targets();
  void Zsh_Completion_Offers_Every_Option();

private:
  QTemporaryDir prefix;
};

void TestDesktop::initTestCase()
{
  const TResult install = Run(FW_CMAKE, {"--install", FW_BINARY_DIR, "--prefix", prefix.path()});
  QVERIFY2(install.exit_code == 0, qPrintable(install.output));
}

void TestDesktop::Prints_And_Ends_Without_Display_data()
{
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("expected");

  QTest::newRow("--help") << "--help" << "Usage: " + Gui + " [options] [FORM.ui]\n";
  QTest::newRow("-h") << "-h" << "  FORM.ui ";
  QTest::newRow("--version") << "--version" << "formwright " FORMWRIGHT_VERSION "\n";
  QTest::newRow("-v, with a form") << "-v" << "formwright " FORMWRIGHT_VERSION "\n";
}

void TestDesktop::Prints_And_Ends_Without_Display()
{
  QFETCH(QString, option);
  QFETCH(QString, expected);

  const TResult run = Run(Gui, {option, "form.ui"}, Without_Display());
  QCOMPARE(run.exit_code, 0);
  QVERIFY2(run.output.contains(expected), qPrintable(run.output));
}

void TestDesktop::Says_So_Without_Display_data()
{
  QTest::addColumn<QStringList>("arguments");
  QTest::newRow("no form") << QStringList();
  QTest::newRow("a form") << QStringList({"form.ui"});
}

// The dialog cannot open: one line that says why and what to use instead,
// not Qt's plugin message and an abort.
void TestDesktop::Says_So_Without_Display()
{
  QFETCH(QStringList, arguments);
  const TResult run = Run(Gui, arguments, Without_Display());
  QCOMPARE(run.exit_code, 1);
  QCOMPARE(run.output.count('\n'), 1);
  QVERIFY2(run.output.startsWith("formwright: no display"), qPrintable(run.output));
  QVERIFY2(run.output.contains("formwright-cli"), qPrintable(run.output));
}

void TestDesktop::Opens_Form_Given_data()
{
  QTest::addColumn<QString>("stored_project");
  QTest::addColumn<QString>("shown_project");  // "*": the form's folder

  QTest::newRow("empty project path") << "" << "*";
  QTest::newRow("project path kept") << "/elsewhere" << "/elsewhere";
}

// The form opened from a file manager: the program shows it and its folder
// and, closed, keeps both in the settings as a user's choice.
void TestDesktop::Opens_Form_Given()
{
  QFETCH(QString, stored_project);
  QFETCH(QString, shown_project);

  QTemporaryDir home;
  QVERIFY(QDir(home.path()).mkpath(".Formwright"));
  {
    QSettings stored(home.path() + "/.Formwright/Settings.ini", QSettings::IniFormat);
    stored.setValue("Input_UI_File", "/old.ui");
    stored.setValue("Output_Project_Path", stored_project);
  }
  QTemporaryDir forms;
  const QString form = forms.filePath("window.ui");
  QVERIFY(QFile::copy(Test_Paths::Form("mydialog.ui"), form));

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home.path());
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(forms.path());
  program.start(Gui, {"window.ui"});
  QVERIFY(program.waitForStarted());
  QVERIFY(!program.waitForFinished(1000));
  program.terminate();
  QVERIFY(program.waitForFinished());
  QCOMPARE(program.exitCode(), 0);

  QSettings kept(home.path() + "/.Formwright/Settings.ini", QSettings::IniFormat);
  QCOMPARE(kept.value("Input_UI_File").toString(), form);
  QCOMPARE(kept.value("Output_Project_Path").toString(), shown_project == "*" ? forms.path() : shown_project);
}

// The installed entry opens a form from a file manager, and desktops take
// it as it is.
void TestDesktop::Desktop_Entry_Validates()
{
  const QString entry = prefix.filePath("share/applications/formwright.desktop");
  QFile desktop(entry);
  QVERIFY(desktop.open(QIODevice::ReadOnly));
  const QByteArray text = desktop.readAll();
  QVERIFY2(text.contains("\nExec=formwright %f\n"), text.constData());
  QVERIFY2(text.contains("\nMimeType=application/x-designer;\n"), text.constData());
  if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
    QSKIP("desktop-file-validate is not installed");
  const TResult validated = Run("desktop-file-validate", {entry});
  QCOMPARE(validated.exit_code, 0);
  QCOMPARE(validated.output, QString());
}

void TestDesktop::Man_Pages_Say_What_Help_Says_data()
{
  QTest::addColumn<QString>("program");
  QTest::newRow("formwright") << "formwright";
  QTest::newRow("formwright-cli") << "formwright-cli";
}

// Each option line of --help, as man renders the installed page.
void TestDesktop::Man_Pages_Say_What_Help_Says()
{
  QFETCH(QString, program);
  if (!FW_HAS_MAN_PAGES)
    QSKIP("built without help2man");
  QProcessEnvironment environment = Without_Display();
  environment.insert("MANWIDTH", "200");
  const TResult page = Run("man", {"-l", "-P", "cat", prefix.filePath("share/man/man1/" + program + ".1")},
                           environment);
  QCOMPARE(page.exit_code, 0);
  const QString rendered = QString(page.output).remove(QRegularExpression(".\b")).simplified();
  const TResult help = Run(prefix.filePath("bin/" + program), {"--help"}, Without_Display());
  QCOMPARE(help.exit_code, 0);
  QStringList lines = help.output.split('\n');
  QVERIFY(lines.size() > 5);
  // The usage line names the program as it was started, and help2man
  // words it and the headings its own way.
  lines.removeFirst();
  for (const QString &line : lines.filter(QRegularExpression("^(?!\\w+:$)")))
    QVERIFY2(rendered.contains(line.simplified()), qPrintable(line));
}

void TestDesktop::Man_Pages_Teach_The_Workflow_data()
{
  Man_Pages_Say_What_Help_Says_data();
}

// What --help cannot say: each section of the project's own, the files of
// the regeneration cycle and every key of the settings file.
void TestDesktop::Man_Pages_Teach_The_Workflow()
{
  QFETCH(QString, program);
  if (!FW_HAS_MAN_PAGES)
    QSKIP("built without help2man");
  QProcessEnvironment environment = Without_Display();
  environment.insert("MANWIDTH", "200");
  const TResult page = Run("man", {"-l", "-P", "cat", prefix.filePath("share/man/man1/" + program + ".1")},
                           environment);
  QCOMPARE(page.exit_code, 0);
  const QString rendered = QString(page.output).remove(QRegularExpression(".\b"));
  QStringList expected = {"\nDESCRIPTION\n", "\nTHE REGENERATION CYCLE\n", "\nSETTINGS FILE\n",
                          "\nEXIT STATUS\n", "\nEXAMPLES\n", "\nSEE ALSO\n",
                          ".formwright/", ".old", ".merge", ".new", "Settings.ini", "--check"};
  for (const QString &text : expected)
    QVERIFY2(rendered.contains(text), qPrintable(program + " lacks " + text));
  // Each key as the tag of its paragraph.
  for (const TSettingsKey &key : Settings_Keys) {
    const QRegularExpression tag(QString("^ +%1( |$)").arg(QLatin1String(key.name)),
                                 QRegularExpression::MultilineOption);
    QVERIFY2(rendered.contains(tag), qPrintable(program + " lacks the key " + key.name));
  }
}

// Every option --help lists, the value each takes, and forms and folders
// as arguments.
void TestDesktop::Completes_Options_And_Forms()
{
  const QString script = prefix.filePath("share/bash-completion/completions/formwright-cli");
  QTemporaryDir folder;
  QVERIFY(QDir(folder.path()).mkdir("sub"));
  for (const char *name : {"window.ui", "notes.txt"})
    QVERIFY(QFile(folder.filePath(name)).open(QIODevice::WriteOnly));

  const QMap<QString, QString> options = Cli_Options();
  QVERIFY(options.contains("--cmake-target"));
  QStringList all = options.keys();
  all.sort();
  QCOMPARE(Complete(script, {"-"}, folder.path()), all);
  QCOMPARE(Complete(script, {"--cm"}, folder.path()), QStringList({"--cmake", "--cmake-target"}));
  QCOMPARE(Complete(script, {"--cmake", ""}, folder.path()), QStringList({"sub", "window.ui"}));
  for (auto option = options.cbegin(); option != options.cend(); ++option) {
    if (option.value().isEmpty())
      continue;
    QStringList expected;
    if (option.value() == "DIR" || option.value() == "REL")
      expected = QStringList({"sub"});
    else if (option.value() == "FILE")
      expected = QStringList({"notes.txt", "sub", "window.ui"});
    QCOMPARE(Complete(script, {option.key(), ""}, folder.path()), expected);
  }
}

void TestDesktop::Lists_Cmake_Targets_data()
{
  QTest::addColumn<QStringList>("arguments"); // after --project FOLDER
  QTest::addColumn<int>("exit_code");
  QTest::addColumn<QString>("output");

  QTest::newRow("two targets") << QStringList({"--cmake", "--list-targets"}) << 0
                               << "editor\tapp\texecutable\nparser_checks\ttests\tstatic library\n";
  QTest::newRow("without --cmake") << QStringList({"--list-targets"}) << 2
                                   << "formwright-cli: --list-targets needs --cmake.\n";
  QTest::newRow("with a form") << QStringList({"--cmake", "--list-targets", "a.ui"}) << 2
                               << "formwright-cli: --list-targets takes no form file.\n";
  QTest::newRow("no such folder") << QStringList({"--cmake", "--list-targets", "--project", "app/sub"}) << 1
                                     << "ERR:  Output directory does not exist.\n";
}

// The targets as a choice would name them, one a line, and nothing written.
void TestDesktop::Lists_Cmake_Targets()
{
  QFETCH(QStringList, arguments);
  QFETCH(int, exit_code);
  QFETCH(QString, output);

  QTemporaryDir project;
  Write_Two_Targets(project.path());
  const QStringList before = QDir(project.path()).entryList(QDir::AllEntries | QDir::Hidden);
  const TResult run =
      Test_Process::Run(Test_Paths::Cli, QStringList({"--project", project.path()}) + arguments, project.path());
  QCOMPARE(run.exit_code, exit_code);
  QVERIFY2(run.output.startsWith(output), qPrintable(run.output));
  QCOMPARE(QDir(project.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

// After --cmake-target: the targets of the project given, or of the
// working folder.
void TestDesktop::Completes_Cmake_Targets()
{
  const QString script = prefix.filePath("share/bash-completion/completions/formwright-cli");
  const QString programs = prefix.filePath("bin");
  QTemporaryDir project;
  Write_Two_Targets(project.path());
  QTemporaryDir elsewhere;
  const QStringList both = {"editor", "parser_checks"};
  QCOMPARE(Complete(script, {"--cmake", "--project", project.path(), "--cmake-target", ""}, elsewhere.path(), programs),
           both);
  QCOMPARE(Complete(script, {"--cmake-target", "p"}, project.path(), programs), QStringList({"parser_checks"}));
  QCOMPARE(Complete(script, {"--cmake-target", ""}, elsewhere.path(), programs), QStringList());
}

// The zsh completion's _arguments names every option --help lists, each
// with what its value is, and its target function asks --list-targets.
void TestDesktop::Zsh_Completion_Offers_Every_Option()
{
  const QString script = prefix.filePath("share/zsh/site-functions/_formwright-cli");
  if (QStandardPaths::findExecutable("zsh").isEmpty())
    QSKIP("zsh is not installed");
  QTemporaryDir project;
  Write_Two_Targets(project.path());
  // _arguments and _describe stand in for zsh's own, printing what they
  // are given.
  const QString command =
      QString("_arguments() { printf '%s\\n' \"$@\"; }; _describe() { print -l -- ${(P)4}; }; "
              "source '%1'; typeset -A opt_args; opt_args[--project]='%2'; words=(%3); "
              "print TARGETS; _formwright_cli_targets")
          .arg(script, project.path(), prefix.filePath("bin/formwright-cli"));
  const TResult zsh = Run("zsh", {"-f", "-c", command});
  QCOMPARE(zsh.exit_code, 0);
  const QStringList lines = zsh.output.split('\n');
  const int targets = lines.indexOf("TARGETS");
  QVERIFY2(targets > 0, qPrintable(zsh.output));
  QCOMPARE(lines.mid(targets + 1).join(' ').simplified(), QString("editor parser_checks"));
  const QMap<QString, QString> options = Cli_Options();
  for (auto option = options.cbegin(); option != options.cend(); ++option) {
    QString action;
    if (option.value() == "DIR" || option.value() == "REL")
      action = ":folder:_files -/";
    else if (option.value() == "FILE")
      action = ":file:_files";
    else if (option.key() == "--cmake-target")
      action = ":target:_formwright_cli_targets";
    else if (!option.value().isEmpty())
      action = ":" + option.value() + ": ";
    const QRegularExpression spec("^(\\(.*\\))?" + QRegularExpression::escape(option.key()) + "\\[[^\\n]*\\]" +
                                  QRegularExpression::escape(action) + "$",
                                  QRegularExpression::MultilineOption);
    QVERIFY2(zsh.output.contains(spec), qPrintable(option.key() + " in\n" + zsh.output));
  }
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "test_desktop.moc"
