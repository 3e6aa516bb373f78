#include "driver/tprocessdriver.h"

#include "driver/tresources.h"
#include "driver/trunoptions.h"
#include "emit/temitter.h"
#include "emit/tuserdeclarations.h"
#include "core/tsavefile.h"
#include "project/tcmakeproject.h"
#include "ui/tformtranslator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The translator and the form it read are freed before the writers run, so
// that a large form is not held in memory beside the generated text.
bool Translate(TFormResult &result, const TFormOptions &options, TLogSink &log, const QString &form_file)
{
  TFormTranslator translator(result, options);
  if (translator.Translate_Form(form_file))
    return true;
  log.Error(result.error_message);
  return false;
}

} // namespace

TProcessDriver::TProcessDriver(TLogSink &log) : log(log), project_step(log)
{
  Init_Formwright_Resources();
}

void TProcessDriver::Process(const TRunSettings &settings)
{
  const TSaveFile::TRunListings listings;
  if (!Check_Settings(settings))
    return;
  log.Clear_Log();
  Warn_Of_Cmake_Project(settings);
  log.Info(QString("Processing file: %1").arg(settings.Input_UI_File));
  if (!Check_Prefixes(settings))
    return;

  const TFormOptions options = Resolve_Options(settings);
  result.Reset_Result();
  result.user_names.clear();
  if (!Translate(result, options, log, settings.Input_UI_File))
    return;
  const TRunPaths paths = TRunPaths::Resolve(settings, TFormOptions::Base_Name(result.Form_Name()));
  if (!Avoid_User_Names(options, paths, settings.Input_UI_File))
    return;
  for (const QString &warning : qAsConst(result.warnings))
    log.Warning(warning);

  if (!Claim_Class_Files(settings, paths) || !Check_Run_Files(settings, paths))
    return;

  TEmitter emitter(options, paths, result, log);
  // A class file kept as it was (a conflict waits in its ".merge") is
  // still the class: the project lists it.
  bool on_disk[2];
  emitter.Write_Class(on_disk);

  if (settings.Option_Update_Project_Check && !project_step.Run(settings, emitter, on_disk[0], on_disk[1]))
    return;
  log.Info("All tasks completed");
}

bool TProcessDriver::Check_Settings(const TRunSettings &settings)
{
  // The existence test takes the converted field as it stands, so that a
  // trailing separator does not hide a file of that name.
  if (!QFile::exists(QDir::fromNativeSeparators(settings.Output_Project_Path))) {
    log.Error("Output directory does not exist.");
    return false;
  }
  // The declaration columns advance by the tab stop width; nothing could
  // ever reach the right column with a width of 0.
  if (settings.Option_Tab_Stop < 1) {
    log.Error("Tab stop width must be 1 or more.");
    return false;
  }
  // The relative paths name sub-folders of the project folder: one that
  // climbs out of it would put the generated files, and their backups of
  // whatever is there, into someone else's folder.
  for (const QString *field : {&settings.Output_Source_Path, &settings.Output_Resource_Path}) {
    if (TRunPaths::Leaves_Project_Folder(*field)) {
      log.Error(QString("Relative path '%1' leaves the project folder.").arg(*field));
      return false;
    }
  }
  return true;
}

// A CMake user asking for a qmake project most likely meant the other. Said
// once per project folder of a command.
void TProcessDriver::Warn_Of_Cmake_Project(const TRunSettings &settings)
{
  if (!settings.Option_Update_Project_Check || settings.Project_Kind != TProjectKind::Qmake)
    return;
  const QDir folder(TRunPaths::Project_Folder_Field(settings.Output_Project_Path));
  if (!QFileInfo::exists(folder.filePath(TCmakeProject::File_Name)) || !folder.entryList({"*.pro"}).isEmpty() ||
      !warned_of_cmake.insert(folder.absolutePath()).second)
    return;
  log.Warning(QString("No .pro file beside %1: a new one is made; --cmake adds the files to %1 instead")
                  .arg(TCmakeProject::File_Name));
}

