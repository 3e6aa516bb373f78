// formwright-cli: the batch front end for build scripts and CI. Fills a run
// settings value from its options (one for each settings key that has one
// in the key table, help text included) or from the dialog's settings file,
// and makes one run of the process driver for each form given, in turn,
// all through one driver. Information lines go to standard output,
// warnings and errors to standard error, each line flushed as it is
// written. Needs no display: it runs on a QCoreApplication.
//
// Exit status: 0 when no run logged an error, 1 when one did, 2 for
// a usage error (reported on standard error, nothing run).

#include "core/tdryrun.h"
#include "core/tregularfile.h"
#include "driver/tcheckreport.h"
#include "driver/tprocessdriver.h"
#include "driver/trunoptions.h"
#include "driver/ttargetlist.h"
#include "driver/tsettingsfile.h"
#include "run/trunsettings.h"

#include "formwright_version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

enum TExitStatus { Exit_Success = 0, Exit_Run_Error = 1, Exit_Usage = 2 };

// Information on standard output, warnings and errors on standard error.
// Each line is flushed at once, so that a long run shows its progress and
// both streams sent to one place keep the run's order.
class TStreamLogSink : public TLogSink
{
public:
  // only_errors: a run that writes nothing, whose lines would speak of
  // files made and renamed.
  explicit TStreamLogSink(bool quiet, bool only_errors = false)
      : quiet(quiet || only_errors), only_errors(only_errors), out(stdout), err(stderr)
  {
  }
  void Clear_Log() override {}
  int errors_logged = 0;

  // The last line of a run with errors, so that exit status 1 is not
  // missed among the lines before.
  void Finish()
  {
    if (errors_logged > 0) {
      err << errors_logged << (errors_logged == 1 ? " error" : " errors") << '\n';
      err.flush();
    }
  }

protected:
  void Write_Line(TSeverity severity, const QString &line) override
  {
    const bool error = severity == TSeverity::Error;
    errors_logged += error ? 1 : 0;
    if (error || (severity == TSeverity::Warning && !only_errors) ||
        (severity == TSeverity::Routine_Warning && !quiet)) {
      err << line << '\n';
      err.flush();
    } else if (!quiet) {
      out << line << '\n';
      out.flush();
    }
  }

private:
  const bool quiet;
  const bool only_errors;
  QTextStream out;
  QTextStream err;
};

struct TUsageError
{
  QString message;
};

// "--name" of a key's option, as messages name it.
QString Dashed(const TSettingsKey &key)
{
  return QString("--%1").arg(QLatin1String(key.option.name));
}

// The help text of a key's option, with its default and range, so that the
// help says what a run does.
QString Help_Of(const TSettingsKey &key)
{
  const QString help = QString::fromLatin1(key.option.help);
  if (key.kind == TSettingsKey::Number)
    return QString("%1, %2 to %3 (default %4).").arg(help).arg(key.minimum).arg(key.maximum).arg(key.default_number);
  if (key.kind == TSettingsKey::Text && key.default_text[0] != '\0')
    return QString("%1 (default \"%2\").").arg(help, QLatin1String(key.default_text));
  return help + '.';
}

QCommandLineOption Option_Of(const TSettingsKey &key)
{
  const QString name = QString::fromLatin1(key.option.name);
  if (key.option.Is_Flag())
    return QCommandLineOption(name, Help_Of(key));
  return QCommandLineOption(name, Help_Of(key), QString::fromLatin1(key.option.value_name));
}

// The options: one for each settings key that has one, and the front end's
// own, which set no key.
class TOptions
{
public:
  TOptions()
  {
    for (const TSettingsKey &key : Settings_Keys)
      if (key.Has_Option())
        key_options.push_back({&key, Option_Of(key)});
  }

  // In the order of their help ranks.
  void Add_To(QCommandLineParser &parser) const
  {
    std::vector<std::pair<int, const QCommandLineOption *>> ranked = {
      {Settings_Rank, &settings}, {Quiet_Rank, &quiet}, {Merge_Rank, &merge}, {List_Targets_Rank, &list_targets}};
    for (const auto &key_option : key_options)
      ranked.push_back({key_option.first->option.help_rank, &key_option.second});
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &one, const auto &other) { return one.first < other.first; });
    for (const auto &option : ranked)
      parser.addOption(*option.second);
  }

  // The option of a key that has one.
  const QCommandLineOption &Of(const TSettingsKey &key) const
  {
    for (const auto &key_option : key_options)
      if (key_option.first == &key)
        return key_option.second;
    qFatal("The settings key %s has no command-line option", key.name);
  }

  bool Is_Set(const QCommandLineParser &parser, const TSettingsKey &key) const { return parser.isSet(Of(key)); }

  const QCommandLineOption settings{"settings",
                                    "Take every default from the dialog's settings file; options given still win."};
  const QCommandLineOption quiet{"quiet", "Print only the warnings and errors that need you."};
  // Merging is the default; the option of the earlier releases stays for
  // the scripts that give it.
  const QCommandLineOption merge{"merge", "Merge the new class into the class files you edited (the default)."};
  const QCommandLineOption list_targets{"list-targets",
                                        "With --cmake: print the project's CMake targets, one a line (name, "
                                        "folder, kind, tab-separated, as a choice lists them), and end."};

