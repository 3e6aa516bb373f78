#include "project/tqmakeproject.h"
#include "ttestfiles.h"

#include <QtTest>

#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using TEntries = std::set<QString>;
Q_DECLARE_METATYPE(TEntries)

namespace {

QString Fixture(const QString &name)
{
  return QString(FW_TEST_DATA) + "/project/" + name;
}

using Test_Files::Marked_With_Path::Read_File;
using Test_Files::Checked::Write_File;

// What a new project is written with: the platform's line ends.
QByteArray Platform_Text(QByteArray text)
{
#ifdef Q_OS_WIN
  text.replace("\n", "\r\n");
#endif
  return text;
}

TEntries Entries(const QStringList &list)
{
  return TEntries(list.begin(), list.end());
}

#ifdef Q_OS_UNIX
// Runs body in a child process so that the limits it sets end with it; the
// child's exit code is body's result, 100 + n for a signal n.
int Run_In_Child(const std::function<int()> &body)
{
  const pid_t pid = fork();
  if (pid == 0)
    _exit(body());
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

int Expect_Failure(bool result, const TQmakeProject &project, const QString &message)
{
  if (result)
    return 1;
  if (project.Last_Error() != message) {
    fprintf(stderr, "last error: %s\n", qPrintable(project.Last_Error()));
    return 2;
  }
  return 0;
}
#endif

}

// The project record against small project texts and real files.
class TestProject : public QObject
{
  Q_OBJECT

private slots:
  void init();

