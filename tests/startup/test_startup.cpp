// Starts the built dialog program offscreen, as a user would start it, and
// checks that it comes up, stays up and ends without a crash or a warning.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// Lines that the offscreen platform itself prints about the missing desktop;
// they say nothing about the program.
bool Is_Platform_Noise(const QString &line)
{
  return line.isEmpty() || line.startsWith("QStandardPaths: XDG_RUNTIME_DIR") ||
         line.contains("does not support propagateSizeHints");
}

QStringList Program_Warnings(const QByteArray &output)
{
  QStringList warnings;
  for (const QString &line : QString::fromLocal8Bit(output).split('\n'))
    if (!Is_Platform_Noise(line.trimmed()))
      warnings << line;
  return warnings;
}

} // namespace

class TestStartup : public QObject
{
  Q_OBJECT

private slots:
  void Starts_Offscreen_And_Ends_Cleanly();
};

void TestStartup::Starts_Offscreen_And_Ends_Cleanly()
{
  const QString program = QStringLiteral(FW_BINARY_DIR "/bin/formwright");
  QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + " is not built"));

  // A home of its own, so that the settings file of the user running the
  // tests is neither read nor written.
  QTemporaryDir home;
  QVERIFY(home.isValid());
  const QString runtime = home.filePath("runtime");
  QVERIFY(QDir().mkpath(runtime));
  QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("HOME", home.path());
  environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
  environment.insert("XDG_RUNTIME_DIR", runtime);

  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, QStringList());
  QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));

  // Still running a moment later: it built its window and entered the loop.
  if (process.waitForFinished(1500))
    QFAIL(qPrintable(QString("ended by itself with status %1, code %2: %3")
                         .arg(process.exitStatus())
                         .arg(process.exitCode())
                         .arg(QString::fromLocal8Bit(process.readAllStandardError()))));

  // A termination request closes the dialog as the Close button would: the
  // fields are saved and the program ends normally.
  process.terminate();
  QVERIFY(process.waitForFinished(10000));
  QCOMPARE(process.exitStatus(), QProcess::NormalExit);
  QCOMPARE(process.exitCode(), 0);
  QSettings settings(home.filePath(".Formwright/Settings.ini"), QSettings::IniFormat);
  QCOMPARE(settings.allKeys().size(), 13);
  QCOMPARE(settings.value("Option_Class_Prefix").toString(), QString("T"));
  const QStringList warnings = Program_Warnings(process.readAllStandardError());
  QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
