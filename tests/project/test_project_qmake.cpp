#include "project/tqmakeproject.h"
#include "ttestfiles.h"

#include <QtTest>

// Qt's own qmake judges every update: it evaluates each project file before
// and after, and apart from the added files every variable must keep its
// value, and qmake must read the written file without a complaint. (qmake
// refuses a file with a byte order mark outright, so such a file is judged
// by a copy without the mark.)

namespace {

using Test_Files::Marked_With_Path::Read_File;
using Test_Files::Write_File;

QString Qmake_Path()
{
  const QString path = QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/qmake";
  return QFileInfo(path).isExecutable() ? path : QString();
}

struct TEvaluation
{
  QMap<QString, QString> values;
  QString complaints;
  bool finished = false;
};

const char Byte_Order_Mark[] = "\xEF\xBB\xBF";

// qmake -E prints every variable after the whole evaluation, one
// "NAME = value" line each.
TEvaluation Evaluate(const QString &folder, const QString &file_name)
{
  TEvaluation evaluation;
  QString evaluated = file_name;
  QByteArray text = Read_File(folder + '/' + file_name);
  if (text.startsWith(Byte_Order_Mark)) {
    evaluated = "without_mark.pro";
    if (!Write_File(folder + '/' + evaluated, text.mid(3)))
      return evaluation;
  }
  QProcess qmake;
  qmake.setWorkingDirectory(folder);
  qmake.start(Qmake_Path(), {"-E", evaluated});
  evaluation.finished = qmake.waitForFinished(120000) && qmake.exitStatus() == QProcess::NormalExit &&
                        qmake.exitCode() == 0;
  for (const QString &line : QString::fromUtf8(qmake.readAllStandardOutput()).split('\n')) {
    const int equals = line.indexOf(" =");
    if (equals > 0) {
      // Only the separator goes: other white space belongs to the value.
      QString value = line.mid(equals + 2);
      if (value.startsWith(' '))
        value.remove(0, 1);
      evaluation.values.insert(line.left(equals), value);
    }
  }
  for (const QString &line : QString::fromUtf8(qmake.readAllStandardError()).split('\n')) {
    if (!line.isEmpty() && !line.startsWith("Info: creating stash file"))
      evaluation.complaints += line + '\n';
  }
  return evaluation;
}

// The elements of a value as qmake -E prints it: an element that holds a
// space is quoted.
QSet<QString> Elements(const QString &value)
{
  QSet<QString> elements;
  QString element;
  bool quoted = false;
  for (int i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    if (c == '\\' && i + 1 < value.size()) {
      element += value.at(++i);
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ' ' && !quoted) {
      if (!element.isEmpty())
        elements.insert(element);
      element.clear();
    } else {
      element += c;
    }
  }
  if (!element.isEmpty())
    elements.insert(element);
  return elements;
}

QStringList Sorted(const QSet<QString> &elements)
{
  QStringList list = elements.values();
  list.sort();
  return list;
}

// "name=text" presets for further files of the project, \n for a line end.
void Make_Files(const QString &folder, const QStringList &files)
{
  for (const QString &file : files) {
    const int equals = file.indexOf('=');
    QVERIFY(Write_File(folder + '/' + file.left(equals), file.mid(equals + 1).replace("\\n", "\n").toUtf8()));
  }
}

bool Update(const QString &folder, const QStringList &sources, const QStringList &headers, QString *error)
{
  TQmakeProject project;
  project.Reset_Project(folder);
  const bool done = project.Read_Project("p.pro") && [&]() {
    for (const QString &entry : sources)
      project.Add_Source(entry);
    for (const QString &entry : headers)
      project.Add_Header(entry);
    return project.Write_Project("p.pro");
  }();
  *error = project.Last_Error();
  return done;
}

const char Real_Project[] =
    "# Editor application\n"
    "QT       += core gui\n"
    "greaterThan(QT_MAJOR_VERSION, 4): QT += widgets\n"
    "\n"
    "TARGET = editor\n"
    "TEMPLATE = app\n"
    "include(common.pri)\n"
    "DEFINES += QT_DEPRECATED_WARNINGS\n"
    "\n"
    "SOURCES += \\\n"
    "        main.cpp \\\n"
    "      mainwindow.cpp\\\n"
    "\t\t  document.cpp   \\\n"
    "  settings.cpp\n"
    "\n"
    "HEADERS += \\\n"
    "    mainwindow.h \\\n"
    "    document.h\n"
    "\n"
    "FORMS += \\\n"
    "    mainwindow.ui\n"
    "\n"
    "CONFIG(debug, debug|release) {\n"
    "    DEFINES += EDITOR_DEBUG\n"
    "    SOURCES += debugpanel.cpp\n"
    "} else {\n"
    "    DEFINES += NDEBUG\n"
    "}\n"
    "\n"
    "unix:!macx {\n"
    "    SOURCES += platform_unix.cpp\n"
    "    LIBS += -lX11\n"
    "}\n"
    "win32: SOURCES += platform_win.cpp\n"
    "macx {\n"
    "    ICON = res/editor.icns\n"
    "}\n"
    "\n"
    "# Extra sources\n"
    "SOURCES += \\\n"
    "    export.cpp\n"
    "\n"
    "RESOURCES += \\\n"
    "    editor.qrc\n"
    "\n"
    "DISTFILES += \\\n"
    "    README.md \\\n"
    "    LICENSE\n"
    "\n"
    "target.path = /opt/$${TARGET}/bin\n"
    "docs.files = README.md\n"
    "docs.path = /opt/$${TARGET}/doc\n"
    "INSTALLS += target docs\n";

} // namespace

