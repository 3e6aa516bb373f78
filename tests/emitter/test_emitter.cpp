// The emitters: golden files for whole generated texts, the output-file
// policy (folders, backups, refusals, write failures), the declaration
// layout, the window flags rule and the text encoding.

#include "emitterfixture.h"
#include "emit/toutputfile.h"
#include "ttestrun.h"
#include "ui/tformtranslator.h"

#include <QTemporaryDir>
#include <QtTest>

#include <QtPrintSupport>
#include <QtWidgets>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

using namespace Emitter_Fixture;

namespace {

const QString cases_folder = QStringLiteral(FW_TEST_DATA "/emitter/cases");

using Test_Files::Files_Under;

QString Writer_File(const QString &writer)
{
  if (writer == "header")
    return "src/mainform.h";
  if (writer == "source")
    return "src/mainform.cpp";
  if (writer == "main")
    return "src/main.cpp";
  return "res/mainform.qrc";
}

QString Creating_Line(const QString &writer, const QString &path)
{
  return (writer == "resource" ? "INF:  Creating resource file: " : "INF:  Creating source file: ") + path;
}

// One small form in a fresh project folder.
struct TRun
{
  QTemporaryDir project;
  TRunSettings settings;
  TFormResult result;
  TStringLogSink log;

  TRun()
  {
    settings.Output_Project_Path = project.path();
    result.form_name = "MainForm";
    result.base_class = "QWidget";
    result.source_classes.insert("QApplication");
  }
  bool Write(const QString &writer, bool keep_existing = false)
  {
    log.lines.clear();
    TEmitter emitter = Test_Run::Emitter(settings, result, log);
    return Run_Writer(emitter, writer, keep_existing);
  }
  QString Path(const QString &relative) const { return project.path() + "/" + relative; }
  QStringList Expand(const QStringList &lines) const
  {
    QStringList out;
    for (QString line : lines)
      out += line.replace("$P", project.path());
    return out;
  }
};

// Runs a writer in a forked child under one resource limit (SIGXFSZ
// ignored, so an oversized write fails with an error instead of a signal).
// The child sends back its log lines and, last, "true" or "false".
QStringList Run_Limited(TRun &run, const QString &writer, int resource, rlim_t limit)
{
  int channel[2];
  if (pipe(channel) != 0)
    return {"pipe failed"};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit bound = {limit, limit};
    setrlimit(resource, &bound);
    const bool written = run.Write(writer);
    const QByteArray report = (run.log.lines + QStringList(written ? "true" : "false")).join('\n').toUtf8();
    ssize_t sent = write(channel[1], report.constData(), size_t(report.size()));
    _exit(sent == report.size() ? 0 : 1);
  }
  close(channel[1]);
  QByteArray report;
  char buffer[4096];
  ssize_t got;
  while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
    report.append(buffer, int(got));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {"child failed"};
  return QString::fromUtf8(report).split('\n');
}

void Add_Members(TFormResult &result, int count)
{
  for (int i = 0; i < count; ++i) {
    result.member_objects.append(TObjectDeclaration{"QLabel", QString("d_label%1").arg(i), 1, QString()});
    result.construction_statements.append(QString("\td_label%1 = new QLabel(this);").arg(i));
  }
  result.member_classes.insert("QLabel");
  result.source_classes.insert("QLabel");
}

} // namespace

class TestEmitter : public QObject
{
  Q_OBJECT

private slots:
  void Golden_Files_data();
  void Golden_Files();
  void Complete_Output_data();
  void Complete_Output();
  void Sub_Directory_data();
  void Sub_Directory();
  void Backups_Over_Three_Runs_data();
  void Backups_Over_Three_Runs();
  void Keep_Existing_Refused_data();
  void Keep_Existing_Refused();
  void Backup_Cannot_Be_Made();
  void Link_At_The_Path();
  void Write_Failure_data();
  void Write_Failure();
  void Header_Data_Not_Readable_data();
  void Header_Data_Not_Readable();
  void Invalid_Texts_data();
  void Invalid_Texts();
  void Align_Declaration_data();
  void Align_Declaration();
  void Window_Flags_data();
  void Window_Flags();
  void Encode_Text_data();
  void Encode_Text();
};

