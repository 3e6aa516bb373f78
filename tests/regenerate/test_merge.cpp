// The edit -> change the form -> regenerate cycle with merging on: the
// user's own code in the class survives a changed form, the form's change
// arrives, and the merged class still compiles; a change that collides
// with an edit replaces nothing.

#include "tests/support/ttestfiles.h"
#include "tests/support/ttestpaths.h"
#include "tests/support/ttestprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Test_Files::Marked_Missing::Read_File;
using Test_Paths::Cli;

QString Form(const QString &name)
{
  return QString(FW_TEST_DATA) + "/regenerate/forms/" + name;
}

void Write(const QString &path, const QByteArray &bytes)
{
  Test_Files::Checked::Write_File(path, bytes);
}

using TRun = Test_Process::TResult;

TRun Run(const QString &program, const QStringList &arguments, const QString &folder = QString())
{
  return Test_Process::Run(program, arguments, folder, QProcessEnvironment::systemEnvironment(), 120000);
}

// One edit of the user's: the line it goes after (or "" for the top of the
// file) and the text it inserts, into the header or the source.
struct TEdit
{
  bool header;
  QByteArray after;
  QByteArray text;
};

// The constructor's last generated line in every form of the week.
const QByteArray Last_Connection = "connect(d_button,SIGNAL(clicked(void)),this,SLOT(Do_Apply(void)));\n";

// An include, a public method declared among the accessors and defined in
// the source, a slot body, a member of the user's own, comments, and a
// connection with set-up code appended after the generated part of the
// constructor.
const QVector<TEdit> Edits = {
  {true, "#include <QDialog>\n", "#include <QTimer>\n"},
  {true, "// ACCESSORS\n", "\tint Clicks(void) const;\n"},
  {true, "// MANIPULATORS\n", "\tvoid Reset_Clicks(void);\n"},
  {false, "", "// The editor's own code, written by hand.\n"},
  {false, "void TEditor::Do_Apply(void)\n{\n", "\t// One more click.\n\t++clicks;\n"},
  {true, "// NOT IMPLEMENTED\n", "\tint clicks = 0;\n\n// NOT IMPLEMENTED, still\n"},
  {false, Last_Connection,
   "\tconnect(this,SIGNAL(accepted()),this,SLOT(Do_Apply()));\n\t// The editor's own set-up.\n"
   "\tsetMinimumWidth(200);\n"},
  {false, "TEditor::~TEditor(void)\n{\n}\n",
   "\n// The number of applies so far.\nint TEditor::Clicks(void) const\n{\n\treturn clicks;\n}\n"
   "\nvoid TEditor::Reset_Clicks(void)\n{\n\tclicks = 0;\n}\n"},
};

bool Apply(QByteArray &text, const TEdit &edit)
{
  if (edit.after.isEmpty()) {
    text.prepend(edit.text);
    return true;
  }
  const int at = text.indexOf(edit.after);
  if (at < 0)
    return false;
  text.insert(at + edit.after.size(), edit.text);
  return true;
}

QByteArray Class_Text(const QString &project)
{
  return Read_File(project + "/src/editor.h") + Read_File(project + "/src/editor.cpp");
}

// The form in folder as a variant of the base form: each pair's first text
// replaced by its second.
QString Variant(const QString &folder, const QString &name, const QVector<QPair<QByteArray, QByteArray>> &changes,
                const QString &from = "editor.ui")
{
  QByteArray text = Read_File(Form(from));
  for (const auto &change : changes) {
    if (!text.contains(change.first))
      qFatal("variant %s: no %s", qPrintable(name), change.first.constData());
    text.replace(change.first, change.second);
  }
  const QString path = folder + "/" + name;
  Write(path, text);
  return path;
}

// The form's one connection, as the variants name it.
const QByteArray Connections_End = "  </connection>\n </connections>";
const QByteArray Accept_Connection = "  </connection>\n  <connection>\n   <sender>d_button</sender>\n"
                                     "   <signal>clicked()</signal>\n   <receiver>Editor</receiver>\n"
                                     "   <slot>accept()</slot>\n  </connection>\n </connections>";

