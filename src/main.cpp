#include "tformwrightdialog.h"
#include "tresources.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

// The program entry: one application, the "fusion" style, the program's own
// window icon and the main dialog, shown until it is closed.
int main(int argc, char *argv[])
{
  QApplication application(argc, argv);
  Init_Formwright_Resources();
  QApplication::setStyle(QStyleFactory::create("fusion"));
  QApplication::setWindowIcon(QIcon(":/gui/formwright.png"));
  // Lives until the event loop has ended; closing it saves the settings.
  TFormwrightDialog dialog(nullptr, Qt::WindowFlags());
  dialog.show();
  return application.exec();
}
