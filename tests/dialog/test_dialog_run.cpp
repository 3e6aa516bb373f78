// Whole runs from the dialog: the fields are filled as a user would, Process
// is clicked, and the log pane and the written files are read back.

#include "dialogfixture.h"
#include "ttestfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

namespace {

QString Form_File()
{
  return QStringLiteral(FW_TEST_DATA "/dialog/forms/mydialog.ui");
}

using Test_Files::Latin1_Text::Read_File;

QStringList Log_Lines(const TFormwrightDialog &dialog)
{
  return Dialog_Widget<QPlainTextEdit>(dialog, "Log_Pane")->toPlainText().split('\n');
}

void Click_Process(const TFormwrightDialog &dialog)
{
  QTest::mouseClick(Dialog_Widget<QPushButton>(dialog, "Process_Button"), Qt::LeftButton);
}

}

class TestDialogRun : public QObject
{
  Q_OBJECT

private slots:
  void init() { home.reset(new THomeFolder); }
  void cleanup() { home.reset(); }

  void Converts_Form_data();
  void Converts_Form();
  void Stops_Early_data();
  void Stops_Early();
  void Keeps_Each_Project_Kind_data();
  void Keeps_Each_Project_Kind();

private:
  std::unique_ptr<THomeFolder> home;
};

void TestDialogRun::Converts_Form_data()
{
  QTest::addColumn<QString>("class_prefix");
  QTest::addColumn<QString>("object_prefix");
  QTest::addColumn<bool>("translate");
  QTest::addColumn<bool>("update_project");
  QTest::addColumn<QStringList>("present");
  QTest::addColumn<QStringList>("absent");
  QTest::addColumn<QString>("class_line");
  QTest::addColumn<bool>("button_is_member");
  QTest::addColumn<QString>("text_expression");

  QTest::newRow("new project with main and resource")
      << "T" << "d_" << true << true
      << QStringList({"src/mydialog.h", "src/mydialog.cpp", "src/main.cpp", "res/mydialog.qrc", "res/mydialog.png",
                      "mydialog.pro"})
      << QStringList() << "class TMyDialog : public QDialog" << false
      << "QApplication::translate(\"TMyDialog\",\"Hello\",0)";
  QTest::newRow("own prefixes, plain strings, no project")
      << "Form" << "m_" << false << false << QStringList({"src/mydialog.h", "src/mydialog.cpp"})
      << QStringList({"src/main.cpp", "res", "mydialog.pro"}) << "class FormMyDialog : public QDialog" << true
      << "QStringLiteral(\"Hello\")";
}

