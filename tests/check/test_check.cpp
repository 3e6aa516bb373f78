// --check and --diff as CI and a pre-commit hook use them: a tree as a run
// would leave it passes (exit 0), a tree that a run would change fails
// (exit 1) with each file named, and nothing is ever written, not even a
// time stamp; the diff, applied with patch -p1 in the project folder,
// gives the files a real run writes (the merge, for an edited class).

#include "ttestfiles.h"
#include "ttestpaths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Test_Files::Read_File;
using Test_Files::Write_File;

struct TRun
{
  int exit_code = -1;
  QByteArray out;
  QByteArray err;
};

TRun Run(const QString &program, const QStringList &arguments, const QString &folder, const QByteArray &input = {})
{
  QProcess process;
  process.setWorkingDirectory(folder);
  process.start(program, arguments);
  process.write(input);
  process.closeWriteChannel();
  TRun run;
  if (!process.waitForFinished(120000))
    return run;
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  if (process.exitStatus() == QProcess::NormalExit)
    run.exit_code = process.exitCode();
  return run;
}

// The options of every run of a test: a CMake project with main.cpp,
// merging into edited classes.
const QStringList Options = {"--cmake", "--main", "--merge", "--project", "."};

TRun Cli(const QString &project, const QStringList &extra = {})
{
  return Run(Test_Paths::Cli, extra + Options + QStringList({"forms/mydialog.ui"}), project);
}

// Every entry below the folder, hidden ones too, with its time and
// content hash: what "nothing written" compares.
QMap<QString, QString> Tree(const QString &folder)
{
  QMap<QString, QString> entries;
  QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    const QString path = walk.next();
    const QFileInfo info = walk.fileInfo();
    const QByteArray hash = info.isFile() ? QCryptographicHash::hash(Read_File(path), QCryptographicHash::Sha1).toHex()
                                          : QByteArray("folder");
    entries.insert(QDir(folder).relativeFilePath(path),
                   QString::number(info.lastModified().toMSecsSinceEpoch()) + ' ' + hash);
  }
  return entries;
}

// The files a user keeps, without the tool's backups and bases.
QMap<QString, QByteArray> User_Files(const QString &folder)
{
  QMap<QString, QByteArray> files;
  QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    const QString relative = QDir(folder).relativeFilePath(walk.next());
    if (relative.endsWith(".old") || relative.startsWith(".formwright/") || relative.endsWith(".orig"))
      continue;
    files.insert(relative, Read_File(folder + '/' + relative));
  }
  return files;
}

bool Copy_Tree(const QString &from, const QString &to)
{
  QDirIterator walk(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    const QString path = walk.next();
    const QString target = to + '/' + QDir(from).relativeFilePath(path);
    if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(path, target))
      return false;
  }
  return true;
}

bool Replace_In(const QString &path, const QByteArray &from, const QByteArray &to)
{
  QByteArray text = Read_File(path);
  if (!text.contains(from))
    return false;
  return Write_File(path, text.replace(from, to));
}

// The times of every file set a minute back, so that a write in the same
// second as the set-up shows.
void Age_Tree(const QString &folder)
{
  const QDateTime earlier = QDateTime::currentDateTime().addSecs(-60);
  QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    QFile file(walk.next());
    if (file.open(QIODevice::ReadWrite))
      file.setFileTime(earlier, QFileDevice::FileModificationTime);
  }
}

const QByteArray User_Line = "// The user's own line.\n";

} // namespace

class TestCheck : public QObject
{
  Q_OBJECT

private slots:
  void Check_Tells_Without_Writing_data();
  void Check_Tells_Without_Writing();
  void Usage_Errors_data();
  void Usage_Errors();
};