class TestProjectQmake : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void Qmake_Agrees_data();
  void Qmake_Agrees();
  void Keep_Layout_data();
  void Keep_Layout();
};

void TestProjectQmake::initTestCase()
{
  if (Qmake_Path().isEmpty())
    QSKIP("Qt's qmake is not installed");
}

void TestProjectQmake::init()
{
  QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

void TestProjectQmake::Qmake_Agrees_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QStringList>("files");
  QTest::addColumn<QStringList>("sources");
  QTest::addColumn<QStringList>("headers");
  // Variables that read SOURCES or HEADERS behind the block, where the
  // added files are listed too: "name=+SOURCES" for one that gains them,
  // "name=value" for the value qmake gives it after the update.
  QTest::addColumn<QStringList>("derived");

  const QStringList form_source{"src/form.cpp"};
  const QStringList form_header{"src/form.h"};

  QTest::newRow("comments, removals and dotted keys")
      << QByteArray("SOURCES += main.cpp \\\n    a.cpp  # the a file\nSOURCES -= old.cpp\nheaders.files = $$HEADERS\n"
                    "headers.path = /usr/include/x\nINSTALLS += headers\nHEADERS += a.h\n")
      << QStringList() << form_source << form_header << QStringList{"headers.files=+HEADERS"};
  QTest::newRow("comment line inside a continued list")
      << QByteArray("SOURCES += a.cpp \\\n# old.cpp \\\n    b.cpp \\\n    # c.cpp\n    d.cpp\nHEADERS = a.h\n")
      << QStringList() << form_source << form_header << QStringList();
  QTest::newRow("comment before a backslash ends the statement")
      << QByteArray("SOURCES += a.cpp # more \\\nb.cpp = 1\n") << QStringList() << form_source << form_header
      << QStringList();
  QTest::newRow("quoted entries and names with spaces")
      << QByteArray("SOURCES += \"my file.cpp\" 'other file.cpp' plain.cpp\n") << QStringList()
      << QStringList{"my src/form.cpp", "my src/main.cpp"} << QStringList{"my src/form.h"} << QStringList();
  QTest::newRow("names qmake would read as syntax")
      << QByteArray("SOURCES += a.cpp\n") << QStringList() << QStringList{"odd#name.cpp", "price$.cpp", "f(1).cpp"}
      << QStringList() << QStringList();
  QTest::newRow("expressions and function calls")
      << QByteArray("PARTS = x y\nSOURCES += $$PWD/a.cpp $$join(PARTS, \".cpp \", pre_, .cpp) $${PARTS}.c "
                    "$$files(nothing/*.cpp)\nHEADERS *= $$[QT_INSTALL_HEADERS]/QtCore/qglobal.h\n")
      << QStringList() << form_source << form_header << QStringList();
  QTest::newRow("keys that only look alike")
      << QByteArray("sources += lower.cpp\nSOURCES_DIR = src\nSOURCES_EXTRA = extra.cpp\nHEADERS_DIR = inc\nsources.path = /x\n"
                    "SOURCES = a.cpp\nHEADERS.files = h\n")
      << QStringList() << form_source << form_header << QStringList();
  QTest::newRow("assignment operators")
      << QByteArray("HEADERS = a.h\nSOURCES *= a.cpp\nSOURCES += a.cpp b.cpp\nHEADERS *= a.h b.h\n")
      << QStringList() << QStringList{"a.cpp", "src/form.cpp"} << form_header << QStringList();
  QTest::newRow("several statements with lines between")
      << QByteArray("QT += core\nSOURCES += a.cpp\n# one\nCONFIG += c++17\n\nSOURCES += b.cpp\nFORMS += f.ui\n"
                    "HEADERS += b.h\nSOURCES += c.cpp\n")
      << QStringList() << form_source << form_header << QStringList();
  QTest::newRow("reads between statements")
      << QByteArray("SOURCES += main.cpp\nCOUNT = $$size(SOURCES)\nfor(f, SOURCES): OBJS += $$basename(f)\n"
                    "SOURCES += late.cpp\nHEADERS += a.h\nALL = $$SOURCES $$HEADERS\n")
      << QStringList() << form_source << form_header << QStringList{"ALL=+SOURCES", "ALL=+HEADERS", "OBJS=main.cpp form.cpp", "COUNT=2"};
  // The block lists its entries at the place of the first statement.
  QTest::newRow("expressions read where they stood")
      << QByteArray("SOURCES += main.cpp\nDIR = src\nSOURCES += $$DIR/a.cpp $${DIR}/b.cpp $$join(DIR,,,/c.cpp)\n"
                    "SOURCES += $$PWD/d.cpp $$files($$PWD/*.cpp) $$[QT_INSTALL_PREFIX]/e.cpp\n")
      << QStringList() << form_source << form_header << QStringList();
  QTest::newRow("entries that read the other list")
      << QByteArray("HEADERS += a.h\nSOURCES += a.cpp $$HEADERS\nHEADERS += b.h\nSOURCES += $$first(HEADERS)\n")
      << QStringList() << form_source << form_header << QStringList{"SOURCES=+HEADERS"};
  QTest::newRow("assignment after a scope that set the variable")
      << QByteArray("unix {\n  SOURCES += u.cpp\n}\nwin32:SOURCES += w.cpp\nSOURCES = a.cpp\nSOURCES += b.cpp\n")
      << QStringList() << form_source << form_header << QStringList();
  QTest::newRow("include between statements")
      << QByteArray("SOURCES += main.cpp\ninclude(part.pri)\nSOURCES += b.cpp\nHEADERS += b.h\n")
      << QStringList{"part.pri=SOURCES += part.cpp\\nPART_SOURCES = $$SOURCES\\n"} << form_source << form_header
      << QStringList{"PART_SOURCES=+SOURCES"};
  QTest::newRow("project files as real projects write them")
      << QByteArray(Real_Project) << QStringList{"common.pri=INCLUDEPATH += $$PWD/include\\nCONFIG += c++17\\n"}
      << QStringList{"src/form.cpp", "main.cpp"} << form_header << QStringList();
  QTest::newRow("crlf line ends")
      << QByteArray(Real_Project).replace("\n", "\r\n")
      << QStringList{"common.pri=INCLUDEPATH += $$PWD/include\\n"} << form_source << form_header << QStringList();
  QTest::newRow("byte order mark")
      << QByteArray("\xEF\xBB\xBFQT += widgets\nSOURCES += caf\xC3\xA9.cpp\nHEADERS += a.h\n") << QStringList()
      << form_source << form_header << QStringList();
  QTest::newRow("library")
      << QByteArray("TEMPLATE = lib\nCONFIG += staticlib\nVERSION = 1.2.0\nHEADERS = a.h\nSOURCES = a.cpp\n")
      << QStringList() << form_source << form_header << QStringList();
  // qmake splits at spaces and tabs only.
  QTest::newRow("other white space is part of a name")
      << QByteArray("SOURCES += a.cpp\xC2\xA0" "b.cpp c.cpp\fd.cpp\nHEADERS += a.h \\\xC2\xA0\nX = 1\n"
                    "\xC2\xA0SOURCES += k.cpp\n")
      << QStringList() << form_source << form_header << QStringList();
  QTest::newRow("quoted template")
      << QByteArray("TEMPLATE = \"app\"\nSOURCES += a.cpp\n") << QStringList() << form_source << form_header
      << QStringList();
  QTest::newRow("latin-1 bytes")
      << QByteArray("# Gr\xF6\xDF" "e\nSOURCES += \xE9t\xE9.cpp\nDEFINES += CITY=M\xFC" "nchen\n")
      << QStringList() << form_source << form_header << QStringList();
  QTest::newRow("nothing listed yet")
      << QByteArray("QT += widgets\nTEMPLATE = app\n") << QStringList() << QStringList{"src/form.cpp", "src/main.cpp"}
      << form_header << QStringList();
  // The block appended at the end must not become part of the last value.
  QTest::newRow("last value continues")
      << QByteArray("QT += widgets\nDISTFILES += README \\\n") << QStringList() << form_source << form_header
      << QStringList();
  QTest::newRow("last value continues past a comment line")
      << QByteArray("DISTFILES += README \\\n# more to come\n") << QStringList() << form_source << form_header
      << QStringList();
  QTest::newRow("last value continues, no final line end")
      << QByteArray("DISTFILES += README \\") << QStringList() << form_source << form_header << QStringList();
  QTest::newRow("everything already listed")
      << QByteArray("SOURCES +=\t\t\tsrc/form.cpp\n\nHEADERS +=\t\t\tsrc/form.h\n\n") << QStringList() << form_source
      << form_header << QStringList();
}