// Each folder of cases/ is one form: case.txt gives the settings, the
// writers to run and (without a form.ui beside it) the translation result;
// expected/ holds the files of the project folder afterwards and log.txt
// the log, with $PROJECT for the project folder. FW_UPDATE_GOLDEN=1
// rewrites expected/ from the actual output.
void TestEmitter::Golden_Files_data()
{
  QTest::addColumn<QString>("folder");
  const QDir cases(cases_folder);
  for (const QString &name : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    QTest::newRow(qPrintable(name)) << cases.filePath(name);
}

void TestEmitter::Golden_Files()
{
  QFETCH(QString, folder);
  TFormResult result;
  TCase loaded = Load_Case(folder, result);
  QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
  TRunSettings &settings = loaded.settings;
  if (QFile::exists(folder + "/form.ui")) {
    result.Reset_Result();
    TFormTranslator translator(result, Resolve_Options(settings));
    QVERIFY2(translator.Translate_Form(folder + "/form.ui"), qPrintable(result.error_message));
  }
  QTemporaryDir project;
  settings.Output_Project_Path = project.path();
  TStringLogSink log;
  TEmitter emitter = Test_Run::Emitter(settings, result, log);
  for (const QString &writer : loaded.writers)
    log.lines += QString("[%1: %2]").arg(writer, Run_Writer(emitter, writer) ? "true" : "false");
  const QString actual_log = log.lines.join('\n').replace(project.path(), "$PROJECT") + "\n";

  const QString expected_folder = folder + "/expected";
  if (qEnvironmentVariableIntValue("FW_UPDATE_GOLDEN") == 1) {
    QDir(expected_folder).removeRecursively();
    for (const QString &file : Files_Under(project.path()))
      QVERIFY(Write_File(expected_folder + "/" + file, Read_File(project.path() + "/" + file)));
    QVERIFY(Write_File(expected_folder + "/log.txt", actual_log.toUtf8()));
    qWarning("rewrote %s", qPrintable(expected_folder));
  }

  QStringList expected_files = Files_Under(expected_folder);
  QVERIFY(expected_files.removeOne("log.txt"));
  QCOMPARE(Files_Under(project.path()), expected_files);
  const auto compare = [](const QString &name, const QByteArray &expected, const QByteArray &actual) {
    if (expected == actual)
      return true;
    const QStringList diff = Line_Diff(QString::fromLatin1(expected).split('\n'),
                                       QString::fromLatin1(actual).split('\n'));
    qWarning("%s differs (-expected +actual):\n%s", qPrintable(name), qPrintable(diff.join('\n')));
    return false;
  };
  bool same = compare("log.txt", Read_File(expected_folder + "/log.txt"), actual_log.toUtf8());
  for (const QString &file : expected_files)
    same &= compare(file, Read_File(expected_folder + "/" + file), Read_File(project.path() + "/" + file));
  QVERIFY(same);
}

// Every case once more in the complete output, written for the strict
// compile checks (tests/strict) to build against Qt 5 and Qt 6. The source
// shape case is left out as in the golden build: its class set lists no
// include for its layout.
void TestEmitter::Complete_Output_data()
{
  Golden_Files_data();
}

void TestEmitter::Complete_Output()
{
  QFETCH(QString, folder);
  const QString name = QFileInfo(folder).fileName();
  if (name == "source_shape")
    QSKIP("its class set lists no include for its layout");
  TFormResult result;
  TCase loaded = Load_Case(folder, result);
  QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
  TRunSettings &settings = loaded.settings;
  settings.Option_Complete_Output = true;
  if (QFile::exists(folder + "/form.ui")) {
    result.Reset_Result();
    TFormTranslator translator(result, Resolve_Options(settings));
    QVERIFY2(translator.Translate_Form(folder + "/form.ui"), qPrintable(result.error_message));
  } else {
    // Hand-written statements stand in the default spelling of a translate
    // call; the translator would write the complete one.
    for (TStatements *list : {&result.setup_statements, &result.construction_statements,
                              &result.connection_statements}) {
      QStringList statements = *list;
      statements.replaceInStrings("\",0)", "\",nullptr)");
      *list = statements;
    }
  }
  const QString project = QStringLiteral(FW_BINARY_DIR "/strict/golden/") + name;
  QDir(project).removeRecursively();
  QVERIFY(QDir().mkpath(project));
  settings.Output_Project_Path = project;
  settings.Output_Source_Path.clear();
  TStringLogSink log;
  TEmitter emitter = Test_Run::Emitter(settings, result, log);
  QVERIFY(emitter.Write_Header());
  QVERIFY(emitter.Write_Source());
  QVERIFY(emitter.Write_Main(false));
}

void TestEmitter::Sub_Directory_data()
{
  QTest::addColumn<QString>("writer");
  QTest::addColumn<QString>("sub_directory");
  QTest::addColumn<QString>("present");  // "dir:NAME" or "file:NAME" made first
  QTest::addColumn<QStringList>("log");
  QTest::addColumn<QString>("file");     // where the output lands, empty: none
  QTest::newRow("empty: straight into the project")
      << "header" << "" << "" << QStringList{"INF:  Creating source file: $P/mainform.h"} << "mainform.h";
  QTest::newRow("made on demand")
      << "source" << "src" << ""
      << QStringList{"INF:  Creating sub directory: src", "INF:  Creating source file: $P/src/mainform.cpp"}
      << "src/mainform.cpp";
  QTest::newRow("already there") << "main" << "src" << "dir:src"
                                 << QStringList{"INF:  Creating source file: $P/src/main.cpp"} << "src/main.cpp";
  QTest::newRow("two levels, first missing")
      << "header" << "gen/src" << ""
      << QStringList{"INF:  Creating sub directory: gen/src", "ERR:  Cannot create sub directory: gen/src (No such file or directory)"} << "";
  QTest::newRow("two levels, first present")
      << "resource" << "gen/res" << "dir:gen"
      << QStringList{"INF:  Creating sub directory: gen/res", "INF:  Creating resource file: $P/gen/res/mainform.qrc"}
      << "gen/res/mainform.qrc";
  QTest::newRow("a plain file in the way")
      << "source" << "src" << "file:src" << QStringList{"ERR:  Cannot create sub directory: src (a file of that name is there)"} << "";
  QTest::newRow("empty resource path: the project folder")
      << "resource" << "" << "" << QStringList{"INF:  Creating resource file: $P/mainform.qrc"} << "mainform.qrc";
  QTest::newRow("blanks only: the project folder")
      << "resource" << "   " << "" << QStringList{"INF:  Creating resource file: $P/mainform.qrc"} << "mainform.qrc";
  QTest::newRow("surrounding blanks trimmed")
      << "header" << " src " << ""
      << QStringList{"INF:  Creating sub directory: src", "INF:  Creating source file: $P/src/mainform.h"}
      << "src/mainform.h";
}

void TestEmitter::Sub_Directory()
{
  QFETCH(QString, writer);
  QFETCH(QString, sub_directory);
  QFETCH(QString, present);
  QFETCH(QStringList, log);
  QFETCH(QString, file);
  TRun run;
  run.settings.Output_Source_Path = sub_directory;
  run.settings.Output_Resource_Path = sub_directory;
  if (present.startsWith("dir:"))
    QVERIFY(QDir().mkdir(run.Path(present.mid(4))));
  else if (present.startsWith("file:"))
    QVERIFY(Write_File(run.Path(present.mid(5)), "mine"));
  QCOMPARE(run.Write(writer), !file.isEmpty());
  QCOMPARE(run.log.lines, run.Expand(log));
  QStringList expected_files;
  if (!file.isEmpty())
    expected_files += file;
  if (present.startsWith("file:"))
    expected_files += present.mid(5);
  expected_files.sort();
  QCOMPARE(Files_Under(run.project.path()), expected_files);
}

void TestEmitter::Backups_Over_Three_Runs_data()
{
  QTest::addColumn<QString>("writer");
  for (const char *writer : {"header", "source", "main", "resource"})
    QTest::newRow(writer) << writer;
}

void TestEmitter::Backups_Over_Three_Runs()
{
  QFETCH(QString, writer);
  TRun run;
  const QString path = run.Path(Writer_File(writer));
  const QString backup = path + ".old";
  QVERIFY(run.Write(writer));
  const QByteArray generated = Read_File(path);
  QVERIFY(!generated.isEmpty());

  QVERIFY(Write_File(path, "first"));
  QVERIFY(run.Write(writer));
  QCOMPARE(run.log.lines, QStringList({"WRN:  Renaming existing file: " + path, Creating_Line(writer, path)}));
  QCOMPARE(Read_File(backup), QByteArray("first"));

  QVERIFY(Write_File(path, "second"));
  QVERIFY(run.Write(writer));
  QCOMPARE(run.log.lines, QStringList({"WRN:  Renaming existing file: " + path,
                                       "WRN:  Removing old backup file: " + backup, Creating_Line(writer, path)}));
  QCOMPARE(Read_File(backup), QByteArray("second"));
  QCOMPARE(Read_File(path), generated);
  QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files).size(), 2);
}