private:
  static constexpr int Settings_Rank = 140;
  static constexpr int Quiet_Rank = 170;
  static constexpr int Merge_Rank = 139;
  static constexpr int List_Targets_Rank = 161;
  std::vector<std::pair<const TSettingsKey *, QCommandLineOption>> key_options;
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
int Number_Value(const TSettingsKey &key, const QString &text)
{
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (!ok || value != key.Bound(value))
    throw TUsageError{QString("%1 takes a number from %2 to %3, not '%4'.")
                        .arg(Dashed(key))
                        .arg(key.minimum)
                        .arg(key.maximum)
                        .arg(text)};
  return value;
}

// A prefix goes in front of names in the generated code; other texts go
// unchecked.
void Check_Text(const TSettingsKey &key, const QString &text)
{
  if (!Is_Usable_Prefix(key, text))
    throw TUsageError{QString("%1 takes letters, digits and '_', not first a digit, at most %2, not '%3'.")
                        .arg(Dashed(key))
                        .arg(Max_Prefix_Length())
                        .arg(text)};
}

// A flag gives its key the flag's value; an option with a value, the value
// once checked.
void Take(const QCommandLineParser &parser, const TOptions &options, const TSettingsKey &key, TRunSettings *run)
{
  if (!options.Is_Set(parser, key))
    return;
  if (key.option.Is_Flag()) {
    key.Set_Value(*run, QString::fromLatin1(key.option.flag_value));
    return;
  }
  const QString text = parser.value(options.Of(key));
  if (key.kind == TSettingsKey::Number) {
    run->*key.number = Number_Value(key, text);
    return;
  }
  Check_Text(key, text);
  key.Set_Value(*run, text);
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
// project step would be silently left out. --update-project names the .pro
// file even where the settings file keeps a CMake project, and --cmake is a
// project step of its own.
void Take_Project_Kind(const QCommandLineParser &parser, const TOptions &options, TRunSettings *run)
{
  const TSettingsKey &kind = Key_Of(&TRunSettings::Project_Kind);
  const TSettingsKey &target = Key_Of(&TRunSettings::Cmake_Target);
  const TSettingsKey &update = Key_Of(&TRunSettings::Option_Update_Project_Check);
  const bool cmake = options.Is_Set(parser, kind);
  const bool qmake = options.Is_Set(parser, update);
  if (cmake && qmake)
    throw TUsageError{QString("%1 and %2 exclude each other.").arg(Dashed(kind), Dashed(update))};
  if (qmake)
    run->Project_Kind = TProjectKind::Qmake;
  if (options.Is_Set(parser, target) && run->Project_Kind != TProjectKind::Cmake)
    throw TUsageError{QString("%1 needs %2.").arg(Dashed(target), Dashed(kind))};
  run->Option_Update_Project_Check |= cmake;
  // The .pro file among several is the qmake project step's choice.
  const TSettingsKey &project_file = Key_Of(&TRunSettings::Project_File);
  if (options.Is_Set(parser, project_file) && (!run->Option_Update_Project_Check || run->Project_Kind != TProjectKind::Qmake))
    throw TUsageError{QString("%1 needs %2.").arg(Dashed(project_file), Dashed(update))};
  const TSettingsKey &main_file = Key_Of(&TRunSettings::Option_Create_Main_Check);
  const TSettingsKey &resource = Key_Of(&TRunSettings::Option_Create_Resource_Check);
  const bool side_products = options.Is_Set(parser, main_file) || options.Is_Set(parser, resource);
  if (side_products && !run->Option_Update_Project_Check)
    throw TUsageError{QString("%1 and %2 need %3 or %4.")
                        .arg(Dashed(main_file), Dashed(resource), Dashed(update), Dashed(kind))};
}

// A header data file asked for and not there would leave its text out of
// every file of the run; a FIFO would hang it.
void Check_Header_Data(const TRunSettings &run)
{
  const TSettingsKey &key = Key_Of(&TRunSettings::Input_Header_Data_File);
  const QString path = QDir::fromNativeSeparators(run.Input_Header_Data_File);
  if (path.isEmpty())
    return;
  const TRegularFile::TProblem problem = TRegularFile::Check(path);
  if (problem != TRegularFile::TProblem::None)
    throw TUsageError{
      QString("%1 names no readable file: '%2' (%3).").arg(Dashed(key), path, TRegularFile::Problem_Text(problem))};
}

// The project folder is checked first, so that a run without one says so
// whatever else is wrong.
TRunSettings Run_Settings(const QCommandLineParser &parser, const TOptions &options, QStringList *forms)
{
  const bool from_settings = parser.isSet(options.settings);
  TRunSettings run = from_settings ? Stored_Settings() : TRunSettings();
  *forms = Forms(parser, from_settings, run);
  const TSettingsKey &project = Key_Of(&TRunSettings::Output_Project_Path);
  Take(parser, options, project, &run);
  if (run.Output_Project_Path.isEmpty())
    throw TUsageError{QString("%1 is required.").arg(Dashed(project))};
  for (const TSettingsKey &key : Settings_Keys)
    if (key.Has_Option())
      Take(parser, options, key, &run);
  Take_Project_Kind(parser, options, &run);
  const TSettingsKey &merge = Key_Of(&TRunSettings::Option_Merge);
  if (parser.isSet(options.merge)) {
    if (options.Is_Set(parser, merge))
      throw TUsageError{QString("--merge and %1 exclude each other.").arg(Dashed(merge))};
    run.Option_Merge = true;
  }
  Check_Header_Data(run);
  return run;
}

// --list-targets: the targets of the project, for a user or a completion
// that must name one; no form and no run.
int List_Targets(const QCommandLineParser &parser, const TOptions &options)
{
  TRunSettings run = parser.isSet(options.settings) ? Stored_Settings() : TRunSettings();
  const TSettingsKey &project = Key_Of(&TRunSettings::Output_Project_Path);
  const TSettingsKey &kind = Key_Of(&TRunSettings::Project_Kind);
  Take(parser, options, project, &run);
  if (run.Output_Project_Path.isEmpty())
    throw TUsageError{QString("%1 is required.").arg(Dashed(project))};
  if (!options.Is_Set(parser, kind) && run.Project_Kind != TProjectKind::Cmake)
    throw TUsageError{QString("--%1 needs %2.").arg(options.list_targets.names().first(), Dashed(kind))};
  if (!parser.positionalArguments().isEmpty())
    throw TUsageError{QString("--%1 takes no form file.").arg(options.list_targets.names().first())};
  QStringList lines;
  QString error;
  if (!TTargetList::Cmake_Targets(run, &lines, &error)) {
    QTextStream(stderr) << "ERR:  " << error << '\n';
    return Exit_Run_Error;
  }
  QTextStream out(stdout);
  for (const QString &line : qAsConst(lines))
    out << line << '\n';
  return Exit_Success;
}

int Usage_Error(const QString &message)
{
  QTextStream err(stderr);
  err << "formwright-cli: " << message << '\n'
      << "Usage: formwright-cli [options] FORM.ui... (see formwright-cli --help)\n";
  return Exit_Usage;
}

// One run per form, in the order given, each with the same options and its
// own project step, all through one driver; the project has one main.cpp
// and one resource file, made with the first form.
void Process_Forms(TRunSettings run, const QStringList &forms, TLogSink &log)
{
  // The driver holds the record of the last form until the process ends:
  // freeing a large form's record would only cost time (a tenth of a
  // hundred-thousand-widget run), so it is left to the system.
  TProcessDriver &driver = *new TProcessDriver(log);
  for (const QString &form : forms) {
    run.Input_UI_File = form;
    driver.Process(run);
    run.Option_Create_Main_Check = false;
    run.Option_Create_Resource_Check = false;
  }
}

// Every file of a run is closed when Process returns; tearing down the
// record of the last form would only cost time, so the process ends there.
// --check and --diff: the runs write nothing; what they would have changed
// is named on standard error, shown as a diff on standard output, and
// makes the exit status 1.
[[noreturn]] void Check_And_Exit(TRunSettings run, const QStringList &forms)
{
  TStreamLogSink log(true, true);
  TDryRun dry_run;
  Process_Forms(run, forms, log);
  const TCheckReport::TReport report = TCheckReport::Report(dry_run, run.Output_Project_Path, run.Option_Diff);
  for (const QString &error : report.errors)
    log.Error(error);
  QTextStream err(stderr);
  for (const QString &line : report.lines)
    err << line << '\n';
  err.flush();
  std::fwrite(report.diff.constData(), 1, size_t(report.diff.size()), stdout);
  std::fflush(stdout);
  std::fflush(stderr);
  log.Finish();
  std::fflush(stderr);
  std::_Exit(log.errors_logged > 0 || !report.lines.isEmpty() ? Exit_Run_Error : Exit_Success);
}

[[noreturn]] void Run_And_Exit(TRunSettings run, const QStringList &forms, bool quiet)
{
  if (run.Option_Check || run.Option_Diff)
    Check_And_Exit(run, forms);
  TStreamLogSink log(quiet);
  Process_Forms(run, forms, log);
  log.Finish();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(log.errors_logged > 0 ? Exit_Run_Error : Exit_Success);
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName("formwright-cli");
  QCoreApplication::setApplicationVersion(FORMWRIGHT_VERSION);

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
    QTextStream(stdout) << "formwright-cli " << FORMWRIGHT_VERSION << '\n';
    return Exit_Success;
  }
  try {
    if (parser.isSet(options.list_targets))
      return List_Targets(parser, options);
    QStringList forms;
    const TRunSettings run = Run_Settings(parser, options, &forms);
    Run_And_Exit(run, forms, parser.isSet(options.quiet));
  } catch (const TUsageError &error) {
    return Usage_Error(error.message);
  }
}