void TestCheck::Check_Tells_Without_Writing_data()
{
  QTest::addColumn<QString>("change");
  QTest::addColumn<int>("exit_code");
  QTest::addColumn<QStringList>("lines");

  QTest::newRow("unchanged tree") << "none" << 0 << QStringList();
  QTest::newRow("changed form") << "form" << 1 << QStringList({"Would change: src/mydialog.cpp"});
  QTest::newRow("edited class, merge equals the file") << "class" << 0 << QStringList();
  QTest::newRow("edited class and changed form")
      << "class and form" << 1 << QStringList({"Would change: src/mydialog.cpp"});
  QTest::newRow("project file lacks the class") << "project" << 1 << QStringList({"Would change: CMakeLists.txt"});
  QTest::newRow("new project") << "fresh" << 1
                               << QStringList({"Would create: src/mydialog.h", "Would create: src/mydialog.cpp",
                                               "Would create: src/main.cpp", "Would create: CMakeLists.txt"});
}

void TestCheck::Check_Tells_Without_Writing()
{
  QFETCH(QString, change);
  QFETCH(int, exit_code);
  QFETCH(QStringList, lines);

  QTemporaryDir project;
  QVERIFY(QDir(project.path()).mkdir("forms"));
  QVERIFY(QFile::copy(Test_Paths::Form("mydialog.ui"), project.filePath("forms/mydialog.ui")));
  if (change != "fresh") {
    const TRun first = Cli(project.path());
    QVERIFY2(first.exit_code == 0, first.err.constData());
  }
  if (change == "form" || change == "class and form")
    QVERIFY(Replace_In(project.filePath("forms/mydialog.ui"), "<string>Hello</string>", "<string>Hi</string>"));
  if (change == "class" || change == "class and form")
    QVERIFY(Write_File(project.filePath("src/mydialog.cpp"), Read_File(project.filePath("src/mydialog.cpp")) + User_Line));
  if (change == "project")
    QVERIFY(Replace_In(project.filePath("CMakeLists.txt"), "src/mydialog.cpp", ""));
  Age_Tree(project.path());
  const QMap<QString, QString> before = Tree(project.path());

  const TRun check = Cli(project.path(), {"--check"});
  QCOMPARE(check.exit_code, exit_code);
  QCOMPARE(QString::fromUtf8(check.err).split('\n', Qt::SkipEmptyParts), lines);
  QCOMPARE(check.out, QByteArray());
  QCOMPARE(Tree(project.path()), before);

  // The diff, applied to a copy, gives what a run writes.
  const TRun diff = Cli(project.path(), {"--diff"});
  QCOMPARE(diff.exit_code, exit_code);
  QCOMPARE(Tree(project.path()), before);
  QCOMPARE(diff.out.isEmpty(), lines.isEmpty());
  QTemporaryDir patched;
  QVERIFY(Copy_Tree(project.path(), patched.path()));
  const TRun patch = Run("patch", {"-p1", "--batch", "--no-backup-if-mismatch"}, patched.path(), diff.out);
  QVERIFY2(patch.exit_code == 0, (patch.out + patch.err + diff.out).constData());
  const TRun run = Cli(project.path());
  QVERIFY2(run.exit_code == 0, run.err.constData());
  QCOMPARE(User_Files(patched.path()), User_Files(project.path()));
  if (change.startsWith("class"))
    QVERIFY(Read_File(project.filePath("src/mydialog.cpp")).contains(User_Line));

  // And after the run, the check passes.
  const TRun again = Cli(project.path(), {"--check"});
  QCOMPARE(again.exit_code, 0);
  QCOMPARE(again.err, QByteArray());
}

void TestCheck::Usage_Errors_data()
{
  QTest::addColumn<QStringList>("arguments");
  QTest::newRow("no form") << QStringList({"--check", "--project", "."});
  QTest::newRow("no project") << QStringList({"--diff", "forms/a.ui"});
  QTest::newRow("unknown option") << QStringList({"--check", "--checks", "--project", ".", "a.ui"});
}

void TestCheck::Usage_Errors()
{
  QFETCH(QStringList, arguments);
  QTemporaryDir project;
  const TRun run = Run(Test_Paths::Cli, arguments, project.path());
  QCOMPARE(run.exit_code, 2);
  QCOMPARE(QDir(project.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(TestCheck)
#include "test_check.moc"