void TestEmitter::Keep_Existing_Refused_data()
{
  QTest::addColumn<QString>("writer");
  QTest::newRow("main") << "main";
  QTest::newRow("resource") << "resource";
}

void TestEmitter::Keep_Existing_Refused()
{
  QFETCH(QString, writer);
  TRun run;
  const QString path = run.Path(Writer_File(writer));
  QVERIFY(Write_File(path, "mine"));
  QVERIFY(Write_File(path + ".old", "older"));
  QVERIFY(!run.Write(writer, true));
  QCOMPARE(run.log.lines, QStringList("ERR:  Not replacing existing file: " + path));
  QCOMPARE(Read_File(path), QByteArray("mine"));
  QCOMPARE(Read_File(path + ".old"), QByteArray("older"));

  QVERIFY(QFile::remove(path));
  QVERIFY(run.Write(writer, true));
  QCOMPARE(run.log.lines, QStringList(Creating_Line(writer, path)));
}

// The existing file cannot be moved aside: it stays as it is and nothing
// is written.
void TestEmitter::Backup_Cannot_Be_Made()
{
  TRun run;
  const QString path = run.Path("src/mainform.h");
  QVERIFY(Write_File(path, "mine"));
  QVERIFY(Write_File(path + ".old/keep", "kept"));
  QVERIFY(!run.Write("header"));
  QCOMPARE(run.log.lines, QStringList({"WRN:  Renaming existing file: " + path,
                                       "WRN:  Removing old backup file: " + path + ".old",
                                       "ERR:  Cannot rename existing file: " + path + " (Is a directory)"}));
  QCOMPARE(Read_File(path), QByteArray("mine"));
}

