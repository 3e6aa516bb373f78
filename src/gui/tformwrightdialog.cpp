#include "gui/tformwrightdialog.h"

#include "gui/tdragdropfilters.h"
#include "driver/tprocessdriver.h"
#include "driver/tsettingsfile.h"

#include "formwright_version.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTextStream>
#include <QToolButton>
#include <QVector>

namespace {

const Qt::Alignment Align_Right = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment Align_Left = Qt::AlignLeft | Qt::AlignVCenter;

// The short fields keep their natural width and one line's height.
void Make_Compact(QWidget *widget)
{
  widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSpacerItem *New_Horizontal_Spacer()
{
  return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

void Write_Picked_Path(QLineEdit *field, const QString &picked)
{
  if (!picked.isEmpty())
    field->setText(QDir::toNativeSeparators(picked));
}

// A spin box holds the range of its settings key.
void Set_Key_Range(QSpinBox *box, const TSettingsKey &key)
{
  box->setRange(key.minimum, key.maximum);
}

// The field that shows a settings key carries the key's name: a line edit
// for a text, a spin box for a number, a check box for a check. A key the
// dialog has no field for (yet) is left out, not a reason to fail.
QWidget *Key_Field(const QDialog *dialog, const TSettingsKey &key)
{
  if (!key.In_Dialog())
    return nullptr;
  const QString name = QLatin1String(key.name);
  switch (key.kind) {
  case TSettingsKey::Text:
    return dialog->findChild<QLineEdit *>(name, Qt::FindDirectChildrenOnly);
  case TSettingsKey::Number:
    return dialog->findChild<QSpinBox *>(name, Qt::FindDirectChildrenOnly);
  case TSettingsKey::Check:
    return dialog->findChild<QCheckBox *>(name, Qt::FindDirectChildrenOnly);
  case TSettingsKey::Choice:
    return dialog->findChild<QComboBox *>(name, Qt::FindDirectChildrenOnly);
  }
  return nullptr;
}

// The project kinds as the project kind box offers them; each item holds
// the name the kind is stored by.
void Add_Project_Kinds(QComboBox *box)
{
  box->addItem(QStringLiteral("qmake .pro"), Project_Kind_Name(TProjectKind::Qmake));
  box->addItem(QStringLiteral("CMakeLists.txt"), Project_Kind_Name(TProjectKind::Cmake));
}

// Into values, for every key whose field the dialog has.
void Read_Fields(const QDialog *dialog, TRunSettings &values)
{
  for (const TSettingsKey &key : Settings_Keys) {
    QWidget *field = Key_Field(dialog, key);
    if (auto *line = qobject_cast<QLineEdit *>(field))
      key.Set_Value(values, line->text());
    else if (auto *box = qobject_cast<QSpinBox *>(field))
      key.Set_Value(values, box->value());
    else if (auto *check = qobject_cast<QCheckBox *>(field))
      key.Set_Value(values, check->isChecked());
    else if (auto *box = qobject_cast<QComboBox *>(field))
      key.Set_Value(values, box->currentData());
  }
}

void Show_Value(QWidget *field, const TSettingsKey &key, const TRunSettings &values)
{
  if (auto *line = qobject_cast<QLineEdit *>(field))
    line->setText(values.*key.text);
  else if (auto *box = qobject_cast<QSpinBox *>(field))
    box->setValue(values.*key.number);
  else if (auto *check = qobject_cast<QCheckBox *>(field))
    check->setChecked(values.*key.check);
  else if (auto *box = qobject_cast<QComboBox *>(field))
    box->setCurrentIndex(box->findData(Project_Kind_Name(values.*key.choice)));
}

}

// Places the dialog's widgets on its grid, in the order they are added, and
// keeps each label with its caption: captions are set only once the
// settings are loaded.
class TDialogGrid
{
public:
  explicit TDialogGrid(QDialog *dialog) : dialog(dialog), layout(new QGridLayout(dialog)) {}

  void Add_Label(const QString &caption, int row, int column, int rows, int columns, Qt::Alignment alignment)
  {
    QLabel *label = new QLabel(dialog);
    layout->addWidget(label, row, column, rows, columns, alignment);
    captions.append(qMakePair(label, caption));
  }

  void Add_Line(QFrame::Shape shape, int row, int column, int rows, int columns)
  {
    QFrame *line = new QFrame(dialog);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line, row, column, rows, columns);
  }

  template <class TWidget>
  TWidget *Add(const char *object_name, int row, int column, int rows, int columns)
  {
    TWidget *widget = new TWidget(dialog);
    widget->setObjectName(object_name);
    layout->addWidget(widget, row, column, rows, columns);
    return widget;
  }

  // One row of a section for a settings key: the key's caption
  // right-aligned in column 2, its field from column 3 on, columns wide.
  template <class TWidget>
  TWidget *Add_Field(const TSettingsKey &key, int row, int columns)
  {
    Add_Label(Caption_Of(key), row, 2, 1, 1, Align_Right);
    return Add<TWidget>(key.name, row, 3, 1, columns);
  }

  // A field of one column that keeps its natural width.
  template <class TWidget>
  TWidget *Add_Short_Field(const TSettingsKey &key, int row)
  {
    TWidget *widget = Add_Field<TWidget>(key, row, 1);
    Make_Compact(widget);
    return widget;
  }

  // The option fields are short and show their value centred.
  template <class TWidget>
  TWidget *Add_Option_Field(const TSettingsKey &key, int row)
  {
    TWidget *widget = Add_Short_Field<TWidget>(key, row);
    widget->setAlignment(Qt::AlignCenter);
    return widget;
  }

  // A check box carries its key's caption as its own text.
  QCheckBox *Add_Check(const TSettingsKey &key, int row, int column)
  {
    QCheckBox *check = Add<QCheckBox>(key.name, row, column, 1, 1);
    check_captions.append(qMakePair(check, Caption_Of(key)));
    return check;
  }

  void Apply_Captions() const
  {
    for (const auto &caption : captions)
      caption.first->setText(caption.second);
    for (const auto &caption : check_captions)
      caption.first->setText(caption.second);
  }

  static QString Caption_Of(const TSettingsKey &key)
  {
    return TFormwrightDialog::tr(key.label);
  }

  QDialog *dialog;
  QGridLayout *layout;

private:

  QVector<QPair<QLabel *, QString>> captions;
  QVector<QPair<QCheckBox *, QString>> check_captions;
};

void TLogPaneSink::Clear_Log()
{
  pane->clear();
  first_error.clear();
}

void TLogPaneSink::Write_Line(TSeverity severity, const QString &line)
{
  pane->appendPlainText(line);
  if (severity == TSeverity::Error && first_error.isEmpty())
    first_error = line.mid(TLogSink::Tag(severity).size());
  if (severity != TSeverity::Error && severity != TSeverity::Warning)
    return;
  QTextCursor cursor(pane->document()->lastBlock());
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  QTextCharFormat format;
  format.setForeground(severity == TSeverity::Error ? QColor(0xc0, 0x00, 0x00) : QColor(0xa0, 0x60, 0x00));
  cursor.mergeCharFormat(format);
}

TFormwrightDialog::TFormwrightDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  QFont log_font;
  log_font.setFamily("Courier New");
  // Where that family is missing, fall back to a fixed-pitch one.
  log_font.setStyleHint(QFont::TypeWriter);
  resize(785, 627);
  Open_Settings();

