// Running the command line again on a form that did not change: the second
// run must leave every file of the project as it was (bytes and time stamp),
// warn of nothing and succeed, so that the tool can sit in a build script.

#include "tests/support/ttestpaths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Test_Paths::Cli;
const QString Form = Test_Paths::Form("mydialog.ui");

struct TRun
{
  int exit_code = -1;
  QString out;
  QString err;
};

TRun Run_Cli(const QStringList &arguments, const QString &home)
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(Cli, arguments);
  TRun run;
  if (!process.waitForFinished(60000))
    return run;
  run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

// Every file below the folder with its modification time, to the
// nanosecond the file system keeps.
QMap<QString, qint64> Stamps(const QString &folder)
{
  QMap<QString, qint64> stamps;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    stamps.insert(QDir(folder).relativeFilePath(path),
                  info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch() * 1000000 + info.size());
  }
  return stamps;
}

} // namespace

class TTestRegenerate : public QObject
{
  Q_OBJECT

private slots:
  void Unchanged_Form_Writes_Nothing_data();
  void Unchanged_Form_Writes_Nothing();
  void Same_Class_Twice_In_One_Command();
};

void TTestRegenerate::Unchanged_Form_Writes_Nothing_data()
{
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<QString>("removed");  // the project file taken away between the runs
  QTest::newRow("class only") << QStringList() << "";
  QTest::newRow("complete output") << QStringList{"--complete"} << "";
  QTest::newRow("qmake, main, resource") << QStringList{"--update-project", "--main", "--resource"} << "";
  QTest::newRow("cmake, main, resource") << QStringList{"--cmake", "--main", "--resource"} << "";
  QTest::newRow("cmake, complete") << QStringList{"--cmake", "--complete", "--main"} << "";
  // A new project file again: main.cpp, the resource file and the icon are
  // already there as the run would make them.
  QTest::newRow("qmake made anew") << QStringList{"--update-project", "--main", "--resource"} << "mydialog.pro";
  QTest::newRow("cmake made anew") << QStringList{"--cmake", "--main", "--resource"} << "CMakeLists.txt";
}

void TTestRegenerate::Unchanged_Form_Writes_Nothing()
{
  QFETCH(QStringList, options);
  QFETCH(QString, removed);
  QTemporaryDir home, project;
  const QStringList arguments = QStringList{"--project", project.path()} + options + QStringList{Form};

  const TRun first = Run_Cli(arguments, home.path());
  QCOMPARE(first.exit_code, 0);
  QMap<QString, qint64> before = Stamps(project.path());
  if (!removed.isEmpty()) {
    QVERIFY(QFile::remove(project.filePath(removed)));
    before.remove(removed);
  }
  // Time stamps of a second run must be able to differ from the first's.
  QTest::qWait(20);

  const TRun second = Run_Cli(arguments, home.path());
  QCOMPARE(second.exit_code, 0);
  QVERIFY2(second.err.isEmpty(), qPrintable(second.err));
  QVERIFY2(second.out.contains("INF:  File unchanged: "), qPrintable(second.out));
  QMap<QString, qint64> after = Stamps(project.path());
  if (!removed.isEmpty())
    QVERIFY(after.remove(removed) == 1);
  QCOMPARE(after, before);
}

// Two forms of one command whose top widgets share a name: the later one is
// refused, and the earlier one's class stays.
void TTestRegenerate::Same_Class_Twice_In_One_Command()
{
  QTemporaryDir home, project;
  const QString first = QString(FW_TEST_DATA) + "/regenerate/forms/editor.ui";
  const QString second = QString(FW_TEST_DATA) + "/regenerate/forms/editor_text.ui";
  const TRun run = Run_Cli({"--project", project.path(), "--update-project", first, second}, home.path());
  QCOMPARE(run.exit_code, 1);
  QVERIFY2(run.err.contains(QString("ERR:  Form %1 gives the same class as %2, made before by this command: not written")
                                .arg(second, first)),
           qPrintable(run.err));
  QFile source(project.filePath("src/editor.cpp"));
  QVERIFY(source.open(QIODevice::ReadOnly));
  const QByteArray text = source.readAll();
  QVERIFY(text.contains("\"Hello\"") && !text.contains("\"Welcome\""));
  QVERIFY(!QFile::exists(project.filePath("src/editor.cpp.old")));
}

QTEST_GUILESS_MAIN(TTestRegenerate)
#include "test_regenerate.moc"