// A link at the output path, even one to nowhere, is moved aside like a
// file: the new file never goes through it to another place.
void TestEmitter::Link_At_The_Path()
{
  TRun run;
  const QString path = run.Path("src/mainform.h");
  const QString target = run.Path("elsewhere/mainform.h");
  QVERIFY(QDir().mkpath(run.Path("src")));
  QVERIFY(QDir().mkpath(run.Path("elsewhere")));
  QVERIFY(QFile::link(target, path));
  QVERIFY(run.Write("header"));
  QCOMPARE(run.log.lines, QStringList({"WRN:  Renaming existing file: " + path, Creating_Line("header", path)}));
  QVERIFY(QFileInfo(path + ".old").isSymLink());
  QVERIFY(!QFileInfo(path).isSymLink());
  QVERIFY(!QFileInfo::exists(target));
}

void TestEmitter::Write_Failure_data()
{
  QTest::addColumn<QString>("writer");
  QTest::addColumn<int>("resource");
  QTest::addColumn<int>("limit");
  QTest::addColumn<int>("members");
  QTest::addColumn<int>("header_data");  // bytes of a header data file, 0: none
  QTest::addColumn<bool>("written");
  QTest::newRow("header within the limit") << "header" << int(RLIMIT_FSIZE) << (1 << 20) << 20 << 0 << true;
  QTest::newRow("header, small file") << "header" << int(RLIMIT_FSIZE) << 64 << 0 << 0 << false;
  QTest::newRow("source, small file") << "source" << int(RLIMIT_FSIZE) << 64 << 0 << 0 << false;
  QTest::newRow("main, small file") << "main" << int(RLIMIT_FSIZE) << 64 << 0 << 0 << false;
  QTest::newRow("resource, small file") << "resource" << int(RLIMIT_FSIZE) << 64 << 0 << 0 << false;
  QTest::newRow("header, large form") << "header" << int(RLIMIT_FSIZE) << 100000 << 20000 << 0 << false;
  QTest::newRow("source, large form") << "source" << int(RLIMIT_FSIZE) << 100000 << 20000 << 0 << false;
  QTest::newRow("source, header data too large") << "source" << int(RLIMIT_FSIZE) << 4096 << 0 << 65536 << false;
  QTest::newRow("header, no file handle left") << "header" << int(RLIMIT_NOFILE) << 0 << 0 << 0 << false;
  QTest::newRow("resource, no file handle left") << "resource" << int(RLIMIT_NOFILE) << 0 << 0 << 0 << false;
}