  void Read_Project_data();
  void Read_Project();
  void Write_Back_data();
  void Write_Back();
  void Real_File_Round_Trip_data();
  void Real_File_Round_Trip();
  void New_Project_data();
  void New_Project();
  void Add_Entry_data();
  void Add_Entry();
  void Project_Path_data();
  void Project_Path();
  void Find_Project_Files();
  void Read_Missing_File_Keeps_Record();
  void Open_Failures_data();
  void Open_Failures();
  void Failed_Write_Keeps_File_data();
  void Failed_Write_Keeps_File();
  void Unread_File_Is_Not_Overwritten();
  void Refused_Files_data();
  void Refused_Files();
  void Unlistable_File_Name();
  void Backup_data();
  void Backup();
};

// Every test starts from the same system codec, whatever the machine uses.
void TestProject::init()
{
  QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

void TestProject::Read_Project_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QStringList>("after");
  QTest::addColumn<QStringList>("sources");
  QTest::addColumn<QStringList>("headers");

  QTest::newRow("worked example")
      << QByteArray("QT += widgets\n\nSOURCES += main.cpp \\\n    a.cpp\n\nHEADERS += a.h\n\nFORMS += a.ui\n")
      << QStringList{"QT += widgets", ""} << QStringList{"FORMS += a.ui"}
      << QStringList{"a.cpp", "main.cpp"} << QStringList{"a.h"};
  QTest::newRow("three-line statement")
      << QByteArray("SOURCES += a.cpp \\\n  b.cpp \\\n  c.cpp\n")
      << QStringList() << QStringList() << QStringList{"a.cpp", "b.cpp", "c.cpp"} << QStringList();
  // qmake's names are case-sensitive: these are variables of their own.
  QTest::newRow("other keys are kept")
      << QByteArray("sources += a.cpp\nSOURCES_EXTRA = b.cpp\nheaders.files = $$HEADERS\nSOURCES -= old.cpp\n"
                    "SOURCES ~= s/a/b/\n")
      << QStringList{"sources += a.cpp", "SOURCES_EXTRA = b.cpp", "headers.files = $$HEADERS", "SOURCES -= old.cpp",
                     "SOURCES ~= s/a/b/"}
      << QStringList() << QStringList() << QStringList();
  QTest::newRow("quoted entries and expressions stay whole")
      << QByteArray("SOURCES += \"my file.cpp\" 'b c.cpp' $$files(src/*.cpp, true) $${X}/d.cpp $$[QT_INSTALL_PREFIX]\n")
      << QStringList() << QStringList()
      << QStringList{"\"my file.cpp\"", "$$[QT_INSTALL_PREFIX]", "$$files(src/*.cpp, true)", "$${X}/d.cpp",
                     "'b c.cpp'"}
      << QStringList();
  QTest::newRow("comments are no entries")
      << QByteArray("SOURCES += main.cpp \\\n    a.cpp  # the a file\n    # old.cpp \\\nFORMS += f.ui\n")
      << QStringList() << QStringList{"# the a file", "    # old.cpp \\", "FORMS += f.ui"}
      << QStringList{"a.cpp", "main.cpp"}
      << QStringList();
  QTest::newRow("comment line inside a continued value")
      << QByteArray("SOURCES += a.cpp \\\n# old.cpp \\\n    b.cpp\n")
      << QStringList() << QStringList{"# old.cpp \\"} << QStringList{"a.cpp", "b.cpp"} << QStringList();
  QTest::newRow("comment ends the line before its backslash")
      << QByteArray("SOURCES += a.cpp # note \\\nb.cpp = x\n")
      << QStringList() << QStringList{"# note \\", "b.cpp = x"} << QStringList{"a.cpp"} << QStringList();
  QTest::newRow("statement behind a read stays")
      << QByteArray("SOURCES += main.cpp\nheaders.files = $$HEADERS\nHEADERS += a.h\n")
      << QStringList() << QStringList{"headers.files = $$HEADERS", "HEADERS += a.h"} << QStringList{"main.cpp"}
      << QStringList();
  QTest::newRow("entries that read variables stay behind a statement")
      << QByteArray("HEADERS += a.h\nSOURCES += $$PWD/a.cpp\nDIR = src\nSOURCES += $$files($$PWD/*.cpp)\n"
                    "SOURCES += $$DIR/b.cpp\nHEADERS += $$first(SOURCES)\n")
      << QStringList() << QStringList{"DIR = src", "SOURCES += $$DIR/b.cpp", "HEADERS += $$first(SOURCES)"}
      << QStringList{"$$PWD/a.cpp", "$$files($$PWD/*.cpp)"} << QStringList{"a.h"};
  QTest::newRow("assignment after a scope that set the variable stays")
      << QByteArray("unix {\n  SOURCES += u.cpp\n}\nSOURCES = a.cpp\nSOURCES += b.cpp\n")
      << QStringList{"unix {", "  SOURCES += u.cpp", "}", "SOURCES = a.cpp"} << QStringList()
      << QStringList{"b.cpp"} << QStringList();
  QTest::newRow("duplicates merge sorted") << QByteArray("SOURCES = b.cpp  a.cpp\tb.cpp B.cpp\n")
                                           << QStringList() << QStringList()
                                           << QStringList{"B.cpp", "a.cpp", "b.cpp"} << QStringList();
  QTest::newRow("scope before statements")
      << QByteArray("unix {\n    SOURCES += u.cpp\n}\nSOURCES += a.cpp\n")
      << QStringList{"unix {", "    SOURCES += u.cpp", "}"} << QStringList()
      << QStringList{"a.cpp"} << QStringList();
  QTest::newRow("scope after statements")
      << QByteArray("HEADERS += a.h\nwin32 {\n\tHEADERS += w.h \\\n\t\tx.h\n}\n")
      << QStringList() << QStringList{"win32 {", "\tHEADERS += w.h \\", "\t\tx.h", "}"}
      << QStringList() << QStringList{"a.h"};
  QTest::newRow("comments between statements")
      << QByteArray("QT += core\nSOURCES += a.cpp\n# one\n# two\nSOURCES += b.cpp\n")
      << QStringList{"QT += core"} << QStringList{"# one", "# two"}
      << QStringList{"a.cpp", "b.cpp"} << QStringList();
  QTest::newRow("blank lines fold")
      << QByteArray("\n\n  QT += core\n\n\n\n\tCONFIG += c++17\n")
      << QStringList{"  QT += core", "", "\tCONFIG += c++17"} << QStringList() << QStringList() << QStringList();
  QTest::newRow("blank line ends a continuation")
      << QByteArray("SOURCES += a.cpp \\\n\nFORMS += f.ui\n")
      << QStringList() << QStringList{"FORMS += f.ui"} << QStringList{"a.cpp"} << QStringList();
  QTest::newRow("resources statement kept")
      << QByteArray("SOURCES += a.cpp\nRESOURCES += r.qrc\n")
      << QStringList() << QStringList{"RESOURCES += r.qrc"} << QStringList{"a.cpp"} << QStringList();
  QTest::newRow("statement right after one of its kind")
      << QByteArray("SOURCES += a.cpp\nSOURCES += b.cpp\nHEADERS += a.h\nHEADERS += b.h\n")
      << QStringList() << QStringList() << QStringList{"a.cpp", "b.cpp"} << QStringList{"a.h", "b.h"};
  QTest::newRow("continuation line beginning with a key")
      << QByteArray("SOURCES += main.cpp \\\n    headers/x.cpp \\\n    b.cpp\n"
                    "HEADERS += a.h \\\n    sources/b.h \\\n    c.h\n")
      << QStringList() << QStringList() << QStringList{"b.cpp", "headers/x.cpp", "main.cpp"}
      << QStringList{"a.h", "c.h", "sources/b.h"};
  QTest::newRow("continued kept statement")
      << QByteArray("FORMS += main.ui \\\n    sources/dialog.ui\n# note \\\nSOURCES += a.cpp\n")
      << QStringList{"FORMS += main.ui \\", "    sources/dialog.ui", "# note \\"} << QStringList()
      << QStringList{"a.cpp"} << QStringList();
  QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList() << QStringList() << QStringList();
}

void TestProject::Read_Project()
{
  QFETCH(QByteArray, text);
  QFETCH(QStringList, before);
  QFETCH(QStringList, after);
  QFETCH(QStringList, sources);
  QFETCH(QStringList, headers);

  QTemporaryDir dir;
  Write_File(dir.filePath("p.pro"), text);
  TQmakeProject project;
  project.Reset_Project(dir.path());
  QVERIFY(project.Read_Project("p.pro"));
  QCOMPARE(project.lines_before, before);
  QCOMPARE(project.lines_after, after);
  QCOMPARE(project.sources, Entries(sources));
  QCOMPARE(project.headers, Entries(headers));
  QCOMPARE(project.resources, QString());
}

void TestProject::Write_Back_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QStringList>("add_sources");
  QTest::addColumn<QStringList>("add_headers");
  QTest::addColumn<QByteArray>("written");

