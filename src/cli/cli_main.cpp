// formwright-cli: the batch front end for build scripts and CI. Fills a run
// settings value from its options (or from the dialog's settings file) and
// makes one run of the process driver for each form given, in turn, each
// with its own project step. Information lines go to standard output,
// warnings and errors to standard error, each line flushed as it is
// written. Needs no display: it runs on a QCoreApplication.
//
// Exit status: 0 when no run logged an error, 1 when one did, 2 for
// a usage error (reported on standard error, nothing run).

#include "project/tcmakeproject.h"
#include "project/tqmakeproject.h"
#include "driver/tprocessdriver.h"
#include "run/trunsettings.h"
#include "driver/tsettingsfile.h"
#include "ui/tformresult.h"
#include "ui/ttextcheck.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

const char *const Version = "1.3";

enum TExitStatus { Exit_Success = 0, Exit_Run_Error = 1, Exit_Usage = 2 };

// Information on standard output, warnings and errors on standard error.
// Each line is flushed at once, so that a long run shows its progress and
// both streams sent to one place keep the run's order.
class TStreamLogSink : public TLogSink
{
public:
  explicit TStreamLogSink(bool quiet) : quiet(quiet), out(stdout), err(stderr) {}
  void Clear_Log() override {}
  bool error_logged = false;

protected:
  void Write_Line(TSeverity severity, const QString &line) override
  {
    const bool error = severity == TSeverity::Error;
    error_logged |= error;
    if (error || severity == TSeverity::Warning) {
      err << line << '\n';
      err.flush();
    } else if (!quiet) {
      out << line << '\n';
      out.flush();
    }
  }

private:
  const bool quiet;
  QTextStream out;
  QTextStream err;
};

struct TUsageError
{
  QString message;
};

// The help text of a settings option, its default and range taken from
// the key table so that the help says what a run does.
QString Described(const char *text, const char *key_name)
{
  for (const TSettingsKey &key : Settings_Keys) {
    if (qstrcmp(key.name, key_name) != 0)
      continue;
    if (key.kind == TSettingsKey::Number)
      return QString("%1, %2 to %3 (default %4).").arg(text).arg(key.minimum).arg(key.maximum).arg(key.default_number);
    return QString("%1 (default \"%2\").").arg(text, key.default_text);
  }
  Q_UNREACHABLE();
}

// The options, named as on the command line.
struct TOptions
{
  QCommandLineOption project{"project", "Folder of the target project (required).", "DIR"};
  QCommandLineOption source_path{"source-path",
                                 Described("Sub-folder for header, source and main.cpp", "Output_Source_Path"), "REL"};
  QCommandLineOption resource_path{"resource-path",
                                   Described("Sub-folder for the resource file and icon", "Output_Resource_Path"), "REL"};
  QCommandLineOption header_data{"header-data", "Text file copied to the top of every generated C++ file.",
                                 "FILE"};
  QCommandLineOption class_prefix{"class-prefix", Described("Prefix of the generated class name", "Option_Class_Prefix"),
                                  "P"};
  QCommandLineOption object_prefix{
      "object-prefix", Described("Objects whose names start with it become data members", "Option_Object_Prefix"),
      "P"};
  QCommandLineOption right_column{"right-column",
                                  Described("Column of the second declaration column", "Option_Right_Column"), "N"};
  QCommandLineOption tab_stop{"tab-stop", Described("Tab stop width", "Option_Tab_Stop"), "N"};
  QCommandLineOption update_project{"update-project", "Create or update the project's .pro file."};
  QCommandLineOption cmake{"cmake", "Add the files to the project's CMakeLists.txt, or write a new one."};
  QCommandLineOption cmake_target{"cmake-target", "The CMake target to add the files to, when there are several.",
                                  "NAME"};
  QCommandLineOption main_file{"main", "Write a generic main.cpp (with --update-project or --cmake)."};
  QCommandLineOption resource{"resource",
                              "Write a resource file and icon for a new project (with --update-project or --cmake)."};
  QCommandLineOption quiet{"quiet", "Print only warnings and errors."};
  QCommandLineOption no_translate{"no-translate", "Write plain string literals instead of QApplication::translate."};
  QCommandLineOption complete{"complete", "Complete output: every form element, in code that builds on Qt 5.15 "
                                           "and Qt 6 and with strict compiler flags."};
  QCommandLineOption settings{"settings", "Take every default from the dialog's settings file; options given still win."};

