// The dialog's settings file: where it lives, when it is written, what it
// holds, and how stored values come back into the fields.

#include "dialogfixture.h"

#include "driver/tsettingsfile.h"
#include "ttestfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

#include <sys/stat.h>

namespace {

const char *const Text_Keys[] = {"Input_UI_File",       "Input_Header_Data_File", "Option_Class_Prefix",
                                 "Option_Object_Prefix", "Output_Project_Path",    "Output_Source_Path",
                                 "Output_Resource_Path"};

// The text a field is given: its own, so that a swapped key shows, with the
// row's text both in front and at the end.
QString Typed(const QString &text, const char *key)
{
  return text + key + text;
}

void Fill_Distinct_Values(TFormwrightDialog &dialog, const QString &text)
{
  for (const char *key : Text_Keys)
    Dialog_Widget<QLineEdit>(dialog, key)->setText(Typed(text, key));
  Dialog_Widget<QSpinBox>(dialog, "Option_Right_Column")->setValue(57);
  Dialog_Widget<QSpinBox>(dialog, "Option_Tab_Stop")->setValue(3);
  Dialog_Widget<QCheckBox>(dialog, "Option_Update_Project_Check")->setChecked(true);
  Dialog_Widget<QCheckBox>(dialog, "Option_Create_Main_Check")->setChecked(false);
  Dialog_Widget<QCheckBox>(dialog, "Option_Enable_Translate_Check")->setChecked(false);
  Dialog_Widget<QCheckBox>(dialog, "Option_Create_Resource_Check")->setChecked(true);
}

void Write_Ini(const QString &path, const QByteArray &content)
{
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

}

class TestDialogSettings : public QObject
{
  Q_OBJECT

private slots:
  void init() { home.reset(new THomeFolder); }
  void cleanup() { home.reset(); }

