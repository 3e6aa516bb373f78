// The checked save: a file is replaced completely or not at all, under a
// full disk and beside symbolic links, and the one backup step that keeps a
// file at its path while the backup is replaced. The project file writer
// goes through the same path.

#include "core/tsavefile.h"
#include "driver/tsettingsfile.h"
#include "project/tqmakeproject.h"

#include "tfilesizelimit.h"
#include "ttestfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

using Test_Files::Marked_Missing::Read_File;

// Written past the checked save, to lay out what a test starts from.
void Write_Plain(const QString &path, const QByteArray &bytes)
{
  Test_Files::Checked::Write_File(path, bytes);
}

QStringList Entries(const QString &folder)
{
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

} // namespace

class TSaveTest : public QObject
{
  Q_OBJECT

private slots:
  void init() { QVERIFY(folder.isValid()); }
  void cleanup() { QDir(folder.path()).removeRecursively(); QDir().mkpath(folder.path()); }

  void Replaces_Completely();
  void Full_Disk_Keeps_Target_data();
  void Full_Disk_Keeps_Target();
  void Refuses_Link_data();
  void Refuses_Link();
  void Keep_Backup_data();
  void Keep_Backup();
  void Project_File_Under_Full_Disk_data();
  void Project_File_Under_Full_Disk();
  void Project_File_Refuses_Link();
  void Settings_Round_Trip_data();
  void Settings_Round_Trip();
  void Settings_Under_Full_Disk();
  void Settings_Keys_Without_Field();

private:
  QTemporaryDir folder;
};

void TSaveTest::Replaces_Completely()
{
  const QString path = folder.filePath("file.txt");
  Write_Plain(path, "old");
  QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  QString error;
  QVERIFY(TSaveFile::Write_File(path, "new content", &error));
  QCOMPARE(Read_File(path), QByteArray("new content"));
  const QFile::Permissions mode_bits(0x7777 & ~0x0f00);
  QCOMPARE(QFileInfo(path).permissions() & mode_bits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  QCOMPARE(Entries(folder.path()), QStringList("file.txt"));
}

void TSaveTest::Full_Disk_Keeps_Target_data()
{
  QTest::addColumn<bool>("existing");
  QTest::addColumn<int>("limit");
  QTest::addColumn<int>("size");
  // A short file stays in the write buffer until the commit, where a
  // failed flush went unnoticed; a long one fails in the write itself.
  for (bool existing : {true, false}) {
    const char *what = existing ? "replace" : "new";
    QTest::addRow("%s, nothing fits", what) << existing << 0 << 678;
    QTest::addRow("%s, short file cut", what) << existing << 100 << 678;
    QTest::addRow("%s, one byte short", what) << existing << 677 << 678;
    QTest::addRow("%s, long file cut", what) << existing << 40000 << 100000;
  }
}

void TSaveTest::Full_Disk_Keeps_Target()
{
  QFETCH(bool, existing);
  QFETCH(int, limit);
  QFETCH(int, size);
  const QString path = folder.filePath("app.pro");
  if (existing)
    Write_Plain(path, "TEMPLATE = app\n");
  QString error;
  bool saved = true;
  {
    TFileSizeLimit full(limit);
    saved = TSaveFile::Write_File(path, QByteArray(size, 'x'), &error);
  }
  QVERIFY(!saved);
  QVERIFY(!error.isEmpty());
  QCOMPARE(Read_File(path), existing ? QByteArray("TEMPLATE = app\n") : QByteArray("<missing>"));
  QCOMPARE(Entries(folder.path()), existing ? QStringList("app.pro") : QStringList());
}

void TSaveTest::Refuses_Link_data()
{
  QTest::addColumn<bool>("dangling");
  QTest::newRow("link to a file") << false;
  QTest::newRow("dangling link") << true;
}

// The link's target may be any file of the user's, anywhere.
void TSaveTest::Refuses_Link()
{
  QFETCH(bool, dangling);
  const QString target = folder.filePath("elsewhere.txt");
  if (!dangling)
    Write_Plain(target, "the user's");
  const QString path = folder.filePath("link.pro");
  QVERIFY(QFile::link(target, path));
  QString error;
  QVERIFY(!TSaveFile::Write_File(path, "written through", &error));
  QCOMPARE(error, QString("the path is a symbolic link"));
  QVERIFY(QFileInfo(path).isSymLink());
  QCOMPARE(Read_File(target), dangling ? QByteArray("<missing>") : QByteArray("the user's"));
}

void TSaveTest::Keep_Backup_data()
{
  QTest::addColumn<QString>("backup");  // what stands at the backup's path
  QTest::newRow("first backup") << "";
  QTest::newRow("older backup replaced") << "older";
  // A run cut short between the backup and the new file leaves both names.
  QTest::newRow("backup is the file already") << "second name";
}

void TSaveTest::Keep_Backup()
{
  QFETCH(QString, backup);
  const QString path = folder.filePath("form.cpp");
  Write_Plain(path, "current");
  if (backup == "older")
    Write_Plain(path + ".old", "older");
  if (backup == "second name")
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + ".old").constData()), 0);
  QString error;
  QVERIFY2(TSaveFile::Keep_Backup(path, path + ".old", &error), qPrintable(error));
  QCOMPARE(Read_File(path + ".old"), QByteArray("current"));
  QCOMPARE(Read_File(path), QByteArray("current"));
  QCOMPARE(Entries(folder.path()), QStringList({"form.cpp", "form.cpp.old"}));
  // The new file replaces the one at the path, not the backup beside it.
  QVERIFY(TSaveFile::Write_File(path, "new"));
  QCOMPARE(Read_File(path + ".old"), QByteArray("current"));
}