// A member the user declared by hand in the class a merge keeps, under a
// name the form now gives an object, would be declared twice: the form is
// read again with those names taken, so that its object is renamed.
bool TProcessDriver::Avoid_User_Names(const TFormOptions &options, const TRunPaths &paths, const QString &form_file)
{
  if (!options.Merges())
    return true;
  const QSet<QString> taken = TUserDeclarations::Names(paths.Absolute_Project_Folder(), paths.Header().absolute);
  bool clash = false;
  for (const TObjectDeclaration &object : result.member_objects)
    clash = clash || taken.contains(object.name);
  if (!clash)
    return true;
  result.Reset_Result();
  result.user_names = taken;
  return Translate(result, options, log, form_file);
}

// Two forms of one command that give the same class files: the later one
// would replace the earlier one's class, and the project would list one
// class for two forms.
bool TProcessDriver::Claim_Class_Files(const TRunSettings &settings, const TRunPaths &paths)
{
  const QString &header = paths.Header().absolute;
  // The same form again makes the same class: nothing to refuse.
  const QString form = QFileInfo(settings.Input_UI_File).absoluteFilePath();
  const auto claimed = class_forms.find(header);
  if (claimed == class_forms.end()) {
    class_forms.emplace(header, std::make_pair(form, settings.Input_UI_File));
    return true;
  }
  if (claimed->second.first == form)
    return true;
  log.Error(QString("Form %1 gives the same class as %2, made before by this command: not written")
                .arg(settings.Input_UI_File, claimed->second.second));
  return false;
}

// The files and folders this run may write, by what they are, as cleaned
// paths inside the project folder: the project step's files are taken
// whenever it may write them, as whether a project exists is known only
// under its lock.
std::vector<std::pair<QString, QString>> TProcessDriver::Run_Files(const TRunSettings &settings,
                                                                   const TRunPaths &paths) const
{
  std::vector<std::pair<QString, QString>> files;
  const auto add = [&files](const TRunPaths::TFile &file, const QString &what) {
    files.emplace_back(QDir::cleanPath(file.entry), what);
  };
  add(paths.Header(), "the class header");
  add(paths.Source(), "the class source");
  if (settings.Option_Update_Project_Check) {
    if (settings.Option_Create_Main_Check)
      add(paths.Main(), "main.cpp");
    if (settings.Option_Create_Resource_Check) {
      add(paths.Resource(), "the resource file");
      add(paths.Icon(), "the default icon");
    }
    add(paths.New_Project_File(), "the project file");
  }
  // A folder the writers make is no file either.
  for (const QString &folder : {paths.Source_Folder(), paths.Resource_Folder()})
    for (QString part = QDir::cleanPath(folder); !part.isEmpty() && part != "."; part = QFileInfo(part).path())
      files.emplace_back(part, "a folder");
  return files;
}

// Two files of one run at one path: the later one would replace the earlier
// one, and the project would list a file that holds something else (a form
// named Main and main.cpp). Refused before anything is written.
bool TProcessDriver::Check_Run_Files(const TRunSettings &settings, const TRunPaths &paths)
{
  const auto files = Run_Files(settings, paths);
  for (std::size_t i = 0; i < files.size(); ++i)
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      if (files[i].first != files[j].first || files[i].second == files[j].second)
        continue;
      log.Error(QString("Form %1 would write %2 and %3 both at %4: nothing written")
                    .arg(settings.Input_UI_File, files[i].second, files[j].second, files[i].first));
      return false;
    }
  return true;
}

// The prefixes come from the settings file or the command line, not only
// from the dialog; pasted unchecked, a prefix is code of its own.
bool TProcessDriver::Check_Prefixes(const TRunSettings &settings)
{
  for (const auto &prefix : {std::make_pair(&TRunSettings::Option_Class_Prefix, "class"),
                             std::make_pair(&TRunSettings::Option_Object_Prefix, "object")}) {
    const QString &typed = settings.*prefix.first;
    if (!Is_Usable_Prefix(Key_Of(prefix.first), typed)) {
      log.Error(QString("Invalid %1 prefix: '%2'").arg(QLatin1String(prefix.second), typed));
      return false;
    }
  }
  return true;
}