  void Add_To(QCommandLineParser &parser) const
  {
    parser.addOptions({project, source_path, resource_path, header_data, class_prefix, object_prefix,
                       right_column, tab_stop, update_project, main_file, resource, no_translate, complete, settings});
    parser.addOptions({cmake, cmake_target, quiet});
  }
};

// The stored fields as the dialog would show them: its spin boxes clamp.
TRunSettings Stored_Settings()
{
  QSettings stored(TSettingsFile::Open_Path(), QSettings::IniFormat);
  TRunSettings run = TSettingsFile::Load(stored);
  Bound_Numbers(run);
  return run;
}

// A number option takes what the dialog's spin box would hold, and nothing
// else.
void Take_Number(const QCommandLineParser &parser, const QCommandLineOption &option, int TRunSettings::*field,
                 TRunSettings *run)
{
  if (!parser.isSet(option))
    return;
  const TSettingsKey &key = Number_Key_Of(field);
  const QString text = parser.value(option);
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (!ok || value != key.Bound(value))
    throw TUsageError{QString("--%1 takes a number from %2 to %3, not '%4'.")
                        .arg(option.names().first())
                        .arg(key.minimum)
                        .arg(key.maximum)
                        .arg(text)};
  run->*field = value;
}

void Take_Text(const QCommandLineParser &parser, const QCommandLineOption &option, QString *field)
{
  if (parser.isSet(option))
    *field = parser.value(option);
}

// A prefix goes in front of names in the generated code; as_pasted gives
// what the code would hold.
void Take_Prefix(const QCommandLineParser &parser, const QCommandLineOption &option,
                 QString (*as_pasted)(const QString &), QString *field)
{
  if (!parser.isSet(option))
    return;
  const QString text = parser.value(option);
  if (!TTextCheck::Is_Name_Prefix(as_pasted(text)))
    throw TUsageError{QString("--%1 takes letters, digits and '_', not first a digit, at most %2, not '%3'.")
                        .arg(option.names().first())
                        .arg(TTextCheck::Max_Prefix_Length)
                        .arg(text)};
  *field = text;
}

// The forms of the command line, or the stored one.
QStringList Forms(const QCommandLineParser &parser, bool from_settings, const TRunSettings &run)
{
  QStringList forms = parser.positionalArguments();
  if (forms.isEmpty() && from_settings && !run.Input_UI_File.isEmpty())
    forms.append(run.Input_UI_File);
  if (forms.isEmpty())
    throw TUsageError{"No form file given."};
  return forms;
}

// Which project file the project step keeps; side products without a
// project step would be silently left out.
void Take_Project_Kind(const QCommandLineParser &parser, const TOptions &options, TRunSettings *run)
{
  const bool cmake = parser.isSet(options.cmake);
  if (cmake && parser.isSet(options.update_project))
    throw TUsageError{"--cmake and --update-project exclude each other."};
  if (parser.isSet(options.cmake_target) && !cmake)
    throw TUsageError{"--cmake-target needs --cmake."};
  run->Option_Update_Project_Check |= cmake || parser.isSet(options.update_project);
  if (cmake) {
    run->Project_Kind = TProjectKind::Cmake;
    run->Cmake_Target = parser.value(options.cmake_target);
  }
  const bool side_products = parser.isSet(options.main_file) || parser.isSet(options.resource);
  if (side_products && !run->Option_Update_Project_Check)
    throw TUsageError{"--main and --resource need --update-project or --cmake."};
}

