#include "tformwrightdialog.h"
#include "tresources.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
  QApplication application(argc, argv);
  Init_Formwright_Resources();
  QApplication::setStyle(QStyleFactory::create("fusion"));
  QApplication::setWindowIcon(QIcon(":/gui/formwright.png"));
  // Lives until the program ends; Qt's object tree does not own it.
  TFormwrightDialog *dialog = new TFormwrightDialog(nullptr, Qt::WindowFlags());
  dialog->show();
  return application.exec();
}