void TSaveTest::Project_File_Under_Full_Disk_data()
{
  QTest::addColumn<int>("limit");
  QTest::newRow("nothing fits") << 0;
  QTest::newRow("cut short") << 200;
}

// An existing project file became empty or cut short on a full disk, and
// the writer reported success.
void TSaveTest::Project_File_Under_Full_Disk()
{
  QFETCH(int, limit);
  const QByteArray user_lines = "TEMPLATE = app\n" + QByteArray("# the user's own line\n").repeated(30);
  Write_Plain(folder.filePath("app.pro"), user_lines);
  TQmakeProject project;
  project.Reset_Project(folder.path());
  QVERIFY(project.Read_Project("app.pro"));
  project.Add_Source("src/form.cpp");
  bool written = true;
  {
    TFileSizeLimit full(limit);
    written = project.Write_Project("app.pro");
  }
  QVERIFY(!written);
  QCOMPARE(project.Last_Error(), "Cannot write project file: " + folder.filePath("app.pro") + " (File too large)");
  QCOMPARE(Read_File(folder.filePath("app.pro")), user_lines);
}

void TSaveTest::Project_File_Refuses_Link()
{
  const QString target = folder.filePath("outside.txt");
  QVERIFY(QFile::link(target, folder.filePath("form.pro")));
  TQmakeProject project;
  project.Reset_Project(folder.path());
  QCOMPARE(project.Find_Project_Files(), QStringList());
  QVERIFY(project.New_Project("form"));
  QVERIFY(!project.Write_Project("form.pro"));
  QCOMPARE(project.Last_Error(), "Project file is a symbolic link, not changed: " + folder.filePath("form.pro"));
  QVERIFY(!QFileInfo::exists(target));
}

void TSaveTest::Settings_Round_Trip_data()
{
  QTest::addColumn<QString>("text");
  const QStringList texts = {"", " leading", "trailing ", "  ", "a,b", "a;b", "k=v", "quote\"d", "C:\\path\\",
                             "\\x41", "@at", "@@", "@ByteArray(x)", "@Variant(x)", "#hash", "[General]",
                             "tab\there", "line\nfeed", "cr\rlf", QString::fromUtf8("caf\xc3\xa9 cafe"),
                             QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac"), QString::fromUtf8("\xf0\x9f\x98\x80"),
                             QString(QChar(0x7f)) + "7f", QString(QChar(1)) + "abc"};
  for (const QString &text : texts)
    QTest::newRow(qPrintable(QString(text).toUtf8().toPercentEncoding())) << text;
}