  QTest::newRow("worked example")
      << QByteArray("QT += widgets\n\nSOURCES += main.cpp \\\n    a.cpp\n\nHEADERS += a.h\n\nFORMS += a.ui\n")
      << QStringList() << QStringList()
      << QByteArray("QT += widgets\n\nSOURCES +=\t\t\ta.cpp \\\n\t\t\t\t\tmain.cpp\n\n"
                    "HEADERS +=\t\t\ta.h\n\nFORMS += a.ui\n");
  QTest::newRow("no statements") << QByteArray("QT += core\n") << QStringList() << QStringList()
                                 << QByteArray("QT += core\n");
  QTest::newRow("no statements, class added")
      << QByteArray("QT += core\n# end\n") << QStringList{"src/a.cpp"} << QStringList{"src/a.h"}
      << QByteArray("QT += core\n# end\nSOURCES +=\t\t\tsrc/a.cpp\n\nHEADERS +=\t\t\tsrc/a.h\n\n");
  QTest::newRow("listed source stays once")
      << QByteArray("SOURCES += src/mainform.cpp zeta.cpp main.cpp\nFORMS += a.ui\n")
      << QStringList{"src/mainform.cpp"} << QStringList()
      << QByteArray("SOURCES +=\t\t\tmain.cpp \\\n\t\t\t\t\tsrc/mainform.cpp \\\n\t\t\t\t\tzeta.cpp\n\n"
                    "FORMS += a.ui\n");
  QTest::newRow("resources statement kept")
      << QByteArray("SOURCES += a.cpp\nRESOURCES += r.qrc\n") << QStringList() << QStringList()
      << QByteArray("SOURCES +=\t\t\ta.cpp\n\nRESOURCES += r.qrc\n");
  QTest::newRow("statements that cannot move stay, comments stay where they stood")
      << QByteArray("SOURCES += main.cpp \\\n    a.cpp  # the a file\nSOURCES -= old.cpp\nheaders.files = $$HEADERS\n"
                    "headers.path = /usr/include/x\nINSTALLS += headers\nHEADERS += a.h\n")
      << QStringList{"src/form.cpp"} << QStringList{"src/form.h"}
      << QByteArray("SOURCES +=\t\t\ta.cpp \\\n\t\t\t\t\tmain.cpp \\\n\t\t\t\t\tsrc/form.cpp\n\n"
                    "HEADERS +=\t\t\tsrc/form.h\n\n# the a file\nSOURCES -= old.cpp\nheaders.files = $$HEADERS\n"
                    "headers.path = /usr/include/x\nINSTALLS += headers\nHEADERS += a.h\n");
  QTest::newRow("quoted entries written back, added names with spaces quoted")
      << QByteArray("SOURCES = \"my file.cpp\" $$files(*.cpp)\n") << QStringList{"my src/a.cpp", "b#c.cpp"}
      << QStringList{"my src/a.h"}
      << QByteArray("SOURCES +=\t\t\t\"my file.cpp\" \\\n\t\t\t\t\t\"my src/a.cpp\" \\\n"
                    "\t\t\t\t\t$$files(*.cpp) \\\n\t\t\t\t\tb$${LITERAL_HASH}c.cpp\n\n"
                    "HEADERS +=\t\t\t\"my src/a.h\"\n\n");
  QTest::newRow("a file listed by a statement that stays is not added again")
      << QByteArray("SOURCES += main.cpp\nX = $$SOURCES\nSOURCES += src/a.cpp\n") << QStringList{"src/a.cpp"}
      << QStringList()
      << QByteArray("SOURCES +=\t\t\tmain.cpp\n\nX = $$SOURCES\nSOURCES += src/a.cpp\n");
  QTest::newRow("crlf line ends")
      << QByteArray("QT += core\r\n\r\nSOURCES += a.cpp \\\r\n  b.cpp\r\n# end\r\n") << QStringList()
      << QStringList{"a.h"}
      << QByteArray("QT += core\r\n\r\nSOURCES +=\t\t\ta.cpp \\\r\n\t\t\t\t\tb.cpp\r\n\r\n"
                    "HEADERS +=\t\t\ta.h\r\n\r\n# end\r\n");
  QTest::newRow("mixed line ends")
      << QByteArray("A = 1\r\nB = 2\nSOURCES += a.cpp\n") << QStringList() << QStringList()
      << QByteArray("A = 1\r\nB = 2\nSOURCES +=\t\t\ta.cpp\n\n");
  QTest::newRow("latin-1 bytes")
      << QByteArray("# Gr\xF6\xDF" "e\nSOURCES += \xE9t\xE9.cpp\n# \xE9t\xE9\n") << QStringList{"a.cpp"}
      << QStringList()
      << QByteArray("# Gr\xF6\xDF" "e\nSOURCES +=\t\t\ta.cpp \\\n\t\t\t\t\t\xE9t\xE9.cpp\n\n# \xE9t\xE9\n");
  QTest::newRow("byte order mark")
      << QByteArray("\xEF\xBB\xBF# Gr\xC3\xB6\xC3\x9F" "e\nSOURCES += a.cpp\n") << QStringList()
      << QStringList()
      << QByteArray("\xEF\xBB\xBF# Gr\xC3\xB6\xC3\x9F" "e\nSOURCES +=\t\t\ta.cpp\n\n");
}