// For real: the child process writes under a file size limit (or without a
// free file handle); the writer must report the failure and leave the
// earlier file and its backup as they were, with no partial file anywhere.
void TestEmitter::Write_Failure()
{
  QFETCH(QString, writer);
  QFETCH(int, resource);
  QFETCH(int, limit);
  QFETCH(int, members);
  QFETCH(int, header_data);
  QFETCH(bool, written);
  TRun run;
  Add_Members(run.result, members);
  if (header_data > 0) {
    QVERIFY(Write_File(run.Path("header.txt"), QByteArray(header_data, '/') + "\n"));
    run.settings.Input_Header_Data_File = run.Path("header.txt");
  }
  const QString path = run.Path(Writer_File(writer));
  QVERIFY(Write_File(path, "earlier"));
  QVERIFY(Write_File(path + ".old", "older"));
  const QStringList before = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
  QStringList report = Run_Limited(run, writer, resource, rlim_t(limit));
  QCOMPARE(report.takeLast(), QString(written ? "true" : "false"));
  QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), before);
  if (written) {
    QCOMPARE(Read_File(path + ".old"), QByteArray("earlier"));
    QVERIFY(Read_File(path).endsWith("#endif\n"));
    return;
  }
  // The failure names the file and the system's reason.
  const QString reason = resource == int(RLIMIT_NOFILE) ? "Too many open files" : "File too large";
  const QString failure = (writer == "header"     ? "ERR:  Cannot open output file: " + path
                           : writer == "resource" ? "ERR:  Cannot write resource file: " + path
                                                  : "ERR:  Cannot write source file: " + path) +
                          " (" + reason + ")";
  QCOMPARE(report, QStringList({Creating_Line(writer, path), failure}));
  QCOMPARE(Read_File(path), QByteArray("earlier"));
  QCOMPARE(Read_File(path + ".old"), QByteArray("older"));
}

void TestEmitter::Header_Data_Not_Readable_data()
{
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("problem");  // empty: no header data asked for
  QTest::newRow("empty field") << "" << "";
  QTest::newRow("missing file") << "/nonexistent/header.txt" << "no such file";
  QTest::newRow("a folder") << QString(FW_TEST_DATA "/emitter") << "not a regular file";
  QTest::newRow("a FIFO") << "{FIFO}" << "not a regular file";
}