// moc and the compiler on the class, as a build of the user's would run
// them; false with the tools' output in log.
bool Compiles(const QString &folder, bool qt6, QString *log)
{
  const QString moc = qt6 ? "/usr/lib/qt6/libexec/moc" : "/usr/lib/qt5/bin/moc";
  const TRun flags = Run("pkg-config", {"--cflags", qt6 ? "Qt6Widgets" : "Qt5Widgets"});
  if (flags.exit_code != 0 || !QFile::exists(moc)) {
    *log = "no Qt development files: " + flags.output;
    return false;
  }
  QStringList compile = {"-std=c++17", "-fPIC", "-c"};
  compile += flags.output.trimmed().split(' ', Qt::SkipEmptyParts);
  const TRun moc_run = Run(moc, {"src/editor.h", "-o", "moc_editor.cpp"}, folder);
  const TRun source = Run("g++", compile + QStringList{"src/editor.cpp", "-o", "editor.o"}, folder);
  const TRun meta = Run("g++", compile + QStringList{"-Isrc", "moc_editor.cpp", "-o", "moc.o"}, folder);
  *log = moc_run.output + source.output + meta.output;
  return moc_run.exit_code == 0 && source.exit_code == 0 && meta.exit_code == 0;
}

using TChanges = QVector<QPair<QByteArray, QByteArray>>;

} // namespace

Q_DECLARE_METATYPE(TChanges)

class TTestMerge : public QObject
{
  Q_OBJECT

private slots:
  void Week_data();
  void Week();
  void Conflict_Cycle();
  void Disjoint_Changes_data();
  void Disjoint_Changes();
  void Unusable_Base_data();
  void Unusable_Base();
  void No_Base();
  void User_Files_data();
  void User_Files();
  void Member_Declared_By_Hand();
};

void TTestMerge::Week_data()
{
  QTest::addColumn<bool>("complete");
  QTest::newRow("Qt 5, house style") << false;
  QTest::newRow("Qt 6, complete") << true;
}

// A class filled in on day one, then one form change after another, merged
// by default: after each, every line of the user's there once, the form's
// change there, and the class compiles.
void TTestMerge::Week()
{
  QFETCH(bool, complete);
  QTemporaryDir project;
  QStringList options = {"--project", project.path()};
  if (complete)
    options << "--complete";

  const TRun first = Run(Cli, options + QStringList{Form("editor.ui")});
  QVERIFY2(first.exit_code == 0, qPrintable(first.output));
  const QString header_path = project.filePath("src/editor.h");
  const QString source_path = project.filePath("src/editor.cpp");
  QByteArray header = Read_File(header_path);
  QByteArray source = Read_File(source_path);
  for (const TEdit &edit : Edits)
    QVERIFY2(Apply(edit.header ? header : source, edit), edit.after.constData());
  Write(header_path, header);
  Write(source_path, source);
  QString log;
  QVERIFY2(Compiles(project.path(), complete, &log), qPrintable(log));

  struct TStep
  {
    const char *form;
    QStringList present;
    QStringList absent;
  };
  const QVector<TStep> steps = {
    {"editor_added.ui", {"d_edit = new QLineEdit(this);", "QLineEdit"}, {}},
    {"editor_renamed.ui", {"d_apply = new QPushButton(this);"}, {"d_edit", "d_button"}},
    {"editor_removed.ui", {"d_button = new QPushButton(this);"}, {"d_label", "d_apply"}},
    {"editor_layout.ui", {"layout = new QHBoxLayout(this);", "d_label = new QLabel(this);"}, {"QVBoxLayout"}},
    {"editor_text.ui", {"\"Welcome\"", "layout = new QVBoxLayout(this);"}, {"\"Hello\""}},
    {"editor_action.ui", {"d_quit = new QPushButton(this);", "SLOT(close(void))"}, {"\"Welcome\""}},
    {"editor_connection.ui", {"SLOT(accept(void))", "SLOT(close(void))"}, {}},
  };
  for (const TStep &step : steps) {
    const QByteArray before = Class_Text(project.path());
    const TRun run = Run(Cli, options + QStringList{Form(step.form)});
    QVERIFY2(run.exit_code == 0, qPrintable(QString(step.form) + "\n" + run.output));
    QVERIFY2(!run.output.contains("ERR:  ") && !run.output.contains("conflict"), qPrintable(run.output));
    const QByteArray merged = Class_Text(project.path());
    QVERIFY2(merged != before, step.form);
    for (const TEdit &edit : Edits)
      QVERIFY2(merged.count(edit.text) == 1, qPrintable(QString(step.form) + ": " + edit.text + "\n" + merged));
    for (const QString &text : step.present)
      QVERIFY2(merged.contains(text.toUtf8()), qPrintable(QString(step.form) + ": " + text + "\n" + merged));
    for (const QString &text : step.absent)
      QVERIFY2(!merged.contains(text.toUtf8()), qPrintable(QString(step.form) + ": " + text + "\n" + merged));
    QVERIFY(!merged.contains("<<<<<<<") && !merged.contains(">>>>>>>"));
    QVERIFY(!QFile::exists(header_path + ".merge") && !QFile::exists(source_path + ".merge"));
    QVERIFY2(Compiles(project.path(), complete, &log), qPrintable(QString(step.form) + "\n" + log));
  }
  // The same form once more: nothing to write.
  const QByteArray before = Class_Text(project.path());
  const TRun again = Run(Cli, options + QStringList{Form(steps.last().form)});
  QVERIFY2(again.exit_code == 0 && !again.output.contains("WRN:  ") && !again.output.contains("Creating"),
           qPrintable(again.output));
  QCOMPARE(Class_Text(project.path()), before);
}