  TDialogGrid grid(this);
  Build_Input_Rows(grid);
  Build_Option_Rows(grid);
  Build_Output_Rows(grid);
  Build_Log_Rows(grid, log_font);
  Build_Button_Row(grid);
  Build_Section_Labels(grid);
  Build_Later_Fields(grid);
  // Below the buttons, after every earlier item: what a failed run says;
  // hidden while there is nothing to say, so that it takes no room.
  run_status = new QLabel(this);
  run_status->setObjectName("Run_Status");
  run_status->setWordWrap(true);
  run_status->setStyleSheet("color: #c00000");
  run_status->hide();
  grid.layout->addWidget(run_status, 16, 0, 1, 7);

  Set_Tab_Order();
  Load_Settings();
  Set_Captions(grid);
  Install_Drop_Filters();
  Connect_Buttons();
}

TRunSettings TFormwrightDialog::Current_Settings() const
{
  TRunSettings values;
  Read_Fields(this, values);
  return values;
}

QString TFormwrightDialog::Settings_File_Path() const
{
  return settings->fileName();
}

void TFormwrightDialog::Open_Form(const QString &form_path)
{
  const QFileInfo form(form_path);
  ui_file_field->setText(QDir::toNativeSeparators(form.absoluteFilePath()));
  if (project_path_field->text().isEmpty())
    project_path_field->setText(QDir::toNativeSeparators(form.absolutePath()));
}

