// The run among what others left in the project folder: sub-directories
// linked elsewhere, locks no live run holds, FIFOs and devices where the run
// reads, spare names of killed runs, and a project file whose last line
// ends in a lone carriage return. Each case ends in a complete run or in one
// error line, never in files written elsewhere, a wait or a hang.

#include "driver/tprocessdriver.h"
#include "run/trunpaths.h"
#include "ttestchild.h"
#include "ttestfiles.h"
#include "ttestpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

using Test_Files::Read_File;
using Test_Files::With_Folders::Write_File;

// A run that has not ended by then hangs.
constexpr int Deadline_Ms = 15000;
// The user a root run of the tests takes for "another user".
constexpr uid_t Nobody = 65534;

struct TRun
{
  int exit_code = -1;  // -1: killed at the deadline
  QString output;
};

// formwright-cli with both streams in one pipe; as_user (when not the
// current one) is taken before the program starts.
TRun Run_Cli(const QStringList &arguments, const QString &home, uid_t as_user = ::getuid())
{
  Test_Child::TChild child(arguments, home, Test_Child::No_Limit, as_user);
  child.Finish(Deadline_Ms);
  TRun run;
  run.exit_code = child.Exit_Code() >= 0 ? child.Exit_Code() : -1;
  run.output = QString::fromUtf8(child.output);
  return run;
}