// The user changed the very line that the form changes too: nothing is
// replaced until he has resolved it, once; then his resolution stands.
void TTestMerge::Conflict_Cycle()
{
  QTemporaryDir project;
  const QStringList options = {"--project", project.path(), "--update-project"};
  QVERIFY(Run(Cli, options + QStringList{Form("editor.ui")}).exit_code == 0);
  const QString header_path = project.filePath("src/editor.h");
  const QString source_path = project.filePath("src/editor.cpp");
  QByteArray header = Read_File(header_path);
  QVERIFY(Apply(header, Edits[1]));
  Write(header_path, header);
  QByteArray source = Read_File(source_path);
  QVERIFY(source.contains("\"Hello\""));
  source.replace("\"Hello\"", "\"Hello, reader\"");
  Write(source_path, source);
  // The form adds a widget (header and source) and retexts the line.
  const QString changed = Variant(project.path(), "changed.ui",
                                  {{"<string>Hello</string>", "<string>Welcome</string>"}}, "editor_added.ui");

  const TRun run = Run(Cli, options + QStringList{changed});
  QCOMPARE(run.exit_code, 1);
  QVERIFY2(run.output.contains(QRegularExpression("ERR:  Merge conflict in " + QRegularExpression::escape(source_path) +
                                                  " at lines \\d+-\\d+ of " +
                                                  QRegularExpression::escape(source_path + ".merge"))),
           qPrintable(run.output));
  QVERIFY2(!run.output.contains("Not written"), qPrintable(run.output));
  QVERIFY2(run.output.endsWith("1 error\n"), qPrintable(run.output));
  // Neither file replaced, though the header merged cleanly.
  QCOMPARE(Read_File(source_path), source);
  QCOMPARE(Read_File(header_path), header);
  QVERIFY(!QFile::exists(source_path + ".old") && !QFile::exists(header_path + ".merge"));
  const QByteArray conflict = Read_File(source_path + ".merge");
  for (const char *part : {"<<<<<<< ", "|||||||", "=======", ">>>>>>> ", "Hello, reader", "Welcome", "QLineEdit"})
    QVERIFY2(conflict.contains(part), part);

  // Before it is resolved: nothing written, and what to do.
  const TRun waiting = Run(Cli, options + QStringList{changed});
  QCOMPARE(waiting.exit_code, 1);
  QVERIFY2(waiting.output.contains("ERR:  Unresolved merge of " + source_path + ": resolve it into " + source_path +
                                   ", delete " + source_path + ".merge and run again"),
           qPrintable(waiting.output));
  QCOMPARE(Read_File(source_path), source);
  QCOMPARE(Read_File(header_path), header);
  QCOMPARE(Read_File(source_path + ".merge"), conflict);

  // Markers left in the file are no resolution either.
  Write(source_path, conflict);
  QVERIFY(QFile::remove(source_path + ".merge"));
  const TRun marked = Run(Cli, options + QStringList{changed});
  QCOMPARE(marked.exit_code, 1);
  QVERIFY2(marked.output.contains("ERR:  Class file " + source_path + " still holds conflict markers"),
           qPrintable(marked.output));
  QCOMPARE(Read_File(source_path), conflict);

  // Resolved: the user's choice in place of the region.
  const int from = conflict.indexOf("<<<<<<< ");
  const int to = conflict.indexOf('\n', conflict.indexOf(">>>>>>> ")) + 1;
  QByteArray resolved = conflict;
  resolved.replace(from, to - from, "\td_label->setText(QApplication::translate(\"TEditor\",\"Welcome, reader\",0));\n");
  Write(source_path, resolved);
  const TRun after = Run(Cli, options + QStringList{changed});
  QVERIFY2(after.exit_code == 0, qPrintable(after.output));
  QCOMPARE(Read_File(source_path), resolved);
  const QByteArray merged_header = Read_File(header_path);
  QVERIFY(merged_header.contains("QLineEdit") && merged_header.contains(Edits[1].text));
  const QByteArray pro = Read_File(project.filePath("editor.pro"));
  QVERIFY(pro.contains("src/editor.cpp") && pro.contains("src/editor.h"));

  // The base advanced: the same form again writes nothing.
  const TRun third = Run(Cli, options + QStringList{changed});
  QVERIFY2(third.exit_code == 0 && !third.output.contains("Creating source") && !third.output.contains("Merging"),
           qPrintable(third.output));
  QCOMPARE(Read_File(source_path), resolved);
  QCOMPARE(Read_File(header_path), merged_header);
}