// The settings file is written by hand now; QSettings must read every
// field back exactly as typed.
void TSaveTest::Settings_Round_Trip()
{
  QFETCH(QString, text);
  const QString path = folder.filePath("Settings.ini");
  TRunSettings values;
  values.Input_UI_File = text;
  values.Option_Class_Prefix = text + "P";
  values.Option_Right_Column = 77;
  values.Option_Update_Project_Check = true;
  values.Option_Enable_Translate_Check = false;
  {
    QSettings settings(path, QSettings::IniFormat);
    QString error;
    QVERIFY2(TSettingsFile::Save(settings, values, &error), qPrintable(error));
  }
  QSettings again(path, QSettings::IniFormat);
  QCOMPARE(again.status(), QSettings::NoError);
  const TRunSettings loaded = TSettingsFile::Load(again);
  QCOMPARE(loaded.Input_UI_File, text);
  QCOMPARE(loaded.Option_Class_Prefix, text + "P");
  QCOMPARE(loaded.Option_Object_Prefix, QString("d_"));
  QCOMPARE(loaded.Option_Right_Column, 77);
  QVERIFY(loaded.Option_Update_Project_Check);
  QVERIFY(!loaded.Option_Enable_Translate_Check);
  QCOMPARE(loaded.Output_Source_Path, QString("src"));
  QCOMPARE(again.childKeys().size(), 13);
}

// The dialog's settings file became empty on a full disk, and the next
// run from it failed for want of a project path.
void TSaveTest::Settings_Under_Full_Disk()
{
  const QString path = folder.filePath("Settings.ini");
  TRunSettings values;
  values.Output_Project_Path = "/home/user/project";
  {
    QSettings settings(path, QSettings::IniFormat);
    QVERIFY(TSettingsFile::Save(settings, values));
  }
  const QByteArray previous = Read_File(path);
  QVERIFY(previous.contains("Output_Project_Path=\"/home/user/project\""));
  values.Output_Project_Path = "/home/user/a-longer-project-path";
  for (int limit : {0, 100, previous.size() - 1}) {
    QSettings settings(path, QSettings::IniFormat);
    QString error;
    bool saved = true;
    {
      TFileSizeLimit full(limit);
      saved = TSettingsFile::Save(settings, values, &error);
    }
    QVERIFY(!saved);
    QVERIFY(error.startsWith("Cannot write settings file: " + path));
    QCOMPARE(Read_File(path), previous);
  }
  QCOMPARE(Entries(folder.path()), QStringList("Settings.ini"));
}

// The keys only the command line sets are written once they hold other
// than their default, and read back as written.
void TSaveTest::Settings_Keys_Without_Field()
{
  const QString path = folder.filePath("Settings.ini");
  TRunSettings values;
  values.Project_Kind = TProjectKind::Cmake;
  values.Cmake_Target = "tool";
  values.Option_Complete_Output = true;
  {
    QSettings settings(path, QSettings::IniFormat);
    QVERIFY(TSettingsFile::Save(settings, values));
  }
  QVERIFY(Read_File(path).endsWith("Project_Kind=\"cmake\"\nCmake_Target=\"tool\"\nComplete=true\n"));
  QSettings again(path, QSettings::IniFormat);
  const TRunSettings loaded = TSettingsFile::Load(again);
  QVERIFY(loaded.Project_Kind == TProjectKind::Cmake);
  QCOMPARE(loaded.Cmake_Target, QString("tool"));
  QVERIFY(loaded.Option_Complete_Output);
}

QTEST_APPLESS_MAIN(TSaveTest)
#include "test_save.moc"