void TestProject::Write_Back()
{
  QFETCH(QByteArray, text);
  QFETCH(QStringList, add_sources);
  QFETCH(QStringList, add_headers);
  QFETCH(QByteArray, written);

  QTemporaryDir dir;
  Write_File(dir.filePath("p.pro"), text);
  TQmakeProject project;
  project.Reset_Project(dir.path());
  QVERIFY(project.Read_Project("p.pro"));
  for (const QString &entry : add_sources)
    project.Add_Source(entry);
  for (const QString &entry : add_headers)
    project.Add_Header(entry);
  QVERIFY2(project.Write_Project("p.pro"), qPrintable(project.Last_Error()));
  QCOMPARE(Read_File(dir.filePath("p.pro")), written);
}

void TestProject::Real_File_Round_Trip_data()
{
  QTest::addColumn<QByteArray>("system_codec");

  QTest::newRow("utf-8 system") << QByteArray("UTF-8");
  QTest::newRow("latin-1 system") << QByteArray("ISO-8859-1");
}

void TestProject::Real_File_Round_Trip()
{
  QFETCH(QByteArray, system_codec);

  QTextCodec::setCodecForLocale(QTextCodec::codecForName(system_codec));
  QTemporaryDir dir;
  Write_File(dir.filePath("editor.pro"), Read_File(Fixture("utf8_project.pro")));
  TQmakeProject project;
  project.Reset_Project(dir.path());
  QVERIFY(project.Read_Project("editor.pro"));
  QVERIFY(project.Add_Source("src/mainform.cpp"));
  QVERIFY(project.Add_Header("src/mainform.h"));
  QVERIFY(!project.Add_Source("main.cpp"));
  QVERIFY(project.Write_Project("editor.pro"));
  QCOMPARE(Read_File(dir.filePath("editor.pro")), Read_File(Fixture("utf8_project_updated.pro")));
  if (system_codec == "UTF-8")
    QCOMPARE(project.lines_before.first(), QString::fromUtf8("# Größe des Hauptfensters — Projekt für den Editor"));
}