void TTestMerge::Disjoint_Changes_data()
{
  QTest::addColumn<TChanges>("base_form");
  QTest::addColumn<TChanges>("changed_form");
  QTest::addColumn<QByteArray>("after");  // the user's lines go after it
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("change");  // in the class after the merge
  QTest::addColumn<QByteArray>("gone");

  const QByteArray setup = "\t// The editor's own set-up.\n\tsetMinimumWidth(200);\n";
  QTest::newRow("new connection") << TChanges() << TChanges{{Connections_End, Accept_Connection}}
                                  << Last_Connection << setup << QByteArray("SLOT(accept(void))") << QByteArray();
  // A form without connections, made in the test: its last line is a text.
  QTest::newRow("retext of the last text") << TChanges() << TChanges() << QByteArray() << setup << QByteArray()
                                           << QByteArray();
  QTest::newRow("removed last connection") << TChanges{{Connections_End, Accept_Connection}}
                                           << TChanges{{Accept_Connection, Connections_End}}
                                           << QByteArray("SLOT(accept(void)));\n") << setup << QByteArray()
                                           << QByteArray("SLOT(accept(void))");
  QTest::newRow("include beside a new include")
      << TChanges() << TChanges{{"   <item>\n    <widget class=\"QPushButton\"",
                                 "   <item>\n    <widget class=\"QLineEdit\" name=\"d_edit\"/>\n   </item>\n"
                                 "   <item>\n    <widget class=\"QPushButton\""}}
      << QByteArray("#include <QLabel>\n") << QByteArray("#include <QTimer>\n")
      << QByteArray("#include <QLineEdit>\n#include <QTimer>\n") << QByteArray();
}

