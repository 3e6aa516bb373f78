// formwright: the dialog front end's program entry. Registers the library's
// resources, shows the dialog (with the form named on the command line, if
// any) and ends as Close does on a termination request. --help and
// --version print and end without a window, so they need no display.

#include "gui/tformwrightdialog.h"
#include "driver/tresources.h"

#include "formwright_version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QStyleFactory>
#include <QTextStream>

#include <cstdlib>
#include <cstring>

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

namespace {

void Describe_Command_Line(QCommandLineParser &parser)
{
  parser.setApplicationDescription("Opens the dialog that writes the widget class of a Qt Designer form, and "
                                   "optionally a main.cpp, a resource file and the project's .pro file or "
                                   "CMakeLists.txt. The fields are kept between runs in "
                                   "~/.Formwright/Settings.ini.");
  parser.addPositionalArgument("FORM.ui", "The form to show in the dialog; its folder becomes the project path "
                                          "when that field is empty.",
                               "[FORM.ui]");
}

// --help or --version among the arguments: answered before any window
// system is touched.
bool Asks_For_Text(int argc, char *argv[])
{
  for (int index = 1; index < argc; ++index)
    for (const char *option : {"--help", "-h", "--help-all", "--version", "-v"})
      if (std::strcmp(argv[index], option) == 0)
        return true;
  return false;
}

int Print_Text(int argc, char *argv[])
{
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName("formwright");
  QCoreApplication::setApplicationVersion(FORMWRIGHT_VERSION);
  QCommandLineParser parser;
  Describe_Command_Line(parser);
  const QCommandLineOption help = parser.addHelpOption();
  parser.addVersionOption();
  parser.parse(QCoreApplication::arguments());
  if (parser.isSet(help))
    QTextStream(stdout) << parser.helpText();
  else
    QTextStream(stdout) << "formwright " << FORMWRIGHT_VERSION << '\n';
  return 0;
}

// The form named on the command line; options other than Qt's own, which
// the application has taken, are ignored.
QString Form_Argument()
{
  QCommandLineParser parser;
  Describe_Command_Line(parser);
  parser.parse(QCoreApplication::arguments());
  const QStringList forms = parser.positionalArguments();
  return forms.isEmpty() ? QString() : forms.first();
}

// Whether Qt can open a window: a display of X11 or Wayland, or a platform
// named by QT_QPA_PLATFORM or -platform (offscreen included), as the start
// script decides. Without one Qt would abort with its plugin message.
bool Has_Display(int argc, char *argv[])
{
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char *value = std::getenv(name);
    if (value != nullptr && value[0] != '\0')
      return true;
  }
  for (int index = 1; index < argc; ++index)
    if (std::strcmp(argv[index], "-platform") == 0 || std::strncmp(argv[index], "-platform=", 10) == 0)
      return true;
  return false;
}

int Report_No_Display()
{
  QTextStream(stderr) << "formwright: no display (DISPLAY and WAYLAND_DISPLAY are unset): the dialog needs one; "
                         "formwright-cli writes the classes without one (see formwright-cli --help).\n";
  return 1;
}

} // namespace

// The program entry: one application, the "fusion" style, the program's own
// window icon and the main dialog, shown until it is closed.
int main(int argc, char *argv[])
{
  if (Asks_For_Text(argc, argv))
    return Print_Text(argc, argv);
  if (!Has_Display(argc, argv))
    return Report_No_Display();
  QApplication application(argc, argv);
  Init_Formwright_Resources();
  QApplication::setStyle(QStyleFactory::create("fusion"));
  QApplication::setWindowIcon(QIcon(":/gui/formwright.png"));
  // Lives until the event loop has ended; closing it saves the settings.
  TFormwrightDialog dialog(nullptr, Qt::WindowFlags());
  const QString form = Form_Argument();
  if (!form.isEmpty())
    dialog.Open_Form(form);
#ifdef Q_OS_UNIX
  Close_On_Quit_Signals(dialog);
#endif
  dialog.show();
  return application.exec();
}