void TestProject::New_Project_data()
{
  QTest::addColumn<bool>("with_files");
  QTest::addColumn<QByteArray>("block");

  QTest::newRow("no files") << false << QByteArray();
  QTest::newRow("class, main.cpp and resources")
      << true
      << QByteArray("SOURCES +=\t\t\tmain.cpp \\\n\t\t\t\t\tsrc/mainform.cpp\n\nHEADERS +=\t\t\tsrc/mainform.h\n\n"
                    "RESOURCES +=\t\tres/mainform.qrc\n\n");
}

void TestProject::New_Project()
{
  QFETCH(bool, with_files);
  QFETCH(QByteArray, block);

  QTemporaryDir dir;
  TQmakeProject project;
  project.Reset_Project(dir.path());
  QVERIFY(project.New_Project("mainform"));
  QCOMPARE(project.lines_before.size(), 38);
  QVERIFY(project.lines_after.isEmpty());
  if (with_files) {
    project.Set_Resources("res/mainform.qrc");
    project.Add_Source("src/mainform.cpp");
    project.Add_Header("src/mainform.h");
    project.Add_Source("main.cpp");
  }
  QVERIFY(project.Write_Project("mainform.pro"));
  QCOMPARE(Read_File(dir.filePath("mainform.pro")),
           Platform_Text(Read_File(Fixture("new_mainform.pro")) + block));
}

void TestProject::Add_Entry_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("header");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<bool>("added");

  QTest::newRow("new source") << QByteArray("SOURCES += main.cpp\n") << false << "src/a.cpp" << true;
  QTest::newRow("source already listed") << QByteArray("SOURCES += src/a.cpp\n") << false << "src/a.cpp" << false;
  QTest::newRow("header already listed") << QByteArray("HEADERS += a.h\n") << true << "a.h" << false;
  QTest::newRow("case matters") << QByteArray("HEADERS += a.h\n") << true << "A.h" << true;
  QTest::newRow("sets are separate") << QByteArray("HEADERS += a.h\n") << false << "a.h" << true;
}

void TestProject::Add_Entry()
{
  QFETCH(QByteArray, text);
  QFETCH(bool, header);
  QFETCH(QString, entry);
  QFETCH(bool, added);

  QTemporaryDir dir;
  Write_File(dir.filePath("p.pro"), text);
  TQmakeProject project;
  project.Reset_Project(dir.path());
  QVERIFY(project.Read_Project("p.pro"));
  const auto add = [&]() { return header ? project.Add_Header(entry) : project.Add_Source(entry); };
  const TEntries &entries = header ? project.headers : project.sources;
  const size_t size = entries.size();

  QCOMPARE(add(), added);
  QCOMPARE(entries.size(), size + (added ? 1 : 0));
  QVERIFY(!add());
  QCOMPARE(project.Last_Error(), "Project file already exists: " + entry);
  QCOMPARE(entries.size(), size + (added ? 1 : 0));
  QCOMPARE(entries.count(entry), size_t(1));
}