void TestProjectQmake::Qmake_Agrees()
{
  QFETCH(QByteArray, text);
  QFETCH(QStringList, files);
  QFETCH(QStringList, sources);
  QFETCH(QStringList, headers);
  QFETCH(QStringList, derived);

  QTemporaryDir dir;
  const QString path = dir.filePath("p.pro");
  QVERIFY(Write_File(path, text));
  Make_Files(dir.path(), files);
  // The first run probes the compiler and keeps what it found, which adds
  // variables to every later run.
  Evaluate(dir.path(), "p.pro");
  const TEvaluation before = Evaluate(dir.path(), "p.pro");
  QVERIFY2(before.finished && before.complaints.isEmpty(), qPrintable(before.complaints));

  QString error;
  QVERIFY2(Update(dir.path(), sources, headers, &error), qPrintable(error));
  const QByteArray written = Read_File(path);
  QCOMPARE(written.startsWith(Byte_Order_Mark), text.startsWith(Byte_Order_Mark));
  if (written != text)
    QCOMPARE(Read_File(path + ".old"), text);
  TEvaluation after = Evaluate(dir.path(), "p.pro");
  QVERIFY2(after.finished, qPrintable(after.complaints));
  QCOMPARE(after.complaints, QString());

  QMap<QString, QSet<QString>> grown;
  grown["SOURCES"] = QSet<QString>(sources.begin(), sources.end());
  grown["HEADERS"] = QSet<QString>(headers.begin(), headers.end());
  QMap<QString, QString> changed;
  for (const QString &entry : derived) {
    const QString name = entry.section('=', 0, 0);
    const QString value = entry.section('=', 1);
    if (value.startsWith('+'))
      grown[name] += grown.value(value.mid(1));
    else
      changed[name] = value;
  }
  QMap<QString, QString> expected = before.values;
  expected.remove("_DATE_"); // the time of the run
  for (auto value = grown.cbegin(); value != grown.cend(); ++value) {
    if (!value.value().isEmpty() && !expected.contains(value.key()))
      expected.insert(value.key(), QString());
  }
  after.values.remove("_DATE_");
  QCOMPARE(after.values.keys(), expected.keys());
  for (auto value = expected.cbegin(); value != expected.cend(); ++value) {
    const QString &name = value.key();
    const QString found = after.values.value(name);
    if (changed.contains(name))
      QCOMPARE(found, changed.value(name));
    else if (grown.contains(name))
      QCOMPARE(Sorted(Elements(found)), Sorted(Elements(value.value()) + grown.value(name)));
    else
      QVERIFY2(found == value.value(), qPrintable(name + " = " + found + ", was " + value.value()));
  }

  // The second run finds everything listed: nothing is written, and the
  // backup still holds the file as the user had it.
  QVERIFY2(Update(dir.path(), sources, headers, &error), qPrintable(error));
  QCOMPARE(Read_File(path), written);
  if (written != text)
    QCOMPARE(Read_File(path + ".old"), text);
  else
    QVERIFY(!QFile::exists(path + ".old"));
}

