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

// An include, a public method declared among the accessors and defined in
// the source, a slot body, a member of the user's own, comments.
const QVector<TEdit> Edits = {
  {true, "#include <QDialog>\n", "#include <QTimer>\n"},
  {true, "// ACCESSORS\n", "\tint Clicks(void) const;\n"},
  {false, "", "// The editor's own code, written by hand.\n"},
  {false, "void TEditor::Do_Apply(void)\n{\n", "\t// One more click.\n\t++clicks;\n"},
  {true, "// NOT IMPLEMENTED\n", "\tint clicks = 0;\n\n// NOT IMPLEMENTED, still\n"},
  {false, "TEditor::~TEditor(void)\n{\n}\n",
   "\n// The number of applies so far.\nint TEditor::Clicks(void) const\n{\n\treturn clicks;\n}\n"},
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

} // namespace

class TTestMerge : public QObject
{
  Q_OBJECT

private slots:
  void Keeps_Edits_data();
  void Keeps_Edits();
  void Conflict_Replaces_Nothing();
  void No_Base_Replaces();
  void Member_Declared_By_Hand();
};

void TTestMerge::Keeps_Edits_data()
{
  QTest::addColumn<QString>("changed_form");
  QTest::addColumn<bool>("complete");
  QTest::addColumn<QStringList>("present");  // in header or source after the merge
  QTest::addColumn<QStringList>("absent");

  struct TChange
  {
    const char *name;
    const char *form;
    QStringList present;
    QStringList absent;
  };
  const QVector<TChange> changes = {
    {"widget added", "editor_added.ui", {"d_edit = new QLineEdit(this);", "QLineEdit"}, {}},
    {"widget removed", "editor_removed.ui", {"d_button = new QPushButton(this);"}, {"d_label"}},
    {"widget renamed", "editor_renamed.ui", {"d_apply = new QPushButton(this);"}, {"d_button"}},
    {"text changed", "editor_text.ui", {"\"Welcome\""}, {"\"Hello\""}},
    {"layout changed", "editor_layout.ui", {"layout = new QHBoxLayout(this);"}, {"QVBoxLayout"}},
  };
  for (const TChange &change : changes) {
    QTest::addRow("%s, Qt 5", change.name) << change.form << false << change.present << change.absent;
    QTest::addRow("%s, complete, Qt 6", change.name) << change.form << true << change.present << change.absent;
  }
}

void TTestMerge::Keeps_Edits()
{
  QFETCH(QString, changed_form);
  QFETCH(bool, complete);
  QFETCH(QStringList, present);
  QFETCH(QStringList, absent);
  QTemporaryDir project;
  QStringList options = {"--project", project.path(), "--merge"};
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

  const TRun second = Run(Cli, options + QStringList{Form(changed_form)});
  QVERIFY2(second.exit_code == 0, qPrintable(second.output));
  QVERIFY2(second.output.contains("INF:  Merging your changes into: " + source_path), qPrintable(second.output));
  // A file the form change does not reach stays as the user left it; a
  // merged one keeps the user's file as its backup.
  for (const auto &file : {qMakePair(header_path, header), qMakePair(source_path, source)}) {
    if (second.output.contains("INF:  Merging your changes into: " + file.first))
      QCOMPARE(Read_File(file.first + ".old"), file.second);
    else
      QCOMPARE(Read_File(file.first), file.second);
  }
  const QByteArray merged = Read_File(header_path) + Read_File(source_path);
  for (const TEdit &edit : Edits)
    QVERIFY2(merged.contains(edit.text), edit.text.constData());
  for (const QString &text : present)
    QVERIFY2(merged.contains(text.toUtf8()), qPrintable(text + "\n" + merged));
  for (const QString &text : absent)
    QVERIFY2(!merged.contains(text.toUtf8()), qPrintable(text + "\n" + merged));
  QVERIFY(!merged.contains("<<<<<<<"));
  QVERIFY2(Compiles(project.path(), complete, &log), qPrintable(log));

  // The same form once more: the merged class is what the form now gives.
  const QByteArray before = Read_File(header_path) + Read_File(source_path);
  const TRun third = Run(Cli, options + QStringList{Form(changed_form)});
  QVERIFY2(third.exit_code == 0 && !third.output.contains("WRN:  "), qPrintable(third.output));
  QCOMPARE(Read_File(header_path) + Read_File(source_path), before);
}

void TTestMerge::Conflict_Replaces_Nothing()
{
  QTemporaryDir project;
  const QStringList options = {"--project", project.path(), "--merge"};
  QVERIFY(Run(Cli, options + QStringList{Form("editor.ui")}).exit_code == 0);
  const QString source_path = project.filePath("src/editor.cpp");
  QByteArray source = Read_File(source_path);
  // The user changed the very line that the form changes too.
  QVERIFY(source.contains("\"Hello\""));
  source.replace("\"Hello\"", "\"Hello, reader\"");
  Write(source_path, source);

  const TRun run = Run(Cli, options + QStringList{Form("editor_text.ui")});
  QCOMPARE(run.exit_code, 1);
  QVERIFY2(run.output.contains(QRegularExpression("ERR:  Merge conflict in " + QRegularExpression::escape(source_path) +
                                                  " at lines \\d+-\\d+ of " +
                                                  QRegularExpression::escape(source_path + ".merge"))),
           qPrintable(run.output));
  QCOMPARE(Read_File(source_path), source);
  QVERIFY(!QFile::exists(source_path + ".old"));
  const QByteArray conflict = Read_File(source_path + ".merge");
  for (const char *part : {"<<<<<<< ", "|||||||", "=======", ">>>>>>> ", "Hello, reader", "Welcome"})
    QVERIFY2(conflict.contains(part), part);
}

// A class written without merging has no base: the run replaces it as
// without merging, keeps the user's file as the backup, and says so.
void TTestMerge::No_Base_Replaces()
{
  QTemporaryDir project;
  QVERIFY(Run(Cli, {"--project", project.path(), Form("editor.ui")}).exit_code == 0);
  QVERIFY(!QFile::exists(project.filePath(".formwright")));
  const QString header_path = project.filePath("src/editor.h");
  QByteArray header = Read_File(header_path);
  QVERIFY(Apply(header, Edits.first()));
  Write(header_path, header);

  const TRun run = Run(Cli, {"--project", project.path(), "--merge", Form("editor_added.ui")});
  QVERIFY2(run.exit_code == 0, qPrintable(run.output));
  QVERIFY2(run.output.contains("WRN:  No merge base for " + header_path + ": the file is replaced"),
           qPrintable(run.output));
  QCOMPARE(Read_File(header_path + ".old"), header);
  QVERIFY(Read_File(header_path).contains("QLineEdit"));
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