void TestProject::Project_Path_data()
{
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<bool>("current_folder");

  QTest::newRow("plain") << "" << false;
  QTest::newRow("trailing slash") << "/" << false;
  QTest::newRow("empty path is the current folder") << "" << true;
}

void TestProject::Project_Path()
{
  QFETCH(QString, suffix);
  QFETCH(bool, current_folder);

  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  if (current_folder)
    QVERIFY(QDir::setCurrent(dir.path()));
  const QString prefix = current_folder ? QString() : dir.path() + "/";
  TQmakeProject project;
  project.Reset_Project(current_folder ? QString() : dir.path() + suffix);

  QVERIFY(!project.Read_Project("missing.pro"));
  QCOMPARE(project.Last_Error(), "Project file does not exist: " + prefix + "missing.pro");
  project.New_Project("x");
  const bool written = project.Write_Project("x.pro");
  QDir::setCurrent(previous);
  QVERIFY(written);
  QVERIFY(QFileInfo(dir.filePath("x.pro")).isFile());
}

void TestProject::Find_Project_Files()
{
  QTemporaryDir dir;
  for (const char *name : {"a.pro", "B.PRO", ".hidden.pro", "notes.txt", "a.pro.user", "pro"})
    Write_File(dir.filePath(name), "QT += core\n");
  QVERIFY(QDir(dir.path()).mkdir("folder.pro"));
  QVERIFY(QFile::link(dir.filePath("a.pro"), dir.filePath("link.pro")));

  TQmakeProject project;
  project.Reset_Project(dir.path());
  QStringList found = project.Find_Project_Files();
  found.sort();
  QCOMPARE(found, (QStringList{".hidden.pro", "B.PRO", "a.pro"}));

  project.Reset_Project(dir.filePath("nowhere"));
  QVERIFY(project.Find_Project_Files().isEmpty());
}

void TestProject::Read_Missing_File_Keeps_Record()
{
  QTemporaryDir dir;
  Write_File(dir.filePath("p.pro"), "QT += core\nSOURCES += a.cpp\n# end\n");
  TQmakeProject project;
  project.Reset_Project(dir.path());
  QVERIFY(project.Read_Project("p.pro"));
  project.Set_Resources("res/p.qrc");

  QVERIFY(!project.Read_Project("missing.pro"));
  QCOMPARE(project.Last_Error(), "Project file does not exist: " + dir.filePath("missing.pro"));
  QCOMPARE(project.lines_before, QStringList{"QT += core"});
  QCOMPARE(project.lines_after, QStringList{"# end"});
  QCOMPARE(project.sources, Entries({"a.cpp"}));
  QCOMPARE(project.resources, QString("res/p.qrc"));
}

void TestProject::Open_Failures_data()
{
  QTest::addColumn<bool>("write");
  QTest::addColumn<QString>("file_name");
  QTest::addColumn<QString>("message");

  // Each names the file and the reason.
  QTest::newRow("read a folder") << false << "folder.pro"
                                 << "Cannot open project file: %1 (file to open is a directory)";
  QTest::newRow("write over a folder") << true << "folder.pro" << "Cannot open project file: %1 (the path is a folder)";
  QTest::newRow("write into a missing folder")
      << true << "nowhere/p.pro" << "Cannot open project file: %1 (No such file or directory)";
}

void TestProject::Open_Failures()
{
  QFETCH(bool, write);
  QFETCH(QString, file_name);
  QFETCH(QString, message);

  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkdir("folder.pro"));
  TQmakeProject project;
  project.Reset_Project(dir.path());
  project.New_Project("p");
  QVERIFY(!(write ? project.Write_Project(file_name) : project.Read_Project(file_name)));
  QCOMPARE(project.Last_Error(), message.arg(dir.filePath(file_name)));
  QVERIFY(QFileInfo(dir.filePath("folder.pro")).isDir());
}

void TestProject::Failed_Write_Keeps_File_data()
{
  QTest::addColumn<bool>("existing");

  QTest::newRow("existing project file") << true;
  QTest::newRow("new project file") << false;
}

