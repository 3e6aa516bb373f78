// Both kinds of project file through the one interface the project step
// uses: a new project, an update, an update with nothing to add, the first
// backup kept, and the files that are never written over: a link, a file
// too large to be a project file, one changed on disk since it was read.
// Also the text splice the position edits are made with.

#include "project/tbuildproject.h"
#include "project/tcmakeproject.h"
#include "project/tprojectfile.h"
#include "project/tqmakeproject.h"
#include "project/ttextsplice.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QByteArray Read_File(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write_File(const QString &path, const QByteArray &bytes)
{
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// One kind of project file with a file of its own that lists a.cpp.
struct TKind
{
  std::unique_ptr<TBuildProject> project;
  QString file_name;
  QByteArray listing_a;
};

TKind Make_Kind(const QString &kind)
{
  if (kind == "qmake")
    return {std::make_unique<TQmakeProject>(), "app.pro", "TEMPLATE = app\nSOURCES +=\t\t\ta.cpp\n\n"};
  return {std::make_unique<TCmakeProject>(), TCmakeProject::File_Name,
          "add_executable(app a.cpp)\nset(CMAKE_AUTOMOC ON)\n"};
}

const QVector<TBuildProject::TRunFile> Class_Files = {{"src/form.cpp", TBuildProject::TRole::Source},
                                                       {"src/form.h", TBuildProject::TRole::Header}};

void Kinds_data()
{
  QTest::addColumn<QString>("kind");
  QTest::newRow("qmake") << "qmake";
  QTest::newRow("cmake") << "cmake";
}

bool Add(TBuildProject &project, const QVector<TBuildProject::TRunFile> &files)
{
  QStringList added;
  return project.Choose_Target(QString()) && project.Add_Run_Files(files, &added);
}

} // namespace

class TestBuildProject : public QObject
{
  Q_OBJECT

private slots:
  void New_Project();
  void New_Project_data() { Kinds_data(); }
  void Update_Keeps_First_Backup();
  void Update_Keeps_First_Backup_data() { Kinds_data(); }
  void Nothing_To_Add_Writes_Nothing();
  void Nothing_To_Add_Writes_Nothing_data() { Kinds_data(); }
  void Refused_Files_data();
  void Refused_Files();
  void Several_Files_Found();
  void Text_Splice();
};

void TestBuildProject::New_Project()
{
  QFETCH(QString, kind);
  QTemporaryDir dir;
  TKind k = Make_Kind(kind);
  TBuildProject &project = *k.project;
  project.Reset_Project(dir.path());
  QCOMPARE(project.Find_Project_Files(), QStringList());
  const QString file_name = project.New_File_Name("form");
  QVERIFY(project.New_Project("form"));
  QVERIFY(Add(project, Class_Files));
  QVERIFY2(project.Write_Project(file_name), qPrintable(project.Last_Error()));
  QCOMPARE(project.Backup_Path(), QString());
  const QByteArray written = Read_File(dir.filePath(file_name));
  QVERIFY(written.contains("src/form.cpp") && written.contains("src/form.h"));
  QVERIFY(!QFile::exists(dir.filePath(file_name) + ".old"));
  project.Reset_Project(dir.path());
  QCOMPARE(project.Find_Project_Files(), QStringList{file_name});
}

// The second write of one command keeps the backup of the file as the user
// left it.
void TestBuildProject::Update_Keeps_First_Backup()
{
  QFETCH(QString, kind);
  QTemporaryDir dir;
  TKind k = Make_Kind(kind);
  TBuildProject &project = *k.project;
  const QString path = dir.filePath(k.file_name);
  Write_File(path, k.listing_a);
  Write_File(path + ".old", "an older backup");

  project.Reset_Project(dir.path());
  QVERIFY(project.Read_Project(k.file_name));
  QVERIFY(Add(project, Class_Files));
  QVERIFY2(project.Write_Project(k.file_name), qPrintable(project.Last_Error()));
  QCOMPARE(project.Backup_Path(), path + ".old");
  QCOMPARE(Read_File(path + ".old"), k.listing_a);
  const QByteArray first = Read_File(path);
  QVERIFY(first.startsWith(kind == "qmake" ? "TEMPLATE = app\n" : "add_executable(app a.cpp)\n"));

  project.Reset_Project(dir.path());
  QVERIFY(project.Read_Project(k.file_name));
  QVERIFY(Add(project, {{"src/other.cpp", TBuildProject::TRole::Source}}));
  QVERIFY2(project.Write_Project(k.file_name, true), qPrintable(project.Last_Error()));
  QCOMPARE(project.Backup_Path(), QString());
  QCOMPARE(Read_File(path + ".old"), k.listing_a);
  QVERIFY(Read_File(path).contains("src/other.cpp"));
}

void TestBuildProject::Nothing_To_Add_Writes_Nothing()
{
  QFETCH(QString, kind);
  QTemporaryDir dir;
  TKind k = Make_Kind(kind);
  TBuildProject &project = *k.project;
  const QString path = dir.filePath(k.file_name);
  Write_File(path, k.listing_a);
  const QDateTime written_at = QFileInfo(path).lastModified();

  project.Reset_Project(dir.path());
  QVERIFY(project.Read_Project(k.file_name));
  QStringList added;
  QVERIFY(project.Choose_Target(QString()));
  QVERIFY(project.Add_Run_Files({{"a.cpp", TBuildProject::TRole::Source}}, &added));
  QCOMPARE(added, QStringList());
  QVERIFY2(project.Write_Project(k.file_name), qPrintable(project.Last_Error()));
  QCOMPARE(project.Backup_Path(), QString());
  QCOMPARE(Read_File(path), k.listing_a);
  QCOMPARE(QFileInfo(path).lastModified(), written_at);
  QVERIFY(!QFile::exists(path + ".old"));
}

