#ifndef FORMWRIGHT_TFORMWRIGHTDIALOG_H
#define FORMWRIGHT_TFORMWRIGHTDIALOG_H

// The dialog front end, the program's one window: the fields of a run (form
// and header data files, prefixes, layout numbers, options, output paths),
// and the log pane in which every run reports; each Process is one run of a
// new process driver, which owns the run's records. The library below knows
// nothing of it.
//
// Promises: the fields are loaded from the settings file when the dialog is
// built and written back (durably) on every close, and at no other time;
// the keys it has no field for are written back as they were read. Process
// runs one conversion from the fields exactly as typed; nothing in the dialog validates or changes what the user
// typed. Its fields take their names, captions and ranges from the key
// table; a key without a field is reported, never a reason not to start.
// The fields that came after the first thirteen (project kind, CMake target,
// complete output, merge) sit in grid cells and tab stops after theirs, so
// the first ones keep their places.

#include "run/tlogsink.h"
#include "run/trunsettings.h"

#include <QDialog>
#include <QDir>

class QCheckBox;
class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSettings;
class QSpinBox;
class QToolButton;
class TDialogGrid;

// The log pane as the sink of a run: one appended line per message, an
// error in red and a warning that needs the user in a warning colour.
class TLogPaneSink : public TLogSink
{
public:
  explicit TLogPaneSink(QPlainTextEdit *pane) : pane(pane) {}
  void Clear_Log() override;
  // The first error of the run, without its tag; "" when there was none.
  QString first_error;

protected:
  void Write_Line(TSeverity severity, const QString &line) override;

private:
  QPlainTextEdit *pane;
};

class TFormwrightDialog : public QDialog
{
  Q_OBJECT

public:
  explicit TFormwrightDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  // The fields as they stand now, as the settings of a run.
  TRunSettings Current_Settings() const;
  // The settings file this dialog reads and writes.
  QString Settings_File_Path() const;
  // A form named on the program's command line: it goes into the UI file
  // field, and its folder into an empty project path field.
  void Open_Form(const QString &form_path);

  // Escape closes like the window's close button, so the fields are kept.
  void reject() override;

protected:
  void closeEvent(QCloseEvent *event) override;

private slots:
  void Input_Browse_UI();
  void Input_Browse_Header();
  void Output_Browse_Project();
  void Process();

private:
  void Open_Settings();
  void Build_Input_Rows(TDialogGrid &grid);
  void Build_Option_Rows(TDialogGrid &grid);
  void Build_Output_Rows(TDialogGrid &grid);
  void Build_Log_Rows(TDialogGrid &grid, const QFont &log_font);
  void Build_Button_Row(TDialogGrid &grid);
  void Build_Section_Labels(TDialogGrid &grid);
  void Build_Later_Fields(TDialogGrid &grid);
  void Set_Tab_Order();
  void Load_Settings();
  void Save_Settings();
  void Set_Captions(const TDialogGrid &grid);
  void Install_Drop_Filters();
  void Connect_Buttons();

  QDir settings_folder;
  QSettings *settings = nullptr;
  // The settings as loaded: the file keeps what the dialog does not show.
  TRunSettings stored;

  QLineEdit *ui_file_field = nullptr;
  QToolButton *ui_browse_button = nullptr;
  QLineEdit *header_file_field = nullptr;
  QToolButton *header_browse_button = nullptr;
  QLineEdit *object_prefix_field = nullptr;
  QLineEdit *class_prefix_field = nullptr;
  QSpinBox *right_column_box = nullptr;
  QSpinBox *tab_stop_box = nullptr;
  QCheckBox *update_project_check = nullptr;
  QCheckBox *create_main_check = nullptr;
  QCheckBox *translate_check = nullptr;
  QCheckBox *create_resource_check = nullptr;
  QLineEdit *project_path_field = nullptr;
  QToolButton *project_browse_button = nullptr;
  QLineEdit *source_path_field = nullptr;
  QLineEdit *resource_path_field = nullptr;
  QPlainTextEdit *log_pane = nullptr;
  QPushButton *process_button = nullptr;
  // After a run: whether it failed, with its first error.
  QLabel *run_status = nullptr;
  QPushButton *close_button = nullptr;
  QCheckBox *complete_check = nullptr;
  QCheckBox *merge_check = nullptr;
  QCheckBox *keep_layout_check = nullptr;
  QComboBox *project_kind_box = nullptr;
  QLineEdit *cmake_target_field = nullptr;
};

#endif
