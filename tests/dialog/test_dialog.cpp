// The main dialog as built: grid positions, captions, alignments and size
// policies, the log pane, the tab chain, Return, the meta-object surface and
// the browse buttons with their file dialogs.

#include "dialogfixture.h"

#include "formwright_version.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

namespace {

const int Right = int(Qt::AlignRight | Qt::AlignVCenter);
const int Left = int(Qt::AlignLeft | Qt::AlignVCenter);

// The caption of a label or button, the object name of anything else.
QString Widget_Text(const QWidget *widget)
{
  if (const QLabel *label = qobject_cast<const QLabel *>(widget))
    return label->text();
  if (const QAbstractButton *button = qobject_cast<const QAbstractButton *>(widget))
    return button->text();
  return widget->objectName();
}

QString Item_Kind(QLayoutItem *item)
{
  if (item->spacerItem() != nullptr)
    return "Spacer";
  if (item->layout() != nullptr)
    return item->layout()->metaObject()->className();
  const QWidget *widget = item->widget();
  if (widget->metaObject() == &QFrame::staticMetaObject)
    return static_cast<const QFrame *>(widget)->frameShape() == QFrame::HLine ? "HLine" : "VLine";
  return widget->metaObject()->className();
}

// Runs on_dialog on the next file dialog that opens, once it is modal.
void On_File_Dialog(std::function<void(QFileDialog *)> on_dialog)
{
  QTimer::singleShot(10, [on_dialog]() {
    QFileDialog *file_dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (file_dialog == nullptr)
      On_File_Dialog(on_dialog);
    else
      on_dialog(file_dialog);
  });
}

}

class TestDialog : public QObject
{
  Q_OBJECT

private slots:
  void init() { home.reset(new THomeFolder); }
  void cleanup() { home.reset(); }

  void Places_Each_Item_data();
  void Places_Each_Item();
  void Builds_Button_Row_And_Window();
  void Sets_Up_Log_Pane();
  void Shows_Defaults_Without_Settings();
  void Tabs_Through_Chain();
  void Return_Triggers_No_Button_data();
  void Return_Triggers_No_Button();
  void Exposes_Only_Four_Private_Slots();
  void Browse_Buttons_data();
  void Browse_Buttons();
  void Shows_Each_Key_Of_The_Table_data();
  void Shows_Each_Key_Of_The_Table();

private:
  std::unique_ptr<THomeFolder> home;
};