// Changes of the form and of the user that merely touch, at the end of the
// constructor or in the include list, merge without a conflict.
void TTestMerge::Disjoint_Changes()
{
  QFETCH(TChanges, base_form);
  QFETCH(TChanges, changed_form);
  QFETCH(QByteArray, after);
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, change);
  QFETCH(QByteArray, gone);
  QTemporaryDir project;
  const QStringList options = {"--project", project.path()};
  const QString base = Variant(project.path(), "base.ui", base_form);
  const QString changed = Variant(project.path(), "changed.ui", base_form + changed_form);
  // The retext row: a form without connections, whose last line is a text.
  if (after.isEmpty()) {
    QByteArray form = Read_File(Form("editor.ui"));
    form.remove(form.indexOf(" <connections>"), form.indexOf("</connections>\n") + 15 - form.indexOf(" <connections>"));
    Write(base, form);
    Write(changed, QByteArray(form).replace("<string>Apply</string>", "<string>Apply now</string>"));
    after = "d_button->setText(QApplication::translate(\"TEditor\",\"Apply\",0));\n";
    change = "\"Apply now\"";
    gone = "\"Apply\"";
  }
  QVERIFY(Run(Cli, options + QStringList{base}).exit_code == 0);
  const QString source_path = project.filePath("src/editor.cpp");
  QByteArray source = Read_File(source_path);
  QVERIFY2(Apply(source, {false, after, text}), source.constData());
  Write(source_path, source);

  const TRun run = Run(Cli, options + QStringList{changed});
  QVERIFY2(run.exit_code == 0, qPrintable(run.output));
  QVERIFY2(run.output.contains("INF:  Merged changes that share no line in " + source_path + " at lines "),
           qPrintable(run.output));
  const QByteArray merged = Read_File(source_path);
  QCOMPARE(merged.count(text), 1);
  if (!change.isEmpty())
    QVERIFY2(merged.contains(change), merged.constData());
  if (!gone.isEmpty())
    QVERIFY2(!merged.contains(gone), merged.constData());
  QVERIFY(!merged.contains("<<<<<<<"));
  // The user's lines stay at the end of the constructor.
  QVERIFY2(merged.indexOf(text) < merged.indexOf("TEditor::~TEditor"), merged.constData());
}

void TTestMerge::Unusable_Base_data()
{
  QTest::addColumn<QString>("damage");
  QTest::addColumn<QString>("reason");
  for (const char *row : {"cut", "edited", "too large", "link", "folder", "fifo", "no folder", "user too large"})
    QTest::newRow(row) << QString(row)
                       << QString(QHash<QString, QString>{{"cut", "fails its checksum"},
                                                          {"edited", "fails its checksum"},
                                                          {"too large", "over the size limit"},
                                                          {"link", "symbolic link"},
                                                          {"folder", "not a plain file"},
                                                          {"fifo", "not a plain file"},
                                                          {"no folder", "is not a folder"},
                                                          {"user too large", "your file is over the size limit"}}
                                    .value(row));
}

// A base that cannot be trusted is no base: the edited file is never
// replaced, the new class is written beside it, and the message says what
// to do.
void TTestMerge::Unusable_Base()
{
  QFETCH(QString, damage);
  QFETCH(QString, reason);
  QTemporaryDir project;
  const QStringList options = {"--project", project.path()};
  QVERIFY(Run(Cli, options + QStringList{Form("editor.ui")}).exit_code == 0);
  const QString header_path = project.filePath("src/editor.h");
  const QString source_path = project.filePath("src/editor.cpp");
  const QString base_path = project.filePath(".formwright/src/editor.h");
  QByteArray header = Read_File(header_path);
  QVERIFY(Apply(header, Edits[1]));
  Write(header_path, header);
  const QByteArray source = Read_File(source_path);
  const QByteArray base = Read_File(base_path);
  QVERIFY(base.startsWith("formwright merge base sha256 "));
  if (damage == "cut")
    Write(base_path, base.left(base.size() - 10));
  else if (damage == "edited")
    Write(base_path, QByteArray(base).replace("ACCESSORS", "ACCESSORZ"));
  else if (damage == "too large" || damage == "user too large") {
    QFile large(damage == "too large" ? base_path : header_path);
    QVERIFY(large.open(QIODevice::ReadWrite) && large.resize(65 * 1024 * 1024));
    if (damage == "user too large")
      header = Read_File(header_path);
  } else if (damage == "link") {
    Write(project.filePath("copy.h"), base);
    QVERIFY(QFile::remove(base_path) && QFile::link(project.filePath("copy.h"), base_path));
  } else if (damage == "folder") {
    QVERIFY(QFile::remove(base_path) && QDir().mkpath(base_path));
  } else if (damage == "fifo") {
    QVERIFY(QFile::remove(base_path) && Run("mkfifo", {base_path}).exit_code == 0);
  } else if (damage == "no folder") {
    QVERIFY(QDir(project.filePath(".formwright")).removeRecursively());
    Write(project.filePath(".formwright"), "a file\n");
  }

  const TRun run = Run(Cli, options + QStringList{Form("editor_added.ui")});
  QCOMPARE(run.exit_code, 1);
  QVERIFY2(run.output.contains("ERR:  No usable merge base for " + header_path + " ("), qPrintable(run.output));
  QVERIFY2(run.output.contains(reason) && run.output.contains("--no-merge") &&
             run.output.contains(header_path + ".new"),
           qPrintable(run.output));
  QCOMPARE(Read_File(header_path), header);
  QCOMPARE(Read_File(source_path), source);
  QVERIFY(Read_File(header_path + ".new").contains("QLineEdit"));
}