// The fields reach the run as typed: prefixes, translate option, project
// options, header data file; a second run starts a fresh log.
void TestDialogRun::Converts_Form()
{
  QFETCH(QString, class_prefix);
  QFETCH(QString, object_prefix);
  QFETCH(bool, translate);
  QFETCH(bool, update_project);
  QFETCH(QStringList, present);
  QFETCH(QStringList, absent);
  QFETCH(QString, class_line);
  QFETCH(bool, button_is_member);
  QFETCH(QString, text_expression);

  QTemporaryDir project;
  TFormwrightDialog dialog;
  dialog.show();
  Dialog_Widget<QLineEdit>(dialog, "Input_UI_File")->setText(Form_File());
  Dialog_Widget<QLineEdit>(dialog, "Input_Header_Data_File")->setText(FW_TEST_DATA "/dialog/forms/banner.txt");
  Dialog_Widget<QLineEdit>(dialog, "Option_Class_Prefix")->setText(class_prefix);
  Dialog_Widget<QLineEdit>(dialog, "Option_Object_Prefix")->setText(object_prefix);
  Dialog_Widget<QCheckBox>(dialog, "Option_Enable_Translate_Check")->setChecked(translate);
  Dialog_Widget<QCheckBox>(dialog, "Option_Update_Project_Check")->setChecked(update_project);
  Dialog_Widget<QCheckBox>(dialog, "Option_Create_Main_Check")->setChecked(true);
  Dialog_Widget<QCheckBox>(dialog, "Option_Create_Resource_Check")->setChecked(true);
  Dialog_Widget<QLineEdit>(dialog, "Output_Project_Path")->setText(QDir::toNativeSeparators(project.path()));
  Dialog_Widget<QPlainTextEdit>(dialog, "Log_Pane")->setPlainText("left from before");
  Click_Process(dialog);

  const QString header_path = project.filePath("src/mydialog.h");
  const QStringList log = Log_Lines(dialog);
  QCOMPARE(log.first(), "INF:  Processing file: " + Form_File());
  QCOMPARE(log.last(), QString("INF:  All tasks completed"));
  QVERIFY2(log.filter(QRegularExpression("^ERR:  ")).isEmpty(), qPrintable(log.join('\n')));
  QCOMPARE(Dialog_Widget<QLabel>(dialog, "Run_Status")->text(), QString());
  QVERIFY(Dialog_Widget<QLabel>(dialog, "Run_Status")->isHidden());
  QVERIFY2(log.contains("INF:  Creating source file: " + header_path), qPrintable(log.join('\n')));
  for (const QString &name : present)
    QVERIFY2(QFileInfo::exists(project.filePath(name)), qPrintable(name));
  for (const QString &name : absent)
    QVERIFY2(!QFileInfo::exists(project.filePath(name)), qPrintable(name));

  const QString header = Read_File(header_path);
  QVERIFY(header.startsWith("// Banner of the house\n"));
  QVERIFY2(header.contains(class_line), qPrintable(header));
  QCOMPARE(header.contains("m_okButton"), button_is_member);
  QVERIFY(Read_File(project.filePath("src/mydialog.cpp")).contains(text_expression));

  Click_Process(dialog);
  const QStringList again = Log_Lines(dialog);
  QCOMPARE(again.first(), "INF:  Processing file: " + Form_File());
  QCOMPARE(again.filter("INF:  Processing file: ").size(), 1);
  // The same form again writes the same: nothing is replaced or backed up.
  QVERIFY2(again.contains("INF:  File unchanged: " + header_path), qPrintable(again.join('\n')));
  QVERIFY2(again.filter(QRegularExpression("^(WRN|ERR):  ")).isEmpty(), qPrintable(again.join('\n')));
  QCOMPARE(again.last(), QString("INF:  All tasks completed"));
  QVERIFY(!QFileInfo::exists(header_path + ".old"));
}

void TestDialogRun::Stops_Early_data()
{
  QTest::addColumn<QString>("form");
  QTest::addColumn<QString>("project");  // relative to a fresh folder; "-": empty field
  QTest::addColumn<QStringList>("log");  // "*" stands for the form field's text

  QTest::newRow("empty project path") << Form_File() << "-"
                                      << QStringList({"left from before", "ERR:  Output directory does not exist."});
  QTest::newRow("missing project folder")
      << Form_File() << "nowhere" << QStringList({"left from before", "ERR:  Output directory does not exist."});
  QTest::newRow("missing form") << FW_TEST_DATA "/dialog/forms/none.ui" << "."
                                << QStringList({"INF:  Processing file: *", "ERR:  "});
}