// A header data file asked for and not there is an error of each writer
// that copies it, and nothing is written; none is no header data.
void TestEmitter::Header_Data_Not_Readable()
{
  QFETCH(QString, field);
  QFETCH(QString, problem);
  TRun run;
  if (field == "{FIFO}") {
    field = run.Path("fifo");
    QCOMPARE(mkfifo(QFile::encodeName(field).constData(), 0600), 0);
  }
  run.settings.Input_Header_Data_File = field;
  QVERIFY(QDir().mkdir(run.Path("src")));
  if (!problem.isEmpty()) {
    const QString line = QString("ERR:  Cannot read header data file: %1 (%2)").arg(field, problem);
    for (const QString writer : {"header", "source", "main"}) {
      QVERIFY(!run.Write(writer));
      QCOMPARE(run.log.lines, QStringList(line));
      QVERIFY(!QFileInfo::exists(run.Path(Writer_File(writer))));
    }
    return;
  }
  for (const QString writer : {"header", "source", "main"}) {
    QVERIFY(run.Write(writer));
    QCOMPARE(run.log.lines, QStringList(Creating_Line(writer, run.Path(Writer_File(writer)))));
  }
  QVERIFY(Read_File(run.Path("src/mainform.h")).startsWith("\n#ifndef MAINFORMHEADERFILE\n"));
  QVERIFY(Read_File(run.Path("src/mainform.cpp")).startsWith("\n#include <QApplication>\n"));
  QVERIFY(Read_File(run.Path("src/main.cpp")).startsWith("\n#include <QApplication>\n"));
}

// Texts that would reach outside the folder or into the generated code are
// refused before anything on disk changes.
void TestEmitter::Invalid_Texts_data()
{
  QTest::addColumn<QString>("writer");
  QTest::addColumn<QString>("form_name");
  QTest::addColumn<QString>("member_class");
  QTest::addColumn<QString>("custom_header");
  QTest::addColumn<QString>("message");
  QTest::newRow("form name with a path") << "header" << "../../evil" << "" << ""
                                         << "ERR:  Invalid text '../../evil' in node 'widget'.";
  QTest::newRow("form name into main.cpp") << "main" << "A;B" << "" << ""
                                           << "ERR:  Invalid text 'A;B' in node 'widget'.";
  QTest::newRow("empty form name") << "resource" << "" << "" << ""
                                   << "ERR:  Invalid text '' in node 'widget'.";
  QTest::newRow("class with code") << "header" << "MainForm" << "QLabel;int" << ""
                                   << "ERR:  Invalid text 'QLabel;int' in node 'widget'.";
  QTest::newRow("header closing the include") << "source" << "MainForm" << "MyLabel" << "a.h\"\nint x;//"
                                              << "ERR:  Invalid text 'a.h\"\nint x;//' in node 'header'.";
}

void TestEmitter::Invalid_Texts()
{
  QFETCH(QString, writer);
  QFETCH(QString, form_name);
  QFETCH(QString, member_class);
  QFETCH(QString, custom_header);
  QFETCH(QString, message);
  TRun run;
  run.result.form_name = form_name;
  if (!member_class.isEmpty()) {
    run.result.member_classes.insert(member_class);
    run.result.source_classes.insert(member_class);
  }
  if (!custom_header.isEmpty())
    run.result.custom_widgets.insert(member_class, TCustomWidget{member_class, "QLabel", custom_header, false});
  QVERIFY(!run.Write(writer));
  QCOMPARE(run.log.lines, QStringList(message));
  QVERIFY(Files_Under(run.project.path()).isEmpty());
}

void TestEmitter::Align_Declaration_data()
{
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("tab");
  QTest::addColumn<int>("tabs");
  QTest::newRow("11 characters") << "QPushButton" << "*name" << 40 << 4 << 7;
  QTest::newRow("12 characters") << "QRadioButton" << "*name" << 40 << 4 << 6;
  QTest::newRow("6 characters") << "QLabel" << "*name" << 40 << 4 << 8;
  QTest::newRow("empty type") << "" << "name" << 40 << 4 << 9;
  QTest::newRow("35 characters") << QString(35, 'T') << "*name" << 40 << 4 << 1;
  QTest::newRow("36 characters") << QString(36, 'T') << "*name" << 40 << 4 << 0;
  QTest::newRow("longer than the column") << QString(50, 'T') << "*name" << 40 << 4 << 0;
  QTest::newRow("past the column, words kept apart") << QString(36, 'T') << "name" << 40 << 4 << 1;
  QTest::newRow("past the column, after a bracket") << "QList<int>" << "name" << 10 << 4 << 0;
  QTest::newRow("tab width 8") << "QLabel" << "*name" << 40 << 8 << 4;
  QTest::newRow("tab width 0 counts as 1") << "QLabel" << "*name" << 10 << 0 << 3;
  QTest::newRow("negative tab width") << "QLabel" << "*name" << 10 << -3 << 3;
  QTest::newRow("column 0") << "QLabel" << "*name" << 0 << 4 << 0;
  QTest::newRow("column 99, width 1") << "int" << "v1" << 99 << 1 << 95;
}