void TestProjectQmake::Keep_Layout_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("expected");

  const QByteArray source = "SOURCES +=\t\t\tsrc/form.cpp\n";
  const QByteArray header = "HEADERS +=\t\t\tsrc/form.h\n";
  QByteArray list = "TEMPLATE = app\nSOURCES = \\\n";
  for (int i = 0; i < 200; ++i)
    list += "    part" + QByteArray::number(199 - i) + ".cpp \\\n";
  list += "    part7.cpp\n\n\n\nHEADERS=a.h   a.h\nFORMS += a.ui\n";
  QByteArray list_expected = list;
  list_expected.insert(list_expected.indexOf("\n\n\n\nHEADERS") + 1, source);
  list_expected.insert(list_expected.indexOf("FORMS"), header);
  QTest::newRow("200 entries in the user's layout") << list << list_expected;
  QTest::newRow("no lists, last value continues")
      << QByteArray("QT += widgets\nDISTFILES += a \\\n")
      << "QT += widgets\nDISTFILES += a \\\n\n" + source + "\n" + header + "\n";
  QTest::newRow("list left open by a comment line")
      << QByteArray("SOURCES += a.cpp \\\n# note\n\nX = 1\n")
      << "SOURCES += a.cpp \\\n# note\n\n" + source + "\nX = 1\n" + header + "\n";
  QTest::newRow("crlf, no final line end")
      << QByteArray("SOURCES += a.cpp\r\nHEADERS += a.h")
      << "SOURCES += a.cpp\r\n" + QByteArray(source).replace("\n", "\r\n") + "HEADERS += a.h\r\n"
             + QByteArray(header).replace("\n", "\r\n");
}