void TFormwrightDialog::reject()
{
  close();
}

void TFormwrightDialog::closeEvent(QCloseEvent *event)
{
  Save_Settings();
  event->accept();
}

void TFormwrightDialog::Input_Browse_UI()
{
  Write_Picked_Path(ui_file_field, QFileDialog::getOpenFileName(this, tr("Select Designer File"), ui_file_field->text(),
                                                                tr("Qt Designer Files (*.ui)")));
}

void TFormwrightDialog::Input_Browse_Header()
{
  Write_Picked_Path(header_file_field,
                    QFileDialog::getOpenFileName(this, tr("Select Header Data File"), header_file_field->text(),
                                                 tr("Header Data File (*.*)")));
}

void TFormwrightDialog::Output_Browse_Project()
{
  Write_Picked_Path(project_path_field,
                    QFileDialog::getExistingDirectory(this, tr("Select Location of Project File"),
                                                      project_path_field->text(), QFileDialog::ShowDirsOnly));
}

void TFormwrightDialog::Process()
{
  TLogPaneSink log(log_pane);
  TProcessDriver(log).Process(Current_Settings());
  run_status->setText(log.first_error.isEmpty() ? QString()
                                                : tr("The run failed: %1").arg(log.first_error));
  run_status->setHidden(log.first_error.isEmpty());
}

void TFormwrightDialog::Open_Settings()
{
  settings = new QSettings(TSettingsFile::Open_Path(&settings_folder), QSettings::IniFormat, this);
}

void TFormwrightDialog::Build_Input_Rows(TDialogGrid &grid)
{
  grid.Add_Line(QFrame::VLine, 0, 1, 2, 1);
  ui_file_field = grid.Add_Field<QLineEdit>(Key_Of(&TRunSettings::Input_UI_File), 0, 3);
  ui_browse_button = grid.Add<QToolButton>("Input_Browse_UI_Button", 0, 6, 1, 1);
  header_file_field = grid.Add_Field<QLineEdit>(Key_Of(&TRunSettings::Input_Header_Data_File), 1, 3);
  header_browse_button = grid.Add<QToolButton>("Input_Browse_Header_Button", 1, 6, 1, 1);
  grid.Add_Line(QFrame::HLine, 2, 0, 1, 7);
}

void TFormwrightDialog::Build_Option_Rows(TDialogGrid &grid)
{
  grid.Add_Line(QFrame::VLine, 3, 1, 5, 2);
  object_prefix_field = grid.Add_Option_Field<QLineEdit>(Key_Of(&TRunSettings::Option_Object_Prefix), 4);
  grid.layout->addItem(New_Horizontal_Spacer(), 4, 4, 4, 1);
  class_prefix_field = grid.Add_Option_Field<QLineEdit>(Key_Of(&TRunSettings::Option_Class_Prefix), 5);
  const TSettingsKey &right_column = Key_Of(&TRunSettings::Option_Right_Column);
  right_column_box = grid.Add_Option_Field<QSpinBox>(right_column, 6);
  Set_Key_Range(right_column_box, right_column);
  const TSettingsKey &tab_stop = Key_Of(&TRunSettings::Option_Tab_Stop);
  tab_stop_box = grid.Add_Option_Field<QSpinBox>(tab_stop, 7);
  Set_Key_Range(tab_stop_box, tab_stop);
  grid.Add_Line(QFrame::HLine, 8, 0, 1, 7);
}

