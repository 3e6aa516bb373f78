// The project step lists only files that are on disk: a class file or a
// main.cpp whose writer failed is left out of a qmake and a CMake project
// alike (a class file with a warning that says so), and the rest of the run
// goes on as before.

#include "driver/tprocessdriver.h"
#include "project/tqmakeproject.h"
#include "run/tlogsink.h"
#include "run/trunsettings.h"
#include "ui/tformresult.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Form = QString(FW_TEST_DATA) + "/driver/forms/mydialog.ui";

QByteArray Project_Text(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestProjectStep : public QObject
{
  Q_OBJECT

private slots:
  void Unwritten_Files_Not_Listed_data();
  void Unwritten_Files_Not_Listed();
};

void TestProjectStep::Unwritten_Files_Not_Listed_data()
{
  QTest::addColumn<bool>("cmake");
  QTest::addColumn<bool>("existing");
  QTest::addColumn<QString>("blocked");
  QTest::addColumn<QStringList>("listed");

  const QStringList all = {"src/mydialog.cpp", "src/mydialog.h", "src/main.cpp"};
  for (const bool cmake : {false, true}) {
    const char *kind = cmake ? "cmake" : "qmake";
    QTest::addRow("%s, new, header", kind) << cmake << false << "src/mydialog.h"
                                           << QStringList{"src/mydialog.cpp", "src/main.cpp"};
    QTest::addRow("%s, new, source", kind) << cmake << false << "src/mydialog.cpp"
                                           << QStringList{"src/mydialog.h", "src/main.cpp"};
    QTest::addRow("%s, new, main.cpp", kind) << cmake << false << "src/main.cpp"
                                             << QStringList{"src/mydialog.cpp", "src/mydialog.h"};
    QTest::addRow("%s, existing, header", kind) << cmake << true << "src/mydialog.h"
                                                << QStringList{"src/mydialog.cpp", "src/main.cpp"};
    QTest::addRow("%s, new, nothing blocked", kind) << cmake << false << QString() << all;
  }
}

// A folder where the writer would put its file makes the write fail.
void TestProjectStep::Unwritten_Files_Not_Listed()
{
  QFETCH(bool, cmake);
  QFETCH(bool, existing);
  QFETCH(QString, blocked);
  QFETCH(QStringList, listed);

  QTemporaryDir dir;
  const QString project_file = dir.filePath(cmake ? "CMakeLists.txt" : (existing ? "app.pro" : "mydialog.pro"));
  if (existing) {
    QFile file(project_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(cmake ? "add_executable(app)\nset(CMAKE_AUTOMOC ON)\n" : "TEMPLATE = app\n");
  }
  if (!blocked.isEmpty())
    QVERIFY(QDir().mkpath(dir.filePath(blocked)));

  TRunSettings settings;
  settings.Input_UI_File = Form;
  settings.Output_Project_Path = dir.path();
  settings.Option_Update_Project_Check = true;
  settings.Option_Create_Main_Check = true;
  settings.Project_Kind = cmake ? TProjectKind::Cmake : TProjectKind::Qmake;
  TFormResult result;
  TQmakeProject project;
  TStringLogSink log;
  TProcessDriver(result, project, log).Process(settings);

  QCOMPARE(log.lines.last(), QString("INF:  All tasks completed"));
  QCOMPARE(log.lines.filter("ERR:  ").size(), blocked.isEmpty() ? 0 : 1);
  // A class file left out says so; main.cpp's own error already does.
  const QStringList left_out = log.lines.filter("WRN:  Not written, so not listed in the project: ");
  if (blocked.isEmpty() || blocked == "src/main.cpp")
    QVERIFY2(left_out.isEmpty(), qPrintable(left_out.join('\n')));
  else
    QCOMPARE(left_out, QStringList("WRN:  Not written, so not listed in the project: " + blocked));
  const QByteArray text = Project_Text(project_file);
  for (const QString &entry : {"src/mydialog.cpp", "src/mydialog.h", "src/main.cpp"})
    QVERIFY2(text.contains(entry.toUtf8()) == listed.contains(entry), qPrintable(entry + ":\n" + text));
}

QTEST_GUILESS_MAIN(TestProjectStep)
#include "test_project_step.moc"