// The diff is the added lines only, and qmake reads the old values plus
// the new files.
void TestProjectQmake::Keep_Layout()
{
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, expected);

  QTemporaryDir dir;
  const QString path = dir.filePath("p.pro");
  QVERIFY(Write_File(path, text));
  Evaluate(dir.path(), "p.pro");
  const TEvaluation before = Evaluate(dir.path(), "p.pro");
  QVERIFY2(before.finished && before.complaints.isEmpty(), qPrintable(before.complaints));

  TQmakeProject project;
  project.Set_Keep_Layout(true);
  project.Reset_Project(dir.path());
  QVERIFY2(project.Read_Project("p.pro"), qPrintable(project.Last_Error()));
  QVERIFY(project.Add_Source("src/form.cpp"));
  QVERIFY(project.Add_Header("src/form.h"));
  QVERIFY2(project.Write_Project("p.pro"), qPrintable(project.Last_Error()));
  QCOMPARE(Read_File(path), expected);

  TEvaluation after = Evaluate(dir.path(), "p.pro");
  QVERIFY2(after.finished && after.complaints.isEmpty(), qPrintable(after.complaints));
  QMap<QString, QString> expected_values = before.values;
  for (auto *values : {&expected_values, &after.values})
    for (const char *name : {"_DATE_", "SOURCES", "HEADERS"})
      values->remove(name);
  QCOMPARE(after.values, expected_values);
  QCOMPARE(Sorted(Elements(Evaluate(dir.path(), "p.pro").values.value("SOURCES"))),
           Sorted(Elements(before.values.value("SOURCES")) + QSet<QString>{"src/form.cpp"}));
  QCOMPARE(Sorted(Elements(Evaluate(dir.path(), "p.pro").values.value("HEADERS"))),
           Sorted(Elements(before.values.value("HEADERS")) + QSet<QString>{"src/form.h"}));
}

QTEST_APPLESS_MAIN(TestProjectQmake)
#include "test_project_qmake.moc"