void TFormwrightDialog::Build_Output_Rows(TDialogGrid &grid)
{
  grid.Add_Line(QFrame::VLine, 9, 1, 3, 1);
  project_path_field = grid.Add_Field<QLineEdit>(Key_Of(&TRunSettings::Output_Project_Path), 9, 3);
  project_browse_button = grid.Add<QToolButton>("Output_Browse_Project_Button", 9, 6, 1, 1);
  source_path_field = grid.Add_Short_Field<QLineEdit>(Key_Of(&TRunSettings::Output_Source_Path), 10);
  resource_path_field = grid.Add_Short_Field<QLineEdit>(Key_Of(&TRunSettings::Output_Resource_Path), 11);
  grid.Add_Line(QFrame::HLine, 12, 0, 1, 7);
}

void TFormwrightDialog::Build_Log_Rows(TDialogGrid &grid, const QFont &log_font)
{
  grid.Add_Label(tr("Log:"), 13, 0, 1, 1, Align_Left);
  grid.Add_Line(QFrame::VLine, 13, 1, 1, 1);
  log_pane = grid.Add<QPlainTextEdit>("Log_Pane", 13, 2, 1, 5);
  log_pane->setFont(log_font);
  log_pane->document()->setUndoRedoEnabled(false);
  // A long path in an error must be read whole.
  log_pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  grid.Add_Line(QFrame::HLine, 14, 0, 1, 7);
}

// Neither button is an auto-default one, so Return in a field runs nothing.
void TFormwrightDialog::Build_Button_Row(TDialogGrid &grid)
{
  QHBoxLayout *row = new QHBoxLayout;
  row->addItem(New_Horizontal_Spacer());
  process_button = new QPushButton(this);
  process_button->setObjectName("Process_Button");
  process_button->setAutoDefault(false);
  row->addWidget(process_button, 0, Qt::Alignment());
  close_button = new QPushButton(this);
  close_button->setObjectName("Close_Button");
  close_button->setAutoDefault(false);
  row->addWidget(close_button, 0, Qt::Alignment());
  grid.layout->addLayout(row, 15, 0, 1, 7);
}

void TFormwrightDialog::Build_Section_Labels(TDialogGrid &grid)
{
  grid.Add_Label(tr("Input:"), 0, 0, 2, 1, Align_Left);
  grid.Add_Label(tr("Options:"), 4, 0, 4, 1, Align_Left);
  grid.Add_Label(tr("Output:"), 9, 0, 3, 1, Align_Left);
  update_project_check = grid.Add_Check(Key_Of(&TRunSettings::Option_Update_Project_Check), 4, 5);
  create_main_check = grid.Add_Check(Key_Of(&TRunSettings::Option_Create_Main_Check), 5, 5);
  translate_check = grid.Add_Check(Key_Of(&TRunSettings::Option_Enable_Translate_Check), 6, 5);
  create_resource_check = grid.Add_Check(Key_Of(&TRunSettings::Option_Create_Resource_Check), 7, 5);
}

// Beside the first fields, in cells of the grid they leave free: the output
// options beside the option check boxes, the project file's kind and target
// beside the relative paths. Their labels and check box texts are set with
// every other caption.
void TFormwrightDialog::Build_Later_Fields(TDialogGrid &grid)
{
  complete_check = grid.Add_Check(Key_Of(&TRunSettings::Option_Complete_Output), 4, 6);
  merge_check = grid.Add_Check(Key_Of(&TRunSettings::Option_Merge), 5, 6);
  keep_layout_check = grid.Add_Check(Key_Of(&TRunSettings::Option_Keep_Layout), 6, 6);
  const TSettingsKey &kind = Key_Of(&TRunSettings::Project_Kind);
  grid.Add_Label(TDialogGrid::Caption_Of(kind), 10, 4, 1, 1, Align_Right);
  project_kind_box = grid.Add<QComboBox>(kind.name, 10, 5, 1, 1);
  Add_Project_Kinds(project_kind_box);
  const TSettingsKey &target = Key_Of(&TRunSettings::Cmake_Target);
  grid.Add_Label(TDialogGrid::Caption_Of(target), 11, 4, 1, 1, Align_Right);
  cmake_target_field = grid.Add<QLineEdit>(target.name, 11, 5, 1, 1);
  Make_Compact(cmake_target_field);
}