// Each case leaves the file on disk, and its backup, as they were; both
// kinds say each failure of the one file policy in the same words.
void TestBuildProject::Refused_Files_data()
{
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("fault");
  QTest::addColumn<QString>("message");

  for (const char *kind : {"qmake", "cmake"}) {
    QTest::addRow("%s, link", kind) << kind << "link" << "Project file is a symbolic link, not changed: %1";
    QTest::addRow("%s, too large", kind) << kind << "large" << "Project file is too large: %1";
    QTest::addRow("%s, changed meanwhile", kind)
        << kind << "changed" << "Project file changed while it was updated, not written: %1";
    QTest::addRow("%s, made meanwhile", kind)
        << kind << "made" << "Project file appeared while it was made, not written: %1";
    // A folder where the backup goes.
    QTest::addRow("%s, no backup", kind) << kind << "backup" << "Cannot write backup file: %1.old (the path is a folder)";
  }
}

void TestBuildProject::Refused_Files()
{
  QFETCH(QString, kind);
  QFETCH(QString, fault);
  QFETCH(QString, message);

  QTemporaryDir dir;
  TKind k = Make_Kind(kind);
  TBuildProject &project = *k.project;
  const QString path = dir.filePath(k.file_name);
  QByteArray on_disk = k.listing_a;
  if (fault == "large")
    on_disk += '#' + QByteArray(int(TProjectFile::Max_File_Size), 'x') + '\n';
  if (fault == "link") {
    Write_File(dir.filePath("elsewhere"), on_disk);
    QVERIFY(QFile::link(dir.filePath("elsewhere"), path));
  } else if (fault != "made") {
    Write_File(path, on_disk);
  }
  if (fault == "backup")
    QVERIFY(QDir().mkdir(path + ".old"));

  project.Reset_Project(dir.path());
  if (fault == "made") {
    QVERIFY(project.New_Project("app"));
  } else if (fault != "changed" && fault != "backup") {
    QVERIFY(!project.Read_Project(k.file_name));
    QCOMPARE(project.Last_Error(), message.arg(path));
  } else {
    QVERIFY(project.Read_Project(k.file_name));
  }
  if (fault == "changed" || fault == "made") {
    on_disk = "# saved by someone else\n";
    Write_File(path, on_disk);
  }
  Add(project, Class_Files);
  QVERIFY(!project.Write_Project(k.file_name));
  if (fault == "changed" || fault == "made" || fault == "backup")
    QCOMPARE(project.Last_Error(), message.arg(path));
  QCOMPARE(Read_File(path), on_disk);
  QCOMPARE(QFileInfo(path + ".old").isDir(), fault == "backup");
  QVERIFY(!QFileInfo(path + ".old").isFile());
}

void TestBuildProject::Several_Files_Found()
{
  TQmakeProject project;
  QString file_name = "x";
  QVERIFY(project.Choose_Project({"a.pro"}, &file_name));
  QCOMPARE(file_name, QString("a.pro"));
  QVERIFY(project.Choose_Project({}, &file_name));
  QCOMPARE(file_name, QString());
  QVERIFY(!project.Choose_Project({"a.pro", "b.pro"}, &file_name));
  QCOMPARE(project.Last_Error(), QString("Multiple project files found.  Only one project file expected."));
  QVERIFY(project.Choose_Project({"a.pro", "b.pro"}, &file_name, "b.pro"));
  QCOMPARE(file_name, QString("b.pro"));
  QVERIFY(!project.Choose_Project({"a.pro"}, &file_name, "c.pro"));
  QCOMPARE(project.Last_Error(), QString("No project file c.pro in the project folder."));
  QVERIFY(!project.Choose_Project({}, &file_name, "c.pro"));
  TCmakeProject cmake;
  QVERIFY(cmake.Choose_Project({"CMakeLists.txt"}, &file_name, "c.pro"));
  QCOMPARE(file_name, QString("CMakeLists.txt"));
}

// Insertions land in front of the byte at their offset whatever order they
// come in; two at one offset keep the order they were made in.
void TestBuildProject::Text_Splice()
{
  TTextSplice splice("abcdef");
  QVERIFY(splice.Insert(6, "<end>"));
  QVERIFY(splice.Insert(3, "1"));
  QVERIFY(splice.Insert(0, "<start>"));
  QVERIFY(splice.Insert(3, "2"));
  QVERIFY(!splice.Insert(7, "beyond"));
  QVERIFY(!splice.Insert(-1, "before"));
  QCOMPARE(splice.Text(), QByteArray("<start>abc12def<end>"));
  QCOMPARE(splice.Original(), QByteArray("abcdef"));
  QCOMPARE(TTextSplice().Text(), QByteArray());
}

QTEST_GUILESS_MAIN(TestBuildProject)
#include "test_build_project.moc"