// A class of an earlier release, edited, and no bases at all: the new
// class beside it until the user merges it or asks for the replacement.
void TTestMerge::No_Base()
{
  QTemporaryDir project;
  QVERIFY(Run(Cli, {"--project", project.path(), Form("editor.ui")}).exit_code == 0);
  QVERIFY(QDir(project.filePath(".formwright")).removeRecursively());
  const QString header_path = project.filePath("src/editor.h");
  QByteArray header = Read_File(header_path);
  QVERIFY(Apply(header, Edits.first()));
  Write(header_path, header);

  const TRun run = Run(Cli, {"--project", project.path(), Form("editor_added.ui")});
  QCOMPARE(run.exit_code, 1);
  QVERIFY2(run.output.contains("ERR:  No usable merge base for " + header_path + " (there is none)"),
           qPrintable(run.output));
  QCOMPARE(Read_File(header_path), header);
  QVERIFY(!QFile::exists(header_path + ".old"));
  QVERIFY(Read_File(header_path + ".new").contains("QLineEdit"));

  // The user merged the new class by hand and deleted it: the new class
  // was the pending base, so his file merges from there on.
  // A file the user left as it was is not resolved, though its ".new" is
  // gone: the new class is written beside it again.
  const QString source_path = project.filePath("src/editor.cpp");
  const QByteArray source = Read_File(source_path);
  QVERIFY(QFile::remove(source_path + ".new"));
  QByteArray by_hand = Read_File(header_path + ".new");
  QVERIFY(Apply(by_hand, Edits.first()));
  Write(header_path, by_hand);
  QVERIFY(QFile::remove(header_path + ".new"));
  const TRun again = Run(Cli, {"--project", project.path(), Form("editor_added.ui")});
  QCOMPARE(again.exit_code, 1);
  QVERIFY2(again.output.contains("ERR:  No usable merge base for " + source_path), qPrintable(again.output));
  QCOMPARE(Read_File(source_path), source);
  QCOMPARE(Read_File(header_path), by_hand);
  // Both merged by hand.
  Write(source_path, Read_File(source_path + ".new"));
  QVERIFY(QFile::remove(source_path + ".new"));
  const TRun after = Run(Cli, {"--project", project.path(), Form("editor_added.ui")});
  QVERIFY2(after.exit_code == 0, qPrintable(after.output));
  QCOMPARE(Read_File(header_path), by_hand);
  QVERIFY(Read_File(source_path).contains("QLineEdit"));

  // Without merging: the replacement, the user's file its backup.
  QVERIFY(QDir(project.filePath(".formwright")).removeRecursively());
  const TRun plain = Run(Cli, {"--project", project.path(), "--no-merge", Form("editor.ui")});
  QVERIFY2(plain.exit_code == 0, qPrintable(plain.output));
  QCOMPARE(Read_File(header_path + ".old"), by_hand);
  QVERIFY(!Read_File(header_path).contains("QLineEdit"));
  QVERIFY(QFile::exists(project.filePath(".formwright/src/editor.h")));
}

void TTestMerge::User_Files_data()
{
  QTest::addColumn<QString>("kind");
  for (const char *row : {"linked class file", "CRLF", "NUL byte", "stale merge file", "merge file in the way"})
    QTest::newRow(row) << QString(row);
}

