// Replays, without libFuzzer and its sanitizers, every input the fuzz
// targets once failed on and the seeds of the whole-run target through the
// whole-run checks: each form goes through a complete run of the process
// driver in a scratch folder, with the project files, header data and
// switches of its case (fuzz/fuzz_run_case.h), and every promise the fuzz
// targets check must hold.

#include "fuzz_run_case.h"

#include <QDirIterator>
#include <QFile>
#include <QtTest>

class TFuzzReplayTest : public QObject
{
  Q_OBJECT

private slots:
  void Replay_data();
  void Replay();
};

void TFuzzReplayTest::Replay_data()
{
  QTest::addColumn<QString>("path");
  QStringList paths;
  for (const QString &folder : {QString(FW_TEST_DATA "/fuzz/regressions/form"), QString(FW_TEST_DATA "/fuzz/regressions/run"),
                                QString(FW_FUZZ_DIR "/seeds/form"), QString(FW_FUZZ_DIR "/seeds/run")}) {
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext())
      paths << it.next();
  }
  paths.sort();
  for (const QString &path : paths)
    QTest::newRow(qPrintable(path.section('/', -3))) << path;
}

void TFuzzReplayTest::Replay()
{
  QFETCH(QString, path);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString failure = Check_Run(TRunCase::Parse(file.readAll()));
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TFuzzReplayTest)
#include "test_fuzz_replay.moc"
