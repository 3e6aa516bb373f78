// The user's own program: it shows both generated forms and ends at once.

#include "mydialog.h"
#include "warned.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int Core_Answer();

int main(int argc, char *argv[])
{
  QApplication app(argc, argv);
  TMyDialog dialog;
  TWarned warned;
  dialog.show();
  warned.show();
  QTimer::singleShot(0, &app, &QApplication::quit);
  const int status = app.exec();
  std::printf("%s|%s|%d\n", qPrintable(dialog.windowTitle()), qPrintable(warned.windowTitle()), Core_Answer());
  return status;
}