// The first nineteen stops keep their order; the later fields follow.
void TFormwrightDialog::Set_Tab_Order()
{
  QWidget *const chain[] = {
      ui_file_field,        ui_browse_button,      header_file_field,     header_browse_button, object_prefix_field,
      class_prefix_field,   right_column_box,      tab_stop_box,          update_project_check, create_main_check,
      translate_check,      create_resource_check, project_path_field,    project_browse_button, source_path_field,
      resource_path_field,  log_pane,              process_button,        close_button,         complete_check,
      merge_check,          keep_layout_check,     project_kind_box,      cmake_target_field};
  for (size_t index = 1; index < sizeof(chain) / sizeof(chain[0]); ++index)
    setTabOrder(chain[index - 1], chain[index]);
}

// A key that claims a field the dialog lacks is reported, as a fault of the
// dialog, and otherwise kept as stored.
void TFormwrightDialog::Load_Settings()
{
  // Said at once: the settings of this session would be lost at its end.
  const QString problem = TSettingsFile::Problem();
  if (!problem.isEmpty()) {
    QTextStream(stderr) << TLogSink::Tag(TSeverity::Error) << problem << Qt::endl;
    TLogPaneSink(log_pane).Error(problem);
  }
  stored = TSettingsFile::Load(*settings);
  for (const TSettingsKey &key : Settings_Keys) {
    QWidget *field = Key_Field(this, key);
    if (field == nullptr && key.In_Dialog())
      qWarning("The dialog has no field for the settings key %s", key.name);
    Show_Value(field, key, stored);
  }
}

// The keys the dialog does not show are written back as they were read.
void TFormwrightDialog::Save_Settings()
{
  TRunSettings values = stored;
  Read_Fields(this, values);
  // The dialog is closing, so standard error is where a failure can
  // still be seen; the previous settings file is left as it was.
  QString error;
  if (!TSettingsFile::Save(*settings, values, &error))
    QTextStream(stderr) << TLogSink::Tag(TSeverity::Error) << error << Qt::endl;
}

void TFormwrightDialog::Set_Captions(const TDialogGrid &grid)
{
  setWindowTitle(tr("Formwright %1").arg(QLatin1String(FORMWRIGHT_VERSION)));
  grid.Apply_Captions();
  ui_browse_button->setText(tr("..."));
  header_browse_button->setText(tr("..."));
  project_browse_button->setText(tr("..."));
  process_button->setText(tr("Process"));
  close_button->setText(tr("Close"));
}

void TFormwrightDialog::Install_Drop_Filters()
{
  TDragDropFileEventFilter *file_filter = new TDragDropFileEventFilter(this);
  TDragDropDirEventFilter *dir_filter = new TDragDropDirEventFilter(this);
  ui_file_field->installEventFilter(file_filter);
  header_file_field->installEventFilter(file_filter);
  project_path_field->installEventFilter(dir_filter);
}

void TFormwrightDialog::Connect_Buttons()
{
  connect(ui_browse_button, &QToolButton::clicked, this, &TFormwrightDialog::Input_Browse_UI);
  connect(header_browse_button, &QToolButton::clicked, this, &TFormwrightDialog::Input_Browse_Header);
  connect(project_browse_button, &QToolButton::clicked, this, &TFormwrightDialog::Output_Browse_Project);
  connect(process_button, &QPushButton::clicked, this, &TFormwrightDialog::Process);
  connect(close_button, &QPushButton::clicked, this, &TFormwrightDialog::close);
}