// A run that ends early writes nothing; only a missing project folder keeps
// the previous log.
void TestDialogRun::Stops_Early()
{
  QFETCH(QString, form);
  QFETCH(QString, project);
  QFETCH(QStringList, log);

  QTemporaryDir folder;
  TFormwrightDialog dialog;
  Dialog_Widget<QLineEdit>(dialog, "Input_UI_File")->setText(form);
  Dialog_Widget<QLineEdit>(dialog, "Output_Project_Path")->setText(project == "-" ? "" : folder.filePath(project));
  Dialog_Widget<QPlainTextEdit>(dialog, "Log_Pane")->setPlainText("left from before");
  Click_Process(dialog);

  const QStringList lines = Log_Lines(dialog);
  QCOMPARE(lines.size(), log.size());
  for (int index = 0; index < log.size(); ++index) {
    const QString expected = QString(log[index]).replace("*", form);
    QVERIFY2(expected.endsWith("  ") ? lines[index].startsWith(expected) : lines[index] == expected,
             qPrintable(lines.join('\n')));
  }
  QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  // The failure is said below the log, with the first error; that line
  // stands out in red.
  const QString first_error = lines.filter(QRegularExpression("^ERR:  ")).first().mid(6);
  QCOMPARE(Dialog_Widget<QLabel>(dialog, "Run_Status")->text(), "The run failed: " + first_error);
  QVERIFY(!Dialog_Widget<QLabel>(dialog, "Run_Status")->isHidden());
  const QTextDocument *document = Dialog_Widget<QPlainTextEdit>(dialog, "Log_Pane")->document();
  const QTextBlock error_block = document->findBlockByNumber(lines.indexOf(QRegularExpression("^ERR:  .*")));
  QCOMPARE(error_block.begin().fragment().charFormat().foreground().color(), QColor(0xc0, 0x00, 0x00));
}

void TestDialogRun::Keeps_Each_Project_Kind_data()
{
  QTest::addColumn<int>("kind");  // index in the project kind box
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("complete");
  QTest::addColumn<QString>("project_file");
  QTest::addColumn<QString>("expected");  // in the project file after the run

  const QString two_targets = "add_executable(app main.cpp)\nadd_executable(tool tool.cpp)\n";
  QTest::newRow("none: box not ticked") << -1 << "" << false << "" << "";
  QTest::newRow("new qmake project") << 0 << "" << false << "" << "SOURCES";
  QTest::newRow("new CMake project, complete")
      << 1 << "" << true << "" << "find_package(QT NAMES Qt6 Qt5 REQUIRED COMPONENTS Widgets)";
  QTest::newRow("CMake project, chosen target")
      << 1 << "tool" << false << two_targets << "target_sources(tool PRIVATE\n  src/mydialog.cpp";
}

// The project kind box chooses the project file, the target field one of
// its targets; the update box stays the switch of the project step.
void TestDialogRun::Keeps_Each_Project_Kind()
{
  QFETCH(int, kind);
  QFETCH(QString, target);
  QFETCH(bool, complete);
  QFETCH(QString, project_file);
  QFETCH(QString, expected);

  QTemporaryDir project;
  if (!project_file.isEmpty())
    QVERIFY(Test_Files::Write_File(project.filePath("CMakeLists.txt"), project_file.toUtf8()));
  TFormwrightDialog dialog;
  Dialog_Widget<QLineEdit>(dialog, "Input_UI_File")->setText(Form_File());
  Dialog_Widget<QLineEdit>(dialog, "Output_Project_Path")->setText(project.path());
  Dialog_Widget<QCheckBox>(dialog, "Option_Update_Project_Check")->setChecked(kind >= 0);
  Dialog_Widget<QComboBox>(dialog, "Project_Kind")->setCurrentIndex(qMax(kind, 0));
  Dialog_Widget<QLineEdit>(dialog, "Cmake_Target")->setText(target);
  Dialog_Widget<QCheckBox>(dialog, "Complete")->setChecked(complete);
  Click_Process(dialog);

  const QStringList log = Log_Lines(dialog);
  QCOMPARE(log.last(), QString("INF:  All tasks completed"));
  QVERIFY2(log.filter(QRegularExpression("^ERR:  ")).isEmpty(), qPrintable(log.join('\n')));
  QCOMPARE(Read_File(project.filePath("src/mydialog.h")).contains("override;"), complete);
  const QString written = kind == 1 ? "CMakeLists.txt" : "mydialog.pro";
  QCOMPARE(QFileInfo::exists(project.filePath("mydialog.pro")), kind == 0);
  if (kind >= 0)
    QVERIFY2(Read_File(project.filePath(written)).contains(expected), qPrintable(Read_File(project.filePath(written))));
}

FW_DIALOG_TEST_MAIN(TestDialogRun)
#include "test_dialog_run.moc"
