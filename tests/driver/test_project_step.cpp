// The project step lists only files that are on disk: a class file or a
// main.cpp whose writer failed is left out of a qmake and a CMake project
// alike (a class file with a warning that says so), and the rest of the run
// goes on as before.

#include "driver/tprocessdriver.h"
#include "run/tlogsink.h"
#include "run/trunsettings.h"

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
  void Nothing_Added_Writes_Nothing_data();
  void Nothing_Added_Writes_Nothing();
  void Project_File_Chosen();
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
    QTest::addRow("%s, new, header", kind) << cmake << false << "src/mydialog.h" << QStringList{"src/main.cpp"};
    QTest::addRow("%s, new, source", kind) << cmake << false << "src/mydialog.cpp" << QStringList{"src/main.cpp"};
    QTest::addRow("%s, new, main.cpp", kind) << cmake << false << "src/main.cpp"
                                             << QStringList{"src/mydialog.cpp", "src/mydialog.h"};
    QTest::addRow("%s, existing, header", kind) << cmake << true << "src/mydialog.h"
                                                << QStringList{"src/main.cpp"};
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
  TStringLogSink log;
  TProcessDriver(log).Process(settings);

  QCOMPARE(log.lines.last(), QString("INF:  All tasks completed"));
  QCOMPARE(log.lines.filter("ERR:  ").size(), blocked.isEmpty() ? 0 : 1);
  // A class file left out says so; main.cpp's own error already does. The
  // class is written as one: a header that cannot be written holds back
  // the source too.
  const QStringList left_out = log.lines.filter("WRN:  Not written, so not listed in the project: ");
  if (blocked.isEmpty() || blocked == "src/main.cpp")
    QVERIFY2(left_out.isEmpty(), qPrintable(left_out.join('\n')));
  else
    QCOMPARE(left_out, QStringList({"WRN:  Not written, so not listed in the project: src/mydialog.cpp",
                                    "WRN:  Not written, so not listed in the project: src/mydialog.h"}));
  const QByteArray text = Project_Text(project_file);
  for (const QString &entry : QStringList{"src/mydialog.cpp", "src/mydialog.h", "src/main.cpp"})
    QVERIFY2(text.contains(entry.toUtf8()) == listed.contains(entry), qPrintable(entry + ":\n" + text));
}

void TestProjectStep::Nothing_Added_Writes_Nothing_data()
{
  QTest::addColumn<QByteArray>("text");

  QTest::newRow("the user's own layout")
      << QByteArray("TEMPLATE = app\nSOURCES = main.cpp src/mydialog.cpp\nHEADERS = \\\n  src/mydialog.h\n");
  QTest::newRow("entries listed twice, runs of empty lines")
      << QByteArray("\n\nSOURCES += src/mydialog.cpp\nSOURCES += src/mydialog.cpp\n\n\n\n"
                    "HEADERS += src/mydialog.h src/mydialog.h\n");
  QTest::newRow("the tool's own layout")
      << QByteArray("SOURCES +=\t\t\tsrc/mydialog.cpp\n\nHEADERS +=\t\t\tsrc/mydialog.h\n\n");
}

void TestProjectStep::Nothing_Added_Writes_Nothing()
{
  QFETCH(QByteArray, text);

  QTemporaryDir dir;
  const QString project_file = dir.filePath("app.pro");
  {
    QFile file(project_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  TRunSettings settings;
  settings.Input_UI_File = Form;
  settings.Output_Project_Path = dir.path();
  settings.Option_Update_Project_Check = true;
  TStringLogSink log;
  TProcessDriver(log).Process(settings);

  QCOMPARE(log.lines.last(), QString("INF:  All tasks completed"));
  QCOMPARE(Project_Text(project_file), text);
  QVERIFY(!QFile::exists(project_file + ".old"));
}

// Of two project files in the folder, the one named is updated.
void TestProjectStep::Project_File_Chosen()
{
  QTemporaryDir dir;
  for (const char *name : {"a.pro", "b.pro"}) {
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("TEMPLATE = app\n");
  }
  TRunSettings settings;
  settings.Input_UI_File = Form;
  settings.Output_Project_Path = dir.path();
  settings.Option_Update_Project_Check = true;
  settings.Project_File = "b.pro";
  TStringLogSink log;
  TProcessDriver(log).Process(settings);

  QVERIFY(log.lines.contains("INF:  Updating project file: b.pro"));
  QCOMPARE(log.lines.last(), QString("INF:  All tasks completed"));
  QCOMPARE(Project_Text(dir.filePath("a.pro")), QByteArray("TEMPLATE = app\n"));
  QVERIFY(Project_Text(dir.filePath("b.pro")).contains("src/mydialog.cpp"));

  // A path to the file in the project folder names it too.
  for (const QString &path : {QString("./b.pro"), dir.filePath("b.pro")}) {
    settings.Project_File = path;
    log.Clear_Log();
    TProcessDriver(log).Process(settings);
    QVERIFY2(log.lines.contains("INF:  Project file already names every file: b.pro"), qPrintable(path));
    QCOMPARE(log.lines.last(), QString("INF:  All tasks completed"));
  }
  settings.Project_File = "sub/b.pro";
  log.Clear_Log();
  TProcessDriver(log).Process(settings);
  QCOMPARE(log.lines.last(), QString("ERR:  Project file sub/b.pro is not in the project folder."));

  settings.Project_File = "c.pro";
  log.Clear_Log();
  TProcessDriver(log).Process(settings);
  QCOMPARE(log.lines.last(), QString("ERR:  No project file c.pro in the project folder."));
}

QTEST_GUILESS_MAIN(TestProjectStep)
#include "test_project_step.moc"