// A write cut short by a full disk must leave the old file, or none, behind.
void TestProject::Failed_Write_Keeps_File()
{
#ifdef Q_OS_UNIX
  QFETCH(bool, existing);

  QTemporaryDir dir;
  const QByteArray original("QT += core\nSOURCES += main.cpp\n# keep me\n");
  if (existing)
    Write_File(dir.filePath("p.pro"), original);
  const QStringList entries_before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
  TQmakeProject project;
  project.Reset_Project(dir.path());
  if (existing)
    QVERIFY(project.Read_Project("p.pro"));
  for (int i = 0; i < 2000; ++i)
    project.Add_Source(QString("src/file_%1.cpp").arg(i, 4, 10, QChar('0')));

  const int code = Run_In_Child([&]() {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {1024, 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
      return 3;
    return Expect_Failure(project.Write_Project("p.pro"), project,
                          "Cannot write project file: " + dir.filePath("p.pro") + " (File too large)");
  });
  QCOMPARE(code, 0);
  if (existing)
    QCOMPARE(Read_File(dir.filePath("p.pro")), original);
  QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), entries_before);
#else
  QSKIP("needs a file size limit");
#endif
}

// The record of a file that could not be read holds none of its lines, so
// writing it back would replace the user's project by the bare block.
void TestProject::Unread_File_Is_Not_Overwritten()
{
#ifdef Q_OS_UNIX
  QTemporaryDir dir;
  const QByteArray original("QT += core\nSOURCES += main.cpp\n# keep me\n");
  Write_File(dir.filePath("p.pro"), original);
  const QString path = dir.filePath("p.pro");

  const int code = Run_In_Child([&]() {
    rlimit limit = {0, 0};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
      return 3;
    const rlimit no_files = {0, limit.rlim_max};
    TQmakeProject project;
    project.Reset_Project(dir.path());
    if (setrlimit(RLIMIT_NOFILE, &no_files) != 0)
      return 3;
    const int read = Expect_Failure(project.Read_Project("p.pro"), project,
                                    "Cannot open project file: " + path + " (Too many open files)");
    if (read != 0 || setrlimit(RLIMIT_NOFILE, &limit) != 0)
      return 10 + read;
    project.Add_Source("src/a.cpp");
    return 20 + Expect_Failure(project.Write_Project("p.pro"), project, "Cannot write project file: " + path);
  });
  QCOMPARE(code, 20);
  QCOMPARE(Read_File(path), original);
#else
  QSKIP("needs a file descriptor limit");
#endif
}

void TestProject::Refused_Files_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("on_read");
  QTest::addColumn<QString>("message");

  const QString unreadable = "Project file not updated: %1, line ";
  QTest::newRow("subdirs project") << QByteArray("TEMPLATE = subdirs\nSUBDIRS = app lib\n") << true
                                   << "Project file not updated: %1 has TEMPLATE subdirs; only app and lib projects "
                                      "are updated";
  QTest::newRow("template in a scope") << QByteArray("TEMPLATE = app\nwin32 {\n  TEMPLATE = aux\n}\n") << true
                                       << "Project file not updated: %1 has TEMPLATE aux; only app and lib projects "
                                          "are updated";
  QTest::newRow("template from a variable")
      << QByteArray("TEMPLATE = $$KIND\n") << true
      << "Project file not updated: %1 has TEMPLATE $$KIND; only app and lib projects are updated";
  QTest::newRow("unclosed scope") << QByteArray("unix {\nSOURCES += a.cpp\n") << true
                                  << unreadable + "1: braces do not balance";
  QTest::newRow("excess closing brace") << QByteArray("QT += core\n}\n") << true
                                        << unreadable + "2: braces do not balance";
  QTest::newRow("unclosed quote")
      << QByteArray("QT += core\nSOURCES += \"a b.cpp\n") << true
      << unreadable + "2: the entries of this statement cannot be told apart";
  QTest::newRow("unclosed call")
      << QByteArray("SOURCES += $$files(src/*.cpp\n") << true
      << unreadable + "1: the entries of this statement cannot be told apart";
  QTest::newRow("parentheses outside a call")
      << QByteArray("SOURCES += a(b c).cpp\n") << true
      << unreadable + "1: the entries of this statement cannot be told apart";
  QTest::newRow("later assignment would drop the added file")
      << QByteArray("SOURCES += a.cpp\nQT += core\nSOURCES = b.cpp\n") << false
      << "Project file not updated: %1, line 3 would take the added files out of SOURCES again";
  QTest::newRow("later removal of the added file")
      << QByteArray("SOURCES += a.cpp\nunix: SOURCES -= src/a.cpp\n") << false
      << "Project file not updated: %1, line 2 would take the added files out of SOURCES again";
  QTest::newRow("later removal by an expression")
      << QByteArray("HEADERS += a.h\nHEADERS -= $$OLD\n") << false
      << "Project file not updated: %1, line 2 would take the added files out of HEADERS again";
}