TRunSettings Run_Settings(const QCommandLineParser &parser, const TOptions &options, QStringList *forms)
{
  const bool from_settings = parser.isSet(options.settings);
  TRunSettings run = from_settings ? Stored_Settings() : TRunSettings();
  *forms = Forms(parser, from_settings, run);
  Take_Text(parser, options.project, &run.Output_Project_Path);
  if (run.Output_Project_Path.isEmpty())
    throw TUsageError{"--project is required."};
  Take_Text(parser, options.source_path, &run.Output_Source_Path);
  Take_Text(parser, options.resource_path, &run.Output_Resource_Path);
  Take_Text(parser, options.header_data, &run.Input_Header_Data_File);
  Take_Prefix(parser, options.class_prefix, TTextCheck::Class_Prefix, &run.Option_Class_Prefix);
  Take_Prefix(parser, options.object_prefix, [](const QString &typed) { return typed; }, &run.Option_Object_Prefix);
  Take_Number(parser, options.right_column, &TRunSettings::Option_Right_Column, &run);
  Take_Number(parser, options.tab_stop, &TRunSettings::Option_Tab_Stop, &run);
  Take_Project_Kind(parser, options, &run);
  run.Option_Create_Main_Check |= parser.isSet(options.main_file);
  run.Option_Create_Resource_Check |= parser.isSet(options.resource);
  if (parser.isSet(options.no_translate))
    run.Option_Enable_Translate_Check = false;
  run.Option_Complete_Output = parser.isSet(options.complete);
  return run;
}

int Usage_Error(const QString &message)
{
  QTextStream err(stderr);
  err << "formwright-cli: " << message << '\n'
      << "Usage: formwright-cli [options] FORM.ui... (see formwright-cli --help)\n";
  return Exit_Usage;
}

// A CMake user asking for a qmake project most likely meant the other.
void Warn_Of_Cmake_Project(const TRunSettings &run, TLogSink &log)
{
  if (!run.Option_Update_Project_Check || run.Project_Kind != TProjectKind::Qmake)
    return;
  const QDir folder(TProcessDriver::Project_Folder(run.Output_Project_Path));
  if (QFileInfo::exists(folder.filePath(TCmakeProject::File_Name)) && folder.entryList({"*.pro"}).isEmpty())
    log.Warning(QString("No .pro file beside %1: a new one is made; --cmake adds the files to %1 instead")
                        .arg(TCmakeProject::File_Name));
}

// One run per form, in the order given, each with the same options and its
// own project step, all through one driver; the project has one main.cpp
// and one resource file, made with the first form. Every file of a run is
// closed when Process returns; tearing down the record of the last form
// would only cost time, so the process ends there.
[[noreturn]] void Run_And_Exit(TRunSettings run, const QStringList &forms, bool quiet)
{
  TStreamLogSink log(quiet);
  Warn_Of_Cmake_Project(run, log);
  auto *result = new TFormResult;
  auto *project = new TQmakeProject;
  TProcessDriver driver(*result, *project, log);
  for (const QString &form : forms) {
    run.Input_UI_File = form;
    driver.Process(run);
    run.Option_Create_Main_Check = false;
    run.Option_Create_Resource_Check = false;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(log.error_logged ? Exit_Run_Error : Exit_Success);
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName("formwright-cli");
  QCoreApplication::setApplicationVersion(Version);

  QCommandLineParser parser;
  parser.setApplicationDescription("Writes the widget class of each Qt Designer form given, and optionally a "
                                   "main.cpp, a resource file and the project's .pro file or CMakeLists.txt.");
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  TOptions options;
  options.Add_To(parser);
  parser.addPositionalArgument("FORM.ui...", "The Qt Designer forms to translate, one run each.");

  if (!parser.parse(QCoreApplication::arguments()))
    return Usage_Error(parser.errorText());
  if (parser.isSet(help)) {
    QTextStream(stdout) << parser.helpText();
    return Exit_Success;
  }
  if (parser.isSet(version)) {
    QTextStream(stdout) << "formwright-cli " << Version << '\n';
    return Exit_Success;
  }
  try {
    QStringList forms;
    const TRunSettings run = Run_Settings(parser, options, &forms);
    Run_And_Exit(run, forms, parser.isSet(options.quiet));
  } catch (const TUsageError &error) {
    return Usage_Error(error.message);
  }
}