void TestEmitter::Align_Declaration()
{
  QFETCH(QString, type);
  QFETCH(QString, name);
  QFETCH(int, column);
  QFETCH(int, tab);
  QFETCH(int, tabs);
  TRunSettings settings;
  settings.Option_Right_Column = column;
  settings.Option_Tab_Stop = tab;
  TFormResult result;
  TStringLogSink log;
  const TEmitter emitter = Test_Run::Emitter(settings, result, log);
  QCOMPARE(emitter.Align_Declaration(type, name, ";\n"), "\t" + type + QString(tabs, '\t') + name + ";\n");
}

// Every public Qt widget class that can be made from a parent alone: the
// rule must pass the flags exactly when the class takes them.
#define FW_FLAGS_ROW(Class)                                                                        \
  if constexpr (std::is_constructible<Class, QWidget *>::value)                                    \
    QTest::newRow(#Class) << #Class << false << std::is_constructible<Class, QWidget *, Qt::WindowFlags>::value;

void TestEmitter::Window_Flags_data()
{
  QTest::addColumn<QString>("base");
  QTest::addColumn<bool>("custom");
  QTest::addColumn<bool>("passes");
  FW_FLAGS_ROW(QAbstractScrollArea) FW_FLAGS_ROW(QAbstractSlider) FW_FLAGS_ROW(QAbstractSpinBox)
  FW_FLAGS_ROW(QCalendarWidget) FW_FLAGS_ROW(QCheckBox) FW_FLAGS_ROW(QColorDialog) FW_FLAGS_ROW(QColumnView)
  FW_FLAGS_ROW(QComboBox) FW_FLAGS_ROW(QCommandLinkButton) FW_FLAGS_ROW(QDateEdit) FW_FLAGS_ROW(QDateTimeEdit)
  FW_FLAGS_ROW(QDial) FW_FLAGS_ROW(QDialog) FW_FLAGS_ROW(QDialogButtonBox) FW_FLAGS_ROW(QDockWidget)
  FW_FLAGS_ROW(QDoubleSpinBox) FW_FLAGS_ROW(QErrorMessage) FW_FLAGS_ROW(QFileDialog) FW_FLAGS_ROW(QFocusFrame)
  FW_FLAGS_ROW(QFontComboBox) FW_FLAGS_ROW(QFontDialog) FW_FLAGS_ROW(QFrame) FW_FLAGS_ROW(QGraphicsView)
  FW_FLAGS_ROW(QGroupBox) FW_FLAGS_ROW(QInputDialog) FW_FLAGS_ROW(QKeySequenceEdit) FW_FLAGS_ROW(QLCDNumber)
  FW_FLAGS_ROW(QLabel) FW_FLAGS_ROW(QLineEdit) FW_FLAGS_ROW(QListView) FW_FLAGS_ROW(QListWidget)
  FW_FLAGS_ROW(QMainWindow) FW_FLAGS_ROW(QMdiArea) FW_FLAGS_ROW(QMdiSubWindow) FW_FLAGS_ROW(QMenu)
  FW_FLAGS_ROW(QMenuBar) FW_FLAGS_ROW(QMessageBox) FW_FLAGS_ROW(QOpenGLWidget) FW_FLAGS_ROW(QPlainTextEdit)
  FW_FLAGS_ROW(QProgressBar) FW_FLAGS_ROW(QProgressDialog) FW_FLAGS_ROW(QPushButton) FW_FLAGS_ROW(QRadioButton)
  FW_FLAGS_ROW(QScrollArea) FW_FLAGS_ROW(QScrollBar) FW_FLAGS_ROW(QSizeGrip) FW_FLAGS_ROW(QSlider)
  FW_FLAGS_ROW(QSpinBox) FW_FLAGS_ROW(QSplashScreen) FW_FLAGS_ROW(QSplitter) FW_FLAGS_ROW(QStackedWidget)
  FW_FLAGS_ROW(QStatusBar) FW_FLAGS_ROW(QTabBar) FW_FLAGS_ROW(QTabWidget) FW_FLAGS_ROW(QTableView)
  FW_FLAGS_ROW(QTableWidget) FW_FLAGS_ROW(QTextBrowser) FW_FLAGS_ROW(QTextEdit) FW_FLAGS_ROW(QTimeEdit)
  FW_FLAGS_ROW(QToolBar) FW_FLAGS_ROW(QToolBox) FW_FLAGS_ROW(QToolButton) FW_FLAGS_ROW(QTreeView)
  FW_FLAGS_ROW(QTreeWidget) FW_FLAGS_ROW(QUndoView) FW_FLAGS_ROW(QWidget) FW_FLAGS_ROW(QWizard)
  FW_FLAGS_ROW(QWizardPage) FW_FLAGS_ROW(QPageSetupDialog) FW_FLAGS_ROW(QPrintDialog)
  FW_FLAGS_ROW(QPrintPreviewDialog) FW_FLAGS_ROW(QPrintPreviewWidget)
  QTest::newRow("custom widget named like a Qt class") << "QWidget" << true << false;
  QTest::newRow("custom widget") << "MyPanel" << true << false;
  QTest::newRow("neither Qt's nor custom") << "MyPanel" << false << true;
  QTest::newRow("Qt class of another module") << "QQuickWidget" << false << false;
  QTest::newRow("namespaced Qt class") << "QtCharts::QChartView" << false << false;
}

void TestEmitter::Window_Flags()
{
  QFETCH(QString, base);
  QFETCH(bool, custom);
  QFETCH(bool, passes);
  QCOMPARE(TEmitter::Passes_Window_Flags(base, custom), passes);
}

void TestEmitter::Encode_Text_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("ASCII unchanged") << "\tx = \"a\\b\";\n" << QByteArray("\tx = \"a\\b\";\n");
  QTest::newRow("Latin-1") << QString::fromUtf8("caf\xc3\xa9") << QByteArray("caf\\u00e9");
  QTest::newRow("beyond Latin-1") << QString::fromUtf8("\xe4\xb8\xad") << QByteArray("\\u4e2d");
  QTest::newRow("beyond the BMP") << QString::fromUtf8("\xf0\x9f\x98\x80") << QByteArray("\\U0001f600");
  QTest::newRow("lone surrogate") << (QString("a") + QChar(0xd800) + "b") << QByteArray("a?b");
  QTest::newRow("lone low surrogate") << (QString("a") + QChar(0xdc00)) << QByteArray("a?");
  QTest::newRow("high surrogate at the end") << (QString("\"x") + QChar(0xdbff)) << QByteArray("\"x?");
  QTest::newRow("swapped pair") << (QString(QChar(0xdc00)) + QChar(0xd800)) << QByteArray("??");
  QTest::newRow("mixed") << QString::fromUtf8("\t\"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\\u00e9\";")
                         << QByteArray("\t\"\\u00e9\\u4e2d\\U0001f600\\u00e9\";");
}

// The source writer encodes the statements from a statement list's bytes:
// the list must give back the very text, and its bytes the same file bytes.
void TestEmitter::Encode_Text()
{
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  QCOMPARE(TOutputFile::Encode_Text(text), bytes);
  TStatements statements;
  statements.append(text);
  QCOMPARE(statements.at(0), text);
  QByteArray from_list;
  TOutputFile::Append_Encoded_Utf8(from_list, statements.Raw(0).data, statements.Raw(0).size);
  QCOMPARE(from_list, bytes);
}

QTEST_GUILESS_MAIN(TestEmitter)
#include "test_emitter.moc"