void TestDialog::Places_Each_Item_data()
{
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("columns");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("alignment");
  QTest::addColumn<bool>("compact");

  struct Row
  {
    int row, column, rows, columns;
    const char *kind, *text;
    int alignment;
    bool compact;
  };
  const Row table[] = {
      {0, 1, 2, 1, "VLine", "", 0, false},
      {0, 2, 1, 1, "QLabel", "Qt Designer UI File:", Right, false},
      {0, 3, 1, 3, "QLineEdit", "Input_UI_File", 0, false},
      {0, 6, 1, 1, "QToolButton", "...", 0, false},
      {1, 2, 1, 1, "QLabel", "Header Data File:", Right, false},
      {1, 3, 1, 3, "QLineEdit", "Input_Header_Data_File", 0, false},
      {1, 6, 1, 1, "QToolButton", "...", 0, false},
      {2, 0, 1, 7, "HLine", "", 0, false},
      {3, 1, 5, 2, "VLine", "", 0, false},
      {4, 2, 1, 1, "QLabel", "Class Object Prefix:", Right, false},
      {4, 3, 1, 1, "QLineEdit", "Option_Object_Prefix", 0, true},
      {4, 4, 4, 1, "Spacer", "", 0, false},
      {5, 2, 1, 1, "QLabel", "Class Prefix:", Right, false},
      {5, 3, 1, 1, "QLineEdit", "Option_Class_Prefix", 0, true},
      {6, 2, 1, 1, "QLabel", "Right Column Position:", Right, false},
      {6, 3, 1, 1, "QSpinBox", "Option_Right_Column", 0, true},
      {7, 2, 1, 1, "QLabel", "Tab Stop Width:", Right, false},
      {7, 3, 1, 1, "QSpinBox", "Option_Tab_Stop", 0, true},
      {8, 0, 1, 7, "HLine", "", 0, false},
      {9, 1, 3, 1, "VLine", "", 0, false},
      {9, 2, 1, 1, "QLabel", "Project Path:", Right, false},
      {9, 3, 1, 3, "QLineEdit", "Output_Project_Path", 0, false},
      {9, 6, 1, 1, "QToolButton", "...", 0, false},
      {10, 2, 1, 1, "QLabel", "Relative Source Path:", Right, false},
      {10, 3, 1, 1, "QLineEdit", "Output_Source_Path", 0, true},
      {11, 2, 1, 1, "QLabel", "Relative Resource Path:", Right, false},
      {11, 3, 1, 1, "QLineEdit", "Output_Resource_Path", 0, true},
      {12, 0, 1, 7, "HLine", "", 0, false},
      {13, 0, 1, 1, "QLabel", "Log:", Left, false},
      {13, 1, 1, 1, "VLine", "", 0, false},
      {13, 2, 1, 5, "QPlainTextEdit", "Log_Pane", 0, false},
      {14, 0, 1, 7, "HLine", "", 0, false},
      {15, 0, 1, 7, "QHBoxLayout", "", 0, false},
      {0, 0, 2, 1, "QLabel", "Input:", Left, false},
      {4, 0, 4, 1, "QLabel", "Options:", Left, false},
      {9, 0, 3, 1, "QLabel", "Output:", Left, false},
      {4, 5, 1, 1, "QCheckBox", "Update project file", 0, false},
      {5, 5, 1, 1, "QCheckBox", "Create generic main.cpp file", 0, false},
      {6, 5, 1, 1, "QCheckBox", "Use QApplication::translate for strings", 0, false},
      {7, 5, 1, 1, "QCheckBox", "Create generic resource file", 0, false},
      // The later fields, in cells the first ones leave free.
      {4, 6, 1, 1, "QCheckBox", "Complete output for Qt 5 and Qt 6", 0, false},
      {5, 6, 1, 1, "QCheckBox", "Merge into edited class files", 0, false},
      {6, 6, 1, 1, "QCheckBox", "Keep the .pro file's layout", 0, false},
      {10, 4, 1, 1, "QLabel", "Project File:", Right, false},
      {10, 5, 1, 1, "QComboBox", "Project_Kind", 0, false},
      {11, 4, 1, 1, "QLabel", "CMake Target:", Right, false},
      {11, 5, 1, 1, "QLineEdit", "Cmake_Target", 0, true},
      // Empty until a run fails.
      {16, 0, 1, 7, "QLabel", "", 0, false},
  };
  int index = 0;
  for (const Row &row : table) {
    QTest::addRow("%02d %s %s", index, row.kind, row.text)
        << index << row.row << row.column << row.rows << row.columns << QString(row.kind) << QString(row.text)
        << row.alignment << row.compact;
    ++index;
  }
}