// The user's file as it is: followed through a link, merged line by line
// with its own line ends, refused with a reason when no merge can take it;
// a merge file of the user's is never overwritten.
void TTestMerge::User_Files()
{
  QFETCH(QString, kind);
  QTemporaryDir project;
  const QStringList options = {"--project", project.path()};
  QVERIFY(Run(Cli, options + QStringList{Form("editor.ui")}).exit_code == 0);
  const QString source_path = project.filePath("src/editor.cpp");
  QString edited_path = source_path;
  QByteArray source = Read_File(source_path);
  QVERIFY(Apply(source, Edits[4]));
  if (kind == "linked class file") {
    edited_path = project.filePath("shared/editor.cpp");
    QVERIFY(QDir().mkpath(project.filePath("shared")));
    Write(edited_path, source);
    QVERIFY(QFile::remove(source_path) && QFile::link(edited_path, source_path));
  } else if (kind == "CRLF") {
    source.replace("\n", "\r\n");
    Write(source_path, source);
  } else if (kind == "NUL byte") {
    source.insert(source.indexOf("// One more click."), QByteArray("\0", 1));
    Write(source_path, source);
  } else if (kind == "stale merge file") {
    Write(source_path, source);
    Write(source_path + ".merge", "an old merge\n");
  } else {
    source.replace("\"Hello\"", "\"Hello, reader\"");
    Write(source_path, source);
    Write(source_path + ".merge", "the user's notes\n");
  }
  const QString changed =
    kind == "merge file in the way" ? Form("editor_text.ui") : Form("editor_added.ui");
  const TRun run = Run(Cli, options + QStringList{changed});
  const QByteArray now = Read_File(edited_path);
  if (kind == "NUL byte" || kind == "merge file in the way") {
    QCOMPARE(run.exit_code, 1);
    QVERIFY2(run.output.contains(kind == "NUL byte" ? "ERR:  Class file " + source_path + " holds a NUL byte"
                                                    : "ERR:  " + source_path + ".merge is in the way"),
             qPrintable(run.output));
    QCOMPARE(now, source);
    if (kind == "merge file in the way")
      QCOMPARE(Read_File(source_path + ".merge"), QByteArray("the user's notes\n"));
    else
      QVERIFY(!QFile::exists(source_path + ".merge"));
    return;
  }
  QVERIFY2(run.exit_code == 0, qPrintable(run.output));
  QVERIFY2(now.contains("d_edit = new QLineEdit(this);"), now.constData());
  QVERIFY2(now.contains(kind == "CRLF" ? QByteArray(Edits[4].text).replace("\n", "\r\n") : Edits[4].text),
           now.constData());
  if (kind == "linked class file")
    QVERIFY(QFileInfo(source_path).isSymLink());
  if (kind == "CRLF") {
    QCOMPARE(now.count("\r\n"), now.count('\n'));
    QVERIFY(now.contains("d_edit = new QLineEdit(this);\r\n"));
  }
  if (kind == "stale merge file")
    QVERIFY(!QFile::exists(source_path + ".merge"));
}

// The user declared by hand a member under the name the form then gives
// a new widget: the form's object takes another name, with the warning of
// a reserved name, and the merged class compiles.
void TTestMerge::Member_Declared_By_Hand()
{
  QTemporaryDir project;
  const QStringList options = {"--project", project.path(), "--merge"};
  QVERIFY(Run(Cli, options + QStringList{Form("editor.ui")}).exit_code == 0);
  const QString header_path = project.filePath("src/editor.h");
  QByteArray header = Read_File(header_path);
  const QByteArray own = "\tclass QLineEdit *d_edit = nullptr;  // mine\n";
  QVERIFY(Apply(header, {true, "// NOT IMPLEMENTED\n", own}));
  Write(header_path, header);

  const TRun run = Run(Cli, options + QStringList{Form("editor_added.ui")});
  QVERIFY2(run.exit_code == 0, qPrintable(run.output));
  QVERIFY2(run.output.contains("WRN:  Object name 'd_edit' is reserved in the generated code, renamed to 'd_edit_2'"),
           qPrintable(run.output));
  const QByteArray merged = Read_File(header_path) + Read_File(project.filePath("src/editor.cpp"));
  QVERIFY(merged.contains(own));
  QVERIFY(merged.contains("d_edit_2 = new QLineEdit(this);"));
  QString log;
  QVERIFY2(Compiles(project.path(), false, &log), qPrintable(log));
}

QTEST_GUILESS_MAIN(TTestMerge)
#include "test_merge.moc"