  void First_Start_Writes_Every_Key();
  void Writes_Only_On_Close_data();
  void Writes_Only_On_Close();
  void Keeps_Texts_As_Typed_data();
  void Keeps_Texts_As_Typed();
  void Converts_Stored_Values_data();
  void Converts_Stored_Values();
  void Unusable_Settings_Folder_data();
  void Unusable_Settings_Folder();
  void Round_Trips_Later_Fields_data();
  void Round_Trips_Later_Fields();

private:
  std::unique_ptr<THomeFolder> home;
};

void TestDialogSettings::First_Start_Writes_Every_Key()
{
  QVERIFY(!QFileInfo::exists(home->Path() + "/.Formwright"));
  {
    TFormwrightDialog dialog;
    QCOMPARE(dialog.Settings_File_Path(), home->Settings_File());
    QVERIFY(QFileInfo(home->Path() + "/.Formwright").isDir());
    QVERIFY(!QFileInfo::exists(home->Settings_File()));
    dialog.close();
  }
  QSettings stored(home->Settings_File(), QSettings::IniFormat);
  const QStringList expected = {"Input_UI_File",
                                "Input_Header_Data_File",
                                "Option_Class_Prefix",
                                "Option_Object_Prefix",
                                "Option_Right_Column",
                                "Option_Tab_Stop",
                                "Option_Update_Project_Check",
                                "Option_Create_Main_Check",
                                "Option_Enable_Translate_Check",
                                "Option_Create_Resource_Check",
                                "Output_Project_Path",
                                "Output_Source_Path",
                                "Output_Resource_Path"};
  QStringList keys = stored.allKeys();
  keys.sort();
  QStringList sorted_expected = expected;
  sorted_expected.sort();
  QCOMPARE(keys, sorted_expected);
  QCOMPARE(stored.value("Option_Class_Prefix").toString(), QString("T"));
  QCOMPARE(stored.value("Option_Object_Prefix").toString(), QString("d_"));
  QCOMPARE(stored.value("Option_Right_Column").toInt(), 40);
  QCOMPARE(stored.value("Option_Tab_Stop").toInt(), 4);
  QCOMPARE(stored.value("Option_Enable_Translate_Check").toBool(), true);
  QCOMPARE(stored.value("Option_Create_Resource_Check").toBool(), false);
  QCOMPARE(stored.value("Output_Source_Path").toString(), QString("src"));
  QCOMPARE(stored.value("Output_Resource_Path").toString(), QString("res"));
}

void TestDialogSettings::Writes_Only_On_Close_data()
{
  QTest::addColumn<QString>("way");
  QTest::newRow("window close") << "window";
  QTest::newRow("Close button") << "button";
  QTest::newRow("Escape key") << "escape";
}

// A run leaves the file alone; every way of closing writes it.
void TestDialogSettings::Writes_Only_On_Close()
{
  QFETCH(QString, way);
  TFormwrightDialog dialog;
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  Dialog_Widget<QLineEdit>(dialog, "Option_Class_Prefix")->setText("Q");
  Dialog_Widget<QPushButton>(dialog, "Process_Button")->click();
  QVERIFY(!QFileInfo::exists(home->Settings_File()));

  if (way == "window")
    dialog.close();
  else if (way == "button")
    Dialog_Widget<QPushButton>(dialog, "Close_Button")->click();
  else
    QTest::keyClick(Dialog_Widget<QLineEdit>(dialog, "Option_Class_Prefix"), Qt::Key_Escape);
  QVERIFY(!dialog.isVisible());
  QSettings stored(home->Settings_File(), QSettings::IniFormat);
  QCOMPARE(stored.value("Option_Class_Prefix").toString(), QString("Q"));
}

void TestDialogSettings::Keeps_Texts_As_Typed_data()
{
  QTest::addColumn<QString>("text");
  QTest::newRow("plain") << "plain/";
  QTest::newRow("blanks around") << "  two  blanks ";
  QTest::newRow("only blanks") << "   ";
  QTest::newRow("backslashes") << "C:\\Projects\\\\share\\";
  QTest::newRow("INI syntax") << "a,b;c=d [x] #y \"q\" ";
  QTest::newRow("variant marker") << "@Variant(x)";
  QTest::newRow("non-Latin") << QString::fromUtf8("Ü/路径/");
  QTest::newRow("empty") << "";
}

// Stored as typed, and shown as typed by the next dialog.
void TestDialogSettings::Keeps_Texts_As_Typed()
{
  QFETCH(QString, text);
  {
    TFormwrightDialog dialog;
    Fill_Distinct_Values(dialog, text);
    dialog.close();
  }
  QSettings stored(home->Settings_File(), QSettings::IniFormat);
  for (const char *key : Text_Keys)
    QCOMPARE(stored.value(key).toString(), Typed(text, key));
  QCOMPARE(stored.value("Option_Right_Column").toInt(), 57);
  QCOMPARE(stored.value("Option_Create_Main_Check").toBool(), false);

  TFormwrightDialog again;
  const TRunSettings shown = again.Current_Settings();
  QCOMPARE(shown.Input_UI_File, Typed(text, "Input_UI_File"));
  QCOMPARE(shown.Input_Header_Data_File, Typed(text, "Input_Header_Data_File"));
  QCOMPARE(shown.Option_Class_Prefix, Typed(text, "Option_Class_Prefix"));
  QCOMPARE(shown.Option_Object_Prefix, Typed(text, "Option_Object_Prefix"));
  QCOMPARE(shown.Option_Right_Column, 57);
  QCOMPARE(shown.Option_Tab_Stop, 3);
  QCOMPARE(shown.Option_Update_Project_Check, true);
  QCOMPARE(shown.Option_Create_Main_Check, false);
  QCOMPARE(shown.Option_Enable_Translate_Check, false);
  QCOMPARE(shown.Option_Create_Resource_Check, true);
  QCOMPARE(shown.Output_Project_Path, Typed(text, "Output_Project_Path"));
  QCOMPARE(shown.Output_Source_Path, Typed(text, "Output_Source_Path"));
  QCOMPARE(shown.Output_Resource_Path, Typed(text, "Output_Resource_Path"));
}

void TestDialogSettings::Converts_Stored_Values_data()
{
  QTest::addColumn<QByteArray>("line");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QVariant>("shown");
  QTest::newRow("column above range") << QByteArray("Option_Right_Column=150") << "Option_Right_Column"
                                      << QVariant(99);
  QTest::newRow("column below range") << QByteArray("Option_Right_Column=-7") << "Option_Right_Column"
                                      << QVariant(0);
  QTest::newRow("tab stop not a number") << QByteArray("Option_Tab_Stop=wide") << "Option_Tab_Stop" << QVariant(0);
  QTest::newRow("tab stop zero") << QByteArray("Option_Tab_Stop=0") << "Option_Tab_Stop" << QVariant(0);
  QTest::newRow("tab stop in range") << QByteArray("Option_Tab_Stop=12") << "Option_Tab_Stop" << QVariant(12);
  QTest::newRow("translate false") << QByteArray("Option_Enable_Translate_Check=false")
                                   << "Option_Enable_Translate_Check" << QVariant(false);
  QTest::newRow("translate zero") << QByteArray("Option_Enable_Translate_Check=0") << "Option_Enable_Translate_Check"
                                  << QVariant(false);
  QTest::newRow("update true") << QByteArray("Option_Update_Project_Check=true") << "Option_Update_Project_Check"
                               << QVariant(true);
  QTest::newRow("main any text") << QByteArray("Option_Create_Main_Check=yes") << "Option_Create_Main_Check"
                                 << QVariant(true);
  QTest::newRow("quoted text") << QByteArray("Output_Source_Path=\" code\\\\gen \"") << "Output_Source_Path"
                               << QVariant(" code\\gen ");
  QTest::newRow("empty source path") << QByteArray("Output_Source_Path=") << "Output_Source_Path" << QVariant("");
}

void TestDialogSettings::Converts_Stored_Values()
{
  QFETCH(QByteArray, line);
  QFETCH(QString, field);
  QFETCH(QVariant, shown);
  Write_Ini(home->Settings_File(), "[General]\n" + line + "\n");
  TFormwrightDialog dialog;
  QWidget *widget = Dialog_Widget<QWidget>(dialog, field.toLatin1().constData());
  if (QSpinBox *box = qobject_cast<QSpinBox *>(widget))
    QCOMPARE(box->value(), shown.toInt());
  else if (QCheckBox *check = qobject_cast<QCheckBox *>(widget))
    QCOMPARE(check->isChecked(), shown.toBool());
  else
    QCOMPARE(qobject_cast<QLineEdit *>(widget)->text(), shown.toString());
  // The keys not in the file keep their defaults.
  QCOMPARE(dialog.Current_Settings().Option_Object_Prefix, QString("d_"));
}

// A settings folder that cannot be used is reported at once, in the log
// pane, and nothing is written in another place; a FIFO where the file
// should be is never read.
void TestDialogSettings::Unusable_Settings_Folder_data()
{
  QTest::addColumn<QString>("in_the_way");
  QTest::addColumn<QString>("message");
  QTest::newRow("a file for the folder") << "/.Formwright" << "ERR:  Cannot use settings folder: {H}/.Formwright";
  QTest::newRow("a FIFO for the file") << "/.Formwright/Settings.ini"
                                       << "ERR:  Settings file is not a regular file: {H}/.Formwright/Settings.ini";
}

void TestDialogSettings::Unusable_Settings_Folder()
{
  QFETCH(QString, in_the_way);
  QFETCH(QString, message);
  const QString path = home->Path() + in_the_way;
  if (in_the_way.endsWith(".ini")) {
    QVERIFY(QDir().mkpath(home->Path() + "/.Formwright"));
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  } else {
    Write_Ini(path, "not a folder");
  }
  {
    TFormwrightDialog dialog;
    QCOMPARE(Dialog_Widget<QPlainTextEdit>(dialog, "Log_Pane")->toPlainText(),
             QString(message).replace("{H}", home->Path()));
    Dialog_Widget<QLineEdit>(dialog, "Output_Resource_Path")->setText("images");
    dialog.close();
  }
  QVERIFY(!QFileInfo::exists(home->Path() + "/Settings.ini"));
  QCOMPARE(QDir(home->Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList(".Formwright"));
  QVERIFY(!QFileInfo(path).isFile() || Test_Files::Read_File(path) == "not a folder");
}

// The later fields show what the file holds and write back what they show;
// a file without them gets only those the user changed, so a first start
// writes the thirteen keys it always did.
void TestDialogSettings::Round_Trips_Later_Fields_data()
{
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<QString>("kind_shown");
  QTest::addColumn<QString>("target_shown");
  QTest::addColumn<bool>("complete_shown");
  QTest::addColumn<bool>("merge_shown");
  QTest::addColumn<QStringList>("written");  // key=value after the user's changes

  // Merging is on unless the file says otherwise; the user flips it.
  QTest::newRow("none stored") << QByteArray() << "qmake .pro" << "" << false << true
                               << QStringList({"Project_Kind=cmake", "Merge=false", "#15"});
  QTest::newRow("all but merge stored")
      << QByteArray("Project_Kind=cmake\nCmake_Target=tool\nComplete=true\n") << "CMakeLists.txt"
      << "tool" << true << true
      << QStringList({"Project_Kind=qmake", "Cmake_Target=tool", "Complete=true", "Merge=false", "#17"});
  QTest::newRow("unknown kind") << QByteArray("Project_Kind=make\n") << "qmake .pro" << "" << false << true
                                << QStringList({"Project_Kind=cmake", "Merge=false", "#15"});
  QTest::newRow("merge off stored") << QByteArray("Merge=false\n") << "qmake .pro" << "" << false << false
                                    << QStringList({"Project_Kind=cmake", "Merge=true", "#15"});
}

void TestDialogSettings::Round_Trips_Later_Fields()
{
  QFETCH(QByteArray, stored);
  QFETCH(QString, kind_shown);
  QFETCH(QString, target_shown);
  QFETCH(bool, complete_shown);
  QFETCH(bool, merge_shown);
  QFETCH(QStringList, written);

  Write_Ini(home->Settings_File(), "[General]\nOption_Class_Prefix=S\n" + stored);
  {
    TFormwrightDialog dialog;
    QComboBox *kind = Dialog_Widget<QComboBox>(dialog, "Project_Kind");
    QCOMPARE(kind->currentText(), kind_shown);
    QCOMPARE(Dialog_Widget<QLineEdit>(dialog, "Cmake_Target")->text(), target_shown);
    QCOMPARE(Dialog_Widget<QCheckBox>(dialog, "Complete")->isChecked(), complete_shown);
    QCOMPARE(Dialog_Widget<QCheckBox>(dialog, "Merge")->isChecked(), merge_shown);
    const TRunSettings shown = dialog.Current_Settings();
    QCOMPARE(shown.Option_Class_Prefix, QString("S"));
    QCOMPARE(Project_Kind_Name(shown.Project_Kind), kind->currentData().toString());
    QCOMPARE(shown.Cmake_Target, target_shown);
    QCOMPARE(shown.Option_Complete_Output, complete_shown);

    kind->setCurrentIndex(1 - kind->currentIndex());
    Dialog_Widget<QCheckBox>(dialog, "Merge")->setChecked(!merge_shown);
    dialog.close();
  }
  QSettings file(home->Settings_File(), QSettings::IniFormat);
  for (const QString &entry : written) {
    if (entry.startsWith('#'))
      QCOMPARE(file.allKeys().size(), entry.mid(1).toInt());
    else
      QCOMPARE(entry.section('=', 0, 0) + '=' + file.value(entry.section('=', 0, 0)).toString(), entry);
  }
}

FW_DIALOG_TEST_MAIN(TestDialogSettings)
#include "test_dialog_settings.moc"