// A file that cannot be read for certain, one that lists no source files
// and one where the added files would not stay listed are left untouched.
void TestProject::Refused_Files()
{
  QFETCH(QByteArray, text);
  QFETCH(bool, on_read);
  QFETCH(QString, message);

  QTemporaryDir dir;
  const QString path = dir.filePath("p.pro");
  Write_File(path, text);
  TQmakeProject project;
  project.Reset_Project(dir.path());
  const bool read = project.Read_Project("p.pro");
  QCOMPARE(read, !on_read);
  if (read) {
    project.Add_Source("src/a.cpp");
    project.Add_Header("src/a.h");
  }
  QVERIFY(!project.Write_Project("p.pro"));
  QCOMPARE(project.Last_Error(), on_read ? "Cannot write project file: " + path : message.arg(path));
  QCOMPARE(Read_File(path), text);
  QVERIFY(!QFile::exists(path + ".old"));
  if (on_read) {
    TQmakeProject reader;
    reader.Reset_Project(dir.path());
    QVERIFY(!reader.Read_Project("p.pro"));
    QCOMPARE(reader.Last_Error(), message.arg(path));
  }
}

// A name qmake cannot read back as one entry is not written as a guess.
void TestProject::Unlistable_File_Name()
{
  QTemporaryDir dir;
  const QString path = dir.filePath("p.pro");
  const QByteArray text("SOURCES += a.cpp\n");
  Write_File(path, text);
  TQmakeProject project;
  project.Reset_Project(dir.path());
  QVERIFY(project.Read_Project("p.pro"));
  QVERIFY(project.Add_Source("src/b.cpp"));
  QVERIFY(!project.Add_Header("src/it\"s.h"));
  QCOMPARE(project.Last_Error(), QString("Cannot list file name in project file: src/it\"s.h"));
  QVERIFY(!project.Write_Project("p.pro"));
  QCOMPARE(project.Last_Error(), "Project file not updated: " + path + " cannot list the file name src/it\"s.h");
  QCOMPARE(Read_File(path), text);
  QVERIFY(!QFile::exists(path + ".old"));
}

void TestProject::Backup_data()
{
  QTest::addColumn<bool>("older_backup");
  QTest::addColumn<bool>("changed");

  QTest::newRow("first backup") << false << true;
  QTest::newRow("older backup replaced") << true << true;
  QTest::newRow("unchanged file is not written") << true << false;
}

void TestProject::Backup()
{
  QFETCH(bool, older_backup);
  QFETCH(bool, changed);

  QTemporaryDir dir;
  const QString path = dir.filePath("p.pro");
  const QByteArray original("QT += core\nSOURCES +=\t\t\ta.cpp\n\n");
  Write_File(path, original);
  if (older_backup)
    Write_File(path + ".old", "older\n");
  QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
  const QDateTime written_at = QFileInfo(path).lastModified();
  TQmakeProject project;
  project.Reset_Project(dir.path());
  QVERIFY(project.Read_Project("p.pro"));
  if (changed)
    project.Add_Source("b.cpp");
  QVERIFY(project.Write_Project("p.pro"));

  if (!changed) {
    QCOMPARE(Read_File(path), original);
    QCOMPARE(QFileInfo(path).lastModified(), written_at);
    QCOMPARE(Read_File(path + ".old"), QByteArray("older\n"));
    return;
  }
  QCOMPARE(Read_File(path), QByteArray("QT += core\nSOURCES +=\t\t\ta.cpp \\\n\t\t\t\t\tb.cpp\n\n"));
  QCOMPARE(Read_File(path + ".old"), original);
}

QTEST_APPLESS_MAIN(TestProject)
#include "test_project.moc"
