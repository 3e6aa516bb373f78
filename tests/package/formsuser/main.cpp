#include "src/mydialog.h"

#include <QApplication>

int main(int argc, char *argv[])
{
  QApplication application(argc, argv);
  TMyDialog dialog;
  return 0;
}