// Items are looked up by their place in the order of adding, so both the
// order and the cells are checked.
void TestDialog::Places_Each_Item()
{
  QFETCH(int, index);
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(int, rows);
  QFETCH(int, columns);
  QFETCH(QString, kind);
  QFETCH(QString, text);
  QFETCH(int, alignment);
  QFETCH(bool, compact);

  TFormwrightDialog dialog;
  QGridLayout *grid = qobject_cast<QGridLayout *>(dialog.layout());
  QVERIFY(grid != nullptr);
  QCOMPARE(grid->count(), 48);
  int at_row, at_column, row_span, column_span;
  grid->getItemPosition(index, &at_row, &at_column, &row_span, &column_span);
  QCOMPARE(QList<int>({at_row, at_column, row_span, column_span}), QList<int>({row, column, rows, columns}));

  QLayoutItem *item = grid->itemAt(index);
  QCOMPARE(Item_Kind(item), kind);
  QCOMPARE(int(item->alignment()), alignment);
  if (kind == "Spacer") {
    QCOMPARE(item->sizeHint(), QSize(0, 0));
    QCOMPARE(item->spacerItem()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(item->spacerItem()->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
  }
  QWidget *widget = item->widget();
  if (widget == nullptr)
    return;
  QCOMPARE(widget->parent(), &dialog);
  QCOMPARE(Widget_Text(widget), text);
  if (const QFrame *line = qobject_cast<const QFrame *>(widget); line != nullptr && kind.endsWith("Line"))
    QCOMPARE(line->frameShadow(), QFrame::Sunken);
  if (compact) {
    QCOMPARE(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(widget->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    const bool centred = kind == "QSpinBox" ? static_cast<QSpinBox *>(widget)->alignment() == Qt::AlignCenter
                                            : static_cast<QLineEdit *>(widget)->alignment() == Qt::AlignCenter;
    QCOMPARE(centred, text.startsWith("Option_"));
  }
}

void TestDialog::Builds_Button_Row_And_Window()
{
  TFormwrightDialog dialog;
  QCOMPARE(dialog.windowTitle(), QString("Formwright " FORMWRIGHT_VERSION));
  QCOMPARE(dialog.size(), QSize(785, 627));
  QHBoxLayout *row = dialog.findChild<QHBoxLayout *>();
  QVERIFY(row != nullptr);
  QCOMPARE(row->count(), 3);
  QVERIFY(row->itemAt(0)->spacerItem() != nullptr);
  QCOMPARE(row->itemAt(0)->sizeHint(), QSize(0, 0));
  QCOMPARE(row->itemAt(0)->spacerItem()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  const char *const names[] = {"Process_Button", "Close_Button"};
  const char *const captions[] = {"Process", "Close"};
  for (int index = 0; index < 2; ++index) {
    QPushButton *button = qobject_cast<QPushButton *>(row->itemAt(index + 1)->widget());
    QVERIFY(button != nullptr);
    QCOMPARE(button->objectName(), QString(names[index]));
    QCOMPARE(button->text(), QString(captions[index]));
    QVERIFY(!button->autoDefault());
    QVERIFY(!button->isDefault());
    QCOMPARE(row->stretch(index + 1), 0);
    QCOMPARE(int(row->itemAt(index + 1)->alignment()), 0);
  }
  for (const char *name : {"Option_Right_Column", "Option_Tab_Stop"}) {
    QSpinBox *box = Dialog_Widget<QSpinBox>(dialog, name);
    QCOMPARE(QList<int>({box->minimum(), box->maximum()}), QList<int>({0, 99}));
  }
}

void TestDialog::Sets_Up_Log_Pane()
{
  TFormwrightDialog dialog;
  QPlainTextEdit *log = Dialog_Widget<QPlainTextEdit>(dialog, "Log_Pane");
  QCOMPARE(log->font().family(), QString("Courier New"));
  QCOMPARE(log->font().pointSizeF(), QFont().pointSizeF());
  QVERIFY(!log->document()->isUndoRedoEnabled());
  QCOMPARE(log->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QVERIFY(!log->isReadOnly());

  TLogPaneSink sink(log);
  sink.Info("one");
  sink.Warning("two");
  QCOMPARE(log->toPlainText(), QString("INF:  one\nWRN:  two"));
  sink.Clear_Log();
  sink.Error("three");
  QCOMPARE(log->toPlainText(), QString("ERR:  three"));
}

void TestDialog::Shows_Defaults_Without_Settings()
{
  TFormwrightDialog dialog;
  const TRunSettings shown = dialog.Current_Settings();
  QCOMPARE(shown.Input_UI_File, QString());
  QCOMPARE(shown.Input_Header_Data_File, QString());
  QCOMPARE(shown.Option_Class_Prefix, QString("T"));
  QCOMPARE(shown.Option_Object_Prefix, QString("d_"));
  QCOMPARE(shown.Option_Right_Column, 40);
  QCOMPARE(shown.Option_Tab_Stop, 4);
  QCOMPARE(shown.Option_Update_Project_Check, false);
  QCOMPARE(shown.Option_Create_Main_Check, false);
  QCOMPARE(shown.Option_Enable_Translate_Check, true);
  QCOMPARE(shown.Option_Create_Resource_Check, false);
  QCOMPARE(shown.Output_Project_Path, QString());
  QCOMPARE(shown.Output_Source_Path, QString("src"));
  QCOMPARE(shown.Output_Resource_Path, QString("res"));
  QCOMPARE(Dialog_Widget<QLineEdit>(dialog, "Option_Class_Prefix")->text(), QString("T"));
  QVERIFY(Dialog_Widget<QCheckBox>(dialog, "Option_Enable_Translate_Check")->isChecked());
  QVERIFY(QFileInfo(home->Path() + "/.Formwright").isDir());
}

void TestDialog::Tabs_Through_Chain()
{
  const QStringList chain = {"Input_UI_File",
                             "Input_Browse_UI_Button",
                             "Input_Header_Data_File",
                             "Input_Browse_Header_Button",
                             "Option_Object_Prefix",
                             "Option_Class_Prefix",
                             "Option_Right_Column",
                             "Option_Tab_Stop",
                             "Option_Update_Project_Check",
                             "Option_Create_Main_Check",
                             "Option_Enable_Translate_Check",
                             "Option_Create_Resource_Check",
                             "Output_Project_Path",
                             "Output_Browse_Project_Button",
                             "Output_Source_Path",
                             "Output_Resource_Path",
                             "Log_Pane",
                             "Process_Button",
                             "Close_Button",
                             "Complete",
                             "Merge",
                             "Keep_Layout",
                             "Project_Kind",
                             "Cmake_Target"};
  TFormwrightDialog dialog;
  QWidget *first = Dialog_Widget<QLineEdit>(dialog, "Input_UI_File");

  // The chain as set: every tab stop met from the first field round to it.
  QStringList walked;
  for (QWidget *widget = first->nextInFocusChain(); widget != first; widget = widget->nextInFocusChain())
    if ((widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr && widget->parent() == &dialog)
      walked << widget->objectName();
  QCOMPARE(QStringList(first->objectName()) + walked, chain);

  // The chain as the user meets it: Tab from the first field, round to it.
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  first->setFocus();
  QStringList tabbed(QApplication::focusWidget()->objectName());
  for (int step = 1; step <= chain.size(); ++step) {
    // The log pane takes Tab as text, so its step is the dialog's own.
    const bool in_log = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()) != nullptr;
    QTest::keyClick(in_log ? static_cast<QWidget *>(&dialog) : QApplication::focusWidget(), Qt::Key_Tab);
    tabbed << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(tabbed, chain + QStringList(chain.first()));
}

void TestDialog::Return_Triggers_No_Button_data()
{
  QTest::addColumn<QString>("focused");
  QTest::addColumn<int>("key");
  for (const char *name : {"Input_UI_File", "Option_Object_Prefix", "Option_Right_Column",
                           "Option_Update_Project_Check", "Output_Resource_Path", "Process_Button", "Close_Button"}) {
    QTest::addRow("Return in %s", name) << QString(name) << int(Qt::Key_Return);
    QTest::addRow("Enter in %s", name) << QString(name) << int(Qt::Key_Enter);
  }
}

void TestDialog::Return_Triggers_No_Button()
{
  QFETCH(QString, focused);
  QFETCH(int, key);
  TFormwrightDialog dialog;
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  QSignalSpy process(Dialog_Widget<QPushButton>(dialog, "Process_Button"), &QPushButton::clicked);
  QSignalSpy close(Dialog_Widget<QPushButton>(dialog, "Close_Button"), &QPushButton::clicked);
  QWidget *widget = Dialog_Widget<QWidget>(dialog, focused.toLatin1().constData());
  widget->setFocus();
  QTest::keyClick(widget, Qt::Key(key));
  QCOMPARE(process.count(), 0);
  QCOMPARE(close.count(), 0);
  QVERIFY(dialog.isVisible());
}

void TestDialog::Exposes_Only_Four_Private_Slots()
{
  const QMetaObject &meta = TFormwrightDialog::staticMetaObject;
  QCOMPARE(meta.superClass(), &QDialog::staticMetaObject);
  QStringList own_slots;
  for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
    const QMetaMethod method = meta.method(index);
    QCOMPARE(method.methodType(), QMetaMethod::Slot);
    QCOMPARE(method.access(), QMetaMethod::Private);
    QCOMPARE(method.returnType(), int(QMetaType::Void));
    own_slots << method.methodSignature();
  }
  QCOMPARE(own_slots, QStringList({"Input_Browse_UI()", "Input_Browse_Header()", "Output_Browse_Project()", "Process()"}));
}

void TestDialog::Browse_Buttons_data()
{
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QStringList>("filters");
  QTest::addColumn<bool>("folders_only");
  QTest::addColumn<QString>("pick");  // relative to the fixture folder; empty: cancel

  const QString ui_title = "Select Designer File";
  const QStringList ui_filters = {"Qt Designer Files (*.ui)"};
  const QString header_title = "Select Header Data File";
  const QStringList header_filters = {"Header Data File (*.*)"};
  const QString project_title = "Select Location of Project File";
  QTest::newRow("form picked") << "Input_Browse_UI_Button" << "Input_UI_File" << ui_title << ui_filters << false
                               << "forms/second.ui";
  QTest::newRow("form cancelled") << "Input_Browse_UI_Button" << "Input_UI_File" << ui_title << ui_filters << false
                                  << "";
  QTest::newRow("header picked") << "Input_Browse_Header_Button" << "Input_Header_Data_File" << header_title
                                 << header_filters << false << "forms/banner.txt";
  QTest::newRow("header cancelled") << "Input_Browse_Header_Button" << "Input_Header_Data_File" << header_title
                                    << header_filters << false << "";
  QTest::newRow("project picked") << "Output_Browse_Project_Button" << "Output_Project_Path" << project_title
                                  << QStringList() << true << "project";
  QTest::newRow("project cancelled") << "Output_Browse_Project_Button" << "Output_Project_Path" << project_title
                                     << QStringList() << true << "";
}

// Each browse button opens its file dialog at the field's current text and
// writes back what is picked; a cancelled dialog changes nothing.
void TestDialog::Browse_Buttons()
{
  QFETCH(QString, button);
  QFETCH(QString, field);
  QFETCH(QString, title);
  QFETCH(QStringList, filters);
  QFETCH(bool, folders_only);
  QFETCH(QString, pick);

  QTemporaryDir fixture;
  QVERIFY(QDir(fixture.path()).mkpath("forms") && QDir(fixture.path()).mkpath("project"));
  for (const char *name : {"forms/first.ui", "forms/second.ui", "forms/banner.txt"}) {
    QFile file(fixture.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  const QString start = folders_only ? fixture.filePath("forms") : fixture.filePath("forms/first.ui");

  TFormwrightDialog dialog;
  dialog.show();
  QLineEdit *line = Dialog_Widget<QLineEdit>(dialog, field.toLatin1().constData());
  line->setText(start);
  QString seen_title, seen_folder;
  QStringList seen_filters;
  bool seen_folders_only = false, seen_parent = false;
  int seen_file_mode = -1;
  On_File_Dialog([&](QFileDialog *file_dialog) {
    seen_title = file_dialog->windowTitle();
    seen_filters = file_dialog->nameFilters();
    seen_folder = file_dialog->directory().absolutePath();
    seen_folders_only = file_dialog->testOption(QFileDialog::ShowDirsOnly);
    seen_file_mode = file_dialog->fileMode();
    seen_parent = file_dialog->parentWidget() == &dialog;
    if (pick.isEmpty()) {
      file_dialog->reject();
      return;
    }
    // selectFile leaves the name field alone while it has the focus, which
    // it gets at a moment of the window system's choosing.
    if (QWidget *focus = file_dialog->focusWidget())
      focus->clearFocus();
    file_dialog->selectFile(fixture.filePath(pick));
    static_cast<QDialog *>(file_dialog)->accept();
  });
  Dialog_Widget<QToolButton>(dialog, button.toLatin1().constData())->click();

  QCOMPARE(seen_title, title);
  QVERIFY(seen_parent);
  QCOMPARE(seen_folders_only, folders_only);
  // Folders only: a directory mode (ShowDirsOnly picks the older one).
  QCOMPARE(seen_file_mode != int(QFileDialog::ExistingFile), folders_only);
  QVERIFY(seen_file_mode == int(QFileDialog::ExistingFile) || seen_file_mode >= int(QFileDialog::Directory));
  QCOMPARE(seen_folder, folders_only ? start : fixture.filePath("forms"));
  if (!folders_only)
    QCOMPARE(seen_filters, filters);
  QCOMPARE(line->text(), pick.isEmpty() ? start : QDir::toNativeSeparators(fixture.filePath(pick)));
}

void TestDialog::Shows_Each_Key_Of_The_Table_data()
{
  QTest::addColumn<int>("index");
  for (const TSettingsKey &key : Settings_Keys)
    QTest::newRow(key.name) << int(&key - Settings_Keys);
}

// A key with a caption has its field, named after it and of its kind, with
// that caption beside it (or on it, for a check box); a key without one has
// no field yet.
void TestDialog::Shows_Each_Key_Of_The_Table()
{
  QFETCH(int, index);
  const TSettingsKey &key = Settings_Keys[index];
  TFormwrightDialog dialog;
  QWidget *field = dialog.findChild<QWidget *>(key.name, Qt::FindDirectChildrenOnly);
  if (!key.In_Dialog()) {
    QVERIFY2(field == nullptr, "a field for a key the table keeps out of the dialog");
    return;
  }
  QVERIFY2(field != nullptr, "no field for a key the table puts in the dialog");
  const char *const classes[] = {"QLineEdit", "QSpinBox", "QCheckBox", "QComboBox"};
  QCOMPARE(field->metaObject()->className(), classes[key.kind]);
  if (const QCheckBox *check = qobject_cast<const QCheckBox *>(field)) {
    QCOMPARE(check->text(), QString(key.label));
    return;
  }
  QGridLayout *grid = qobject_cast<QGridLayout *>(dialog.layout());
  int row = -1, column = -1, rows = 0, columns = 0;
  grid->getItemPosition(grid->indexOf(field), &row, &column, &rows, &columns);
  // The cell before the field may be shared with a line spanning it.
  QStringList captions;
  for (int item = 0; item < grid->count(); ++item) {
    int item_row = -1, item_column = -1;
    grid->getItemPosition(item, &item_row, &item_column, &rows, &columns);
    if (const QLabel *label = qobject_cast<const QLabel *>(grid->itemAt(item)->widget());
        label != nullptr && item_row == row && item_column == column - 1)
      captions << label->text();
  }
  QCOMPARE(captions, QStringList(key.label));
  if (const QSpinBox *box = qobject_cast<const QSpinBox *>(field))
    QCOMPARE(QList<int>({box->minimum(), box->maximum()}), QList<int>({key.minimum, key.maximum}));
}

FW_DIALOG_TEST_MAIN(TestDialog)
#include "test_dialog.moc"