// A process id that names no process: a child that has ended.
qint64 Dead_Pid()
{
  const pid_t pid = fork();
  if (pid == 0)
    _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

void Set_Age(const QString &path, int seconds)
{
  const timespec then{time(nullptr) - seconds, 0};
  const timespec times[2] = {then, then};
  QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

QStringList Entries(const QString &folder)
{
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// One project folder with the form beside it, open to every user.
class TProject
{
public:
  TProject()
  {
    QVERIFY(QFile::copy(Test_Paths::Form("mydialog.ui"), Form()));
    QVERIFY(QDir().mkpath(Path()));
    QVERIFY(QDir().mkpath(home.path() + "/home"));
    for (const QString &folder : {home.path(), Path(), home.path() + "/home"})
      QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
  }
  QString Path(const QString &relative = QString()) const
  {
    return home.path() + "/project" + (relative.isEmpty() ? QString() : "/" + relative);
  }
  QString Outside() const { return home.path() + "/outside"; }
  QString Form() const { return home.path() + "/mydialog.ui"; }
  QString Home() const { return home.path() + "/home"; }
  TRun Run(QStringList options, uid_t as_user = ::getuid()) const
  {
    return Run_Cli(options << "--project" << Path() << Form(), Home(), as_user);
  }

private:
  QTemporaryDir home;
};

} // namespace

class TestSurroundings : public QObject
{
  Q_OBJECT

private slots:
  void Linked_Sub_Directories_data();
  void Linked_Sub_Directories();
  void Locks_No_Run_Holds_data();
  void Locks_No_Run_Holds();
  void Special_Files_Where_The_Run_Reads_data();
  void Special_Files_Where_The_Run_Reads();
  void Spare_Names_Of_Killed_Runs();
  void Class_File_Linked_Outside();
  void Unchanged_Files_Cost_No_Write_data();
  void Unchanged_Files_Cost_No_Write();
  void Lone_Carriage_Return_At_The_End_data();
  void Lone_Carriage_Return_At_The_End();
};

// "link": the sub-directory (or its parent) made a link to target, where
// {OUT} is a folder outside the project.
void TestSurroundings::Linked_Sub_Directories_data()
{
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<QString>("link");
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("error");  // empty: the run completes
  const QStringList everything = {"--update-project", "--main", "--resource"};
  QTest::newRow("src outside") << everything << "src" << "{OUT}"
                               << "ERR:  Sub directory leads outside the project folder: src";
  QTest::newRow("res outside") << everything << "res" << "{OUT}"
                               << "ERR:  Sub directory leads outside the project folder: res";
  QTest::newRow("parent of a new sub directory outside")
      << QStringList{"--source-path", "a/b"} << "a" << "{OUT}"
      << "ERR:  Sub directory leads outside the project folder: a/b";
  QTest::newRow("src to a folder inside") << everything << "src" << "code" << "";
}

void TestSurroundings::Linked_Sub_Directories()
{
  QFETCH(QStringList, options);
  QFETCH(QString, link);
  QFETCH(QString, target);
  QFETCH(QString, error);
  TProject project;
  QVERIFY(QDir().mkpath(project.Outside()));
  const QString resolved = target == "{OUT}" ? project.Outside() : project.Path(target);
  QVERIFY(QDir().mkpath(resolved));
  QVERIFY(QFile::link(resolved, project.Path(link)));
  const TRun run = project.Run(options);
  QVERIFY2(Entries(project.Outside()).isEmpty(), qPrintable(run.output));
  if (error.isEmpty()) {
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(Entries(resolved), QStringList({"main.cpp", "mydialog.cpp", "mydialog.h"}));
    return;
  }
  QCOMPARE(run.exit_code, 1);
  QVERIFY2(run.output.contains(error + '\n'), qPrintable(run.output));
}

// "lock": what stands at the lock path; a live run's lock is never broken,
// which the parallel runs of the fault tests show.
void TestSurroundings::Locks_No_Run_Holds_data()
{
  QTest::addColumn<QString>("lock");
  QTest::addColumn<QString>("line");  // the one line about the lock
  QTest::addColumn<int>("exit_code");
  const QString removed = "WRN:  Removing lock file of a run that is gone: {L}";
  QTest::newRow("another host, older than any run") << "host" << removed << 0;
  QTest::newRow("another user's killed run") << "user" << removed << 0;
  QTest::newRow("another user's, unreadable") << "unreadable" << removed << 0;
  const QString refused = "ERR:  Cannot lock project file: {L} (not a regular file)";
  QTest::newRow("a folder") << "folder" << refused << 1;
  QTest::newRow("a FIFO") << "fifo" << refused << 1;
}

void TestSurroundings::Locks_No_Run_Holds()
{
  QFETCH(QString, lock);
  QFETCH(QString, line);
  QFETCH(int, exit_code);
  TProject project;
  const QString path = project.Path(TRunPaths::Lock_Name);
  const QByteArray here = QSysInfo::machineHostName().toUtf8();
  if (lock == "folder")
    QVERIFY(QDir().mkdir(path));
  else if (lock == "fifo")
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  else if (lock == "host")
    QVERIFY(Write_File(path, QByteArray::number(qint64(getpid())) + "\nformwright-cli\nelsewhere.example\n"));
  else
    QVERIFY(Write_File(path, QByteArray::number(Dead_Pid()) + "\nformwright-cli\n" + here + "\n"));
  if (lock == "host")
    Set_Age(path, 2 * 60 * 60);
  // The lock is left by a user the run is not: root's, run as nobody;
  // otherwise one the user may not open.
  const bool root = ::getuid() == 0;
  if (lock == "user" || lock == "unreadable") {
    QFile::setPermissions(path, lock == "user" ? QFileDevice::ReadOwner | QFileDevice::ReadOther
                                               : QFileDevice::Permissions());
    Set_Age(path, 60);
  }
  const TRun run = project.Run({"--update-project"}, root && lock != "host" ? Nobody : ::getuid());
  QVERIFY2(run.output.contains(QString(line).replace("{L}", path) + '\n'), qPrintable(run.output));
  QCOMPARE(run.exit_code, exit_code);
  if (exit_code == 0)
    QVERIFY(QFileInfo::exists(project.Path("mydialog.pro")));
}

// A FIFO at a path the run reads is refused or passed over, never waited
// on; so is a device for the header data.
void TestSurroundings::Special_Files_Where_The_Run_Reads_data()
{
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<QString>("fifo");  // in the project folder, ~ for the home folder, or the form
  QTest::addColumn<int>("exit_code");
  QTest::addColumn<QString>("line");
  QTest::newRow("CMakeLists.txt") << QStringList{"--cmake"} << "CMakeLists.txt" << 1
                                  << "ERR:  Project file is not a regular file: CMakeLists.txt";
  QTest::newRow("header data") << QStringList{"--header-data", "{P}/banner.txt"} << "banner.txt" << 2
                               << "formwright-cli: --header-data names no readable file: '{P}/banner.txt' "
                                  "(not a regular file).";
  QTest::newRow("header data device") << QStringList{"--header-data", "/dev/null"} << "" << 2
                                      << "formwright-cli: --header-data names no readable file: '/dev/null' "
                                         "(not a regular file).";
  QTest::newRow("form file") << QStringList() << "{FORM}" << 1
                             << "ERR:  Cannot open file: '{FORM}'.  Reason: not a regular file";
  QTest::newRow("settings file") << QStringList{"--settings"} << "~/.Formwright/Settings.ini" << 0
                                 << "INF:  All tasks completed";
}

void TestSurroundings::Special_Files_Where_The_Run_Reads()
{
  QFETCH(QStringList, options);
  QFETCH(QString, fifo);
  QFETCH(int, exit_code);
  QFETCH(QString, line);
  TProject project;
  if (!fifo.isEmpty()) {
    const QString path = fifo == "{FORM}"        ? project.Form()
                         : fifo.startsWith("~/") ? project.Home() + fifo.mid(1)
                                                 : project.Path(fifo);
    QFile::remove(path);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  }
  options.replaceInStrings("{P}", project.Path());
  const TRun run = project.Run(options);
  QVERIFY2(run.output.contains(QString(line).replace("{P}", project.Path()).replace("{FORM}", project.Form()) + '\n'),
           qPrintable(run.output));
  QCOMPARE(run.exit_code, exit_code);
}

// A kill between the second name of a backup and its rename leaves that
// name; the next run on the file clears those of runs that are gone, and
// leaves a live run's and every other file alone.
void TestSurroundings::Spare_Names_Of_Killed_Runs()
{
  TProject project;
  QCOMPARE(project.Run({}).exit_code, 0);
  // The spare name of a backup, and the temporary files of the class
  // files themselves, which a kill before their rename leaves.
  const qint64 gone = Dead_Pid();
  const QStringList dead = {QString("mydialog.h.old.%1-k3x9.tmp").arg(gone),
                            QString("mydialog.h.%1-a1b2.tmp").arg(gone),
                            QString("mydialog.cpp.%1-z9.tmp").arg(gone)};
  const QString live = QString("mydialog.h.old.%1-k3x9.tmp").arg(getpid());
  const QString others[] = {live, QString("mydialog.cpp.%1-z9.tmp").arg(getpid()), "mydialog.h.old.k3x9.tmp",
                            "mydialog.h.old.notes.txt", "mydialog.cpp.tmp", "mydialog.cpp.notes.tmp"};
  for (const QString &name : dead + QStringList(std::begin(others), std::end(others)))
    QVERIFY(Write_File(project.Path("src/" + name), "earlier"));
  QCOMPARE(project.Run({}).exit_code, 0);
  QStringList expected = {"mydialog.cpp", "mydialog.h"};
  expected += QStringList(std::begin(others), std::end(others));
  expected.sort();
  QCOMPARE(Entries(project.Path("src")), expected);
}

// A class file that is a link to a file outside the project, which a
// merging run would follow: it is refused, and the file elsewhere keeps
// its bytes.
void TestSurroundings::Class_File_Linked_Outside()
{
  TProject project;
  QCOMPARE(project.Run({}).exit_code, 0);
  QVERIFY(QDir().mkpath(project.Outside()));
  const QString elsewhere = project.Outside() + "/mydialog.h";
  QVERIFY(QFile::rename(project.Path("src/mydialog.h"), elsewhere));
  QVERIFY(QFile::link(elsewhere, project.Path("src/mydialog.h")));
  const QByteArray before = Read_File(elsewhere);
  // The form changes: the class would be written anew.
  QVERIFY(Write_File(project.Form(), Read_File(project.Form()).replace("Hello", "Welcome")));
  const TRun run = project.Run({});
  QCOMPARE(run.exit_code, 1);
  QVERIFY2(run.output.contains("ERR:  Class file " + project.Path("src/mydialog.h") +
                               " is a symbolic link leading outside the project folder: not written\n"),
           qPrintable(run.output));
  QCOMPARE(Read_File(elsewhere), before);
  QCOMPARE(Entries(project.Outside()), QStringList{"mydialog.h"});
}

// A rerun that would write the same bytes only reads: no temporary file,
// no backup, no rename, so it ends well even where no byte can be written
// (a file-size limit of one byte, as on a full disk); the files keep their
// inode and time stamp. (The project step writes its lock file, so it is
// left out here.)
void TestSurroundings::Unchanged_Files_Cost_No_Write_data()
{
  QTest::addColumn<QStringList>("options");
  QTest::newRow("default") << QStringList();
  QTest::newRow("complete") << QStringList{"--complete"};
  QTest::newRow("merge, with its base files") << QStringList{"--merge"};
}

void TestSurroundings::Unchanged_Files_Cost_No_Write()
{
  QFETCH(QStringList, options);
  TProject project;
  QCOMPARE(project.Run(options).exit_code, 0);
  QStringList files;
  QDirIterator it(project.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext())
    files << it.next();
  QVERIFY(files.size() >= 2);
  QHash<QString, QPair<qint64, qint64>> before;
  struct stat info;
  for (const QString &file : files) {
    Set_Age(file, 600);
    QCOMPARE(stat(QFile::encodeName(file).constData(), &info), 0);
    before.insert(file, {qint64(info.st_ino), qint64(info.st_mtime)});
  }
  Test_Child::TChild child(options + QStringList{"--project", project.Path(), project.Form()}, project.Home(), 1);
  child.Finish(Deadline_Ms);
  QVERIFY2(child.Exit_Code() == 0, child.output.constData());
  QCOMPARE(child.output.count("File unchanged: "), 2);
  QStringList after;
  QDirIterator again(project.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (again.hasNext())
    after << again.next();
  QCOMPARE(after, files);
  for (const QString &file : files) {
    QCOMPARE(stat(QFile::encodeName(file).constData(), &info), 0);
    QCOMPARE(qint64(info.st_ino), before.value(file).first);
    QCOMPARE(qint64(info.st_mtime), before.value(file).second);
  }
}

void TestSurroundings::Lone_Carriage_Return_At_The_End_data()
{
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QByteArray>("written");
  const QByteArray block = "SOURCES +=\t\t\tsrc/mydialog.cpp\n\nHEADERS +=\t\t\tsrc/mydialog.h\n\n";
  QTest::newRow("CR LF file") << QByteArray("QT += widgets\r\nTARGET = x\r")
                              << "QT += widgets\r\nTARGET = x\r\n" + QByteArray(block).replace("\n", "\r\n");
  QTest::newRow("LF file") << QByteArray("QT += widgets\nTARGET = x\r") << "QT += widgets\nTARGET = x\n" + block;
}

void TestSurroundings::Lone_Carriage_Return_At_The_End()
{
  QFETCH(QByteArray, file);
  QFETCH(QByteArray, written);
  TProject project;
  QVERIFY(Write_File(project.Path("x.pro"), file));
  const TRun run = project.Run({"--update-project"});
  QCOMPARE(run.exit_code, 0);
  QCOMPARE(Read_File(project.Path("x.pro")), written);
  QCOMPARE(Read_File(project.Path("x.pro.old")), file);
}

QTEST_GUILESS_MAIN(TestSurroundings)
#include "test_surroundings.moc"
