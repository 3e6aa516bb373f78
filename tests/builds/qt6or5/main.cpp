// The user's program: its own window and the two forms added to it, shown
// and closed at once; the titles tell that each was built.

#include "mainwindow.h"
#include "src/mydialog.h"
#include "src/warned.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MainWindow window;
    TMyDialog dialog;
    TWarned warned;
    window.show();
    dialog.show();
    warned.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    const int status = app.exec();
    std::printf("%s|%s|%s|Qt %s\n", qPrintable(window.windowTitle()), qPrintable(dialog.windowTitle()),
                qPrintable(warned.windowTitle()), qVersion());
    return status;
}
