#include "tformwrightdialog.h"

TFormwrightDialog::TFormwrightDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle("Formwright 1.3");
}
