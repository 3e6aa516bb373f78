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
QStringList Complete(const QString &script, const QStringList &words, const QString &folder)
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
  bash.start("bash", {"-c", command});
  bash.waitForFinished();
  QStringList offered = QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  offered.sort();
  return offered;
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
                          ".formwright/", ".old", ".merge", ".new", "Settings.ini"};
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

QTEST_GUILESS_MAIN(TestDesktop)
#include "test_desktop.moc"
