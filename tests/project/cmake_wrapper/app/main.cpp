// The user's own program: it shows the generated form and ends at once.

#include "mydialog.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
  QApplication app(argc, argv);
  TMyDialog dialog;
  dialog.show();
  QTimer::singleShot(0, &app, &QApplication::quit);
  const int status = app.exec();
  std::printf("%s\n", qPrintable(dialog.windowTitle()));
  return status;
}
