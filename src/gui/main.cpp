// formwright: the dialog front end's program entry. Registers the library's
// resources, shows the dialog and ends as Close does on a termination request.

#include "gui/tformwrightdialog.h"
#include "driver/tresources.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int quit_pipe[2] = {-1, -1};

void Note_Quit_Signal(int)
{
  const char byte = 1;
  // Only async-signal-safe work here; the event loop does the rest.
  [[maybe_unused]] const ssize_t written = ::write(quit_pipe[0], &byte, 1);
}

// A logout or a kill ends the program as a click on Close would: the dialog
// closes and saves its fields, and the event loop ends normally.
void Close_On_Quit_Signals(QDialog &dialog)
{
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, quit_pipe) != 0)
    return;
  QSocketNotifier *notifier = new QSocketNotifier(quit_pipe[1], QSocketNotifier::Read, &dialog);
  QObject::connect(notifier, &QSocketNotifier::activated, &dialog, [&dialog]() {
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(quit_pipe[1], &byte, 1);
    dialog.close();
  });
  struct sigaction action = {};
  action.sa_handler = Note_Quit_Signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

} // namespace
#endif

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
#ifdef Q_OS_UNIX
  Close_On_Quit_Signals(dialog);
#endif
  dialog.show();
  return application.exec();
}
