#include "driver/tprocessdriver.h"

#include "emit/temitter.h"
#include "emit/tuserdeclarations.h"
#include "driver/tresources.h"
#include "core/tsavefile.h"
#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The translator and the form it read are freed before the writers run, so
// that a large form is not held in memory beside the generated text.
bool Translate(TFormResult &result, TLogSink &log, const QString &form_file)
{
  TFormTranslator translator(result);
  if (translator.Translate_Form(form_file))
    return true;
  log.Error(result.error_message);
  return false;
}

} // namespace

const char *const TProcessDriver::Default_Icon_Path = ":/icon/default_icon.png";
const char *const TProcessDriver::Project_Lock_Name = ".formwright.lock";

TProcessDriver::TProcessDriver(TFormResult &result, TQmakeProject &project, TLogSink &log)
    : result(result), log(log), project_step(result, project, log)
{
  Init_Formwright_Resources();
}

QString TProcessDriver::Join_Path(const QString &folder, const QString &name)
{
  if (folder.isEmpty())
    return name;
  if (name.isEmpty())
    return folder;
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString TProcessDriver::Relative_Folder(const QString &field)
{
  QString folder = QDir::fromNativeSeparators(field.trimmed());
  if (folder.endsWith('/'))
    folder.chop(1);
  return folder;
}

bool TProcessDriver::Leaves_Project_Folder(const QString &field)
{
  const QString folder = QDir::cleanPath(Relative_Folder(field));
  return QDir::isAbsolutePath(folder) || folder == ".." || folder.startsWith("../");
}

QString TProcessDriver::Project_Folder(const QString &field)
{
  QString folder = QDir::fromNativeSeparators(field);
  // "/" or "C:/" without its separator would name the working folder.
  if (folder.endsWith('/') && folder.size() > 1 && !folder.endsWith(":/"))
    folder.chop(1);
  return folder;
}

void TProcessDriver::Process(const TRunSettings &settings)
{
  const TSaveFile::TRunListings listings;
  // The existence test takes the converted field as it stands, so that a
  // trailing separator does not hide a file of that name.
  if (!QFile::exists(QDir::fromNativeSeparators(settings.Output_Project_Path))) {
    log.Error("Output directory does not exist.");
    return;
  }
  // The declaration columns advance by the tab stop width; nothing could
  // ever reach the right column with a width of 0.
  if (settings.Option_Tab_Stop < 1) {
    log.Error("Tab stop width must be 1 or more.");
    return;
  }
  // The relative paths name sub-folders of the project folder: one that
  // climbs out of it would put the generated files, and their backups of
  // whatever is there, into someone else's folder.
  for (const QString *field : {&settings.Output_Source_Path, &settings.Output_Resource_Path}) {
    if (Leaves_Project_Folder(*field)) {
      log.Error(QString("Relative path '%1' leaves the project folder.").arg(*field));
      return;
    }
  }

  result.Reset_Result();
  result.object_prefix = settings.Option_Object_Prefix;
  result.class_prefix = settings.Option_Class_Prefix;
  result.translate_strings = settings.Option_Enable_Translate_Check;
  result.complete_output = settings.Option_Complete_Output;
  result.user_names.clear();

  log.Clear_Log();
  log.Info(QString("Processing file: %1").arg(settings.Input_UI_File));
  if (!Check_Prefixes(settings))
    return;

  if (!Translate(result, log, settings.Input_UI_File) || !Avoid_User_Names(settings))
    return;
  for (const QString &warning : qAsConst(result.warnings))
    log.Warning(warning);

  if (!Claim_Class_Files(settings) || !Check_Run_Files(settings))
    return;

  TEmitter emitter(settings, result, log);
  emitter.Set_Merge(settings.Option_Merge);
  // A class file kept as it was (a conflict waits in its ".merge") is
  // still the class: the project lists it.
  bool on_disk[2];
  emitter.Write_Class(on_disk);

  if (settings.Option_Update_Project_Check && !project_step.Run(settings, on_disk[0], on_disk[1]))
    return;
  log.Info("All tasks completed");
}

// A member the user declared by hand in the class a merge keeps, under a
// name the form now gives an object, would be declared twice: the form is
// read again with those names taken, so that its object is renamed.
bool TProcessDriver::Avoid_User_Names(const TRunSettings &settings)
{
  if (!settings.Option_Merge)
    return true;
  const QString project = Project_Folder(settings.Output_Project_Path);
  const QString header = QDir(project).absoluteFilePath(
      Join_Path(Relative_Folder(settings.Output_Source_Path), result.Form_Name().toLower() + ".h"));
  const QSet<QString> taken = TUserDeclarations::Names(QDir(project).absolutePath(), QDir::cleanPath(header));
  bool clash = false;
  for (const TObjectDeclaration &object : result.member_objects)
    clash = clash || taken.contains(object.name);
  if (!clash)
    return true;
  result.Reset_Result();
  result.object_prefix = settings.Option_Object_Prefix;
  result.class_prefix = settings.Option_Class_Prefix;
  result.translate_strings = settings.Option_Enable_Translate_Check;
  result.complete_output = settings.Option_Complete_Output;
  result.user_names = taken;
  return Translate(result, log, settings.Input_UI_File);
}

// Two forms of one command that give the same class files: the later one
// would replace the earlier one's class, and the project would list one
// class for two forms.
bool TProcessDriver::Claim_Class_Files(const TRunSettings &settings)
{
  const QString header = QDir(Project_Folder(settings.Output_Project_Path))
                             .absoluteFilePath(Join_Path(Relative_Folder(settings.Output_Source_Path),
                                                         result.Form_Name().toLower() + ".h"));
  // The same form again makes the same class: nothing to refuse.
  const QString form = QFileInfo(settings.Input_UI_File).absoluteFilePath();
  const auto claimed = class_forms.find(QDir::cleanPath(header));
  if (claimed == class_forms.end()) {
    class_forms.emplace(QDir::cleanPath(header), std::make_pair(form, settings.Input_UI_File));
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
std::vector<std::pair<QString, QString>> TProcessDriver::Run_Files(const TRunSettings &settings) const
{
  const QString source = Relative_Folder(settings.Output_Source_Path);
  const QString resource = Relative_Folder(settings.Output_Resource_Path);
  const QString base_name = result.Form_Name().toLower();
  std::vector<std::pair<QString, QString>> files;
  const auto add = [&files](const QString &folder, const QString &name, const QString &what) {
    files.emplace_back(QDir::cleanPath(Join_Path(folder, name)), what);
  };
  add(source, base_name + ".h", "the class header");
  add(source, base_name + ".cpp", "the class source");
  if (settings.Option_Update_Project_Check) {
    if (settings.Option_Create_Main_Check)
      add(source, "main.cpp", "main.cpp");
    if (settings.Option_Create_Resource_Check) {
      add(resource, base_name + ".qrc", "the resource file");
      add(resource, base_name + ".png", "the default icon");
    }
    add(QString(), settings.Project_Kind == TProjectKind::Cmake ? "CMakeLists.txt" : base_name + ".pro",
        "the project file");
  }
  // A folder the writers make is no file either.
  for (const QString &folder : {source, resource})
    for (QString part = QDir::cleanPath(folder); !part.isEmpty() && part != "."; part = QFileInfo(part).path())
      files.emplace_back(part, "a folder");
  return files;
}

// Two files of one run at one path: the later one would replace the earlier
// one, and the project would list a file that holds something else (a form
// named Main and main.cpp). Refused before anything is written.
bool TProcessDriver::Check_Run_Files(const TRunSettings &settings)
{
  const auto files = Run_Files(settings);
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
  if (!TTextCheck::Is_Name_Prefix(TTextCheck::Class_Prefix(settings.Option_Class_Prefix))) {
    log.Error(QString("Invalid class prefix: '%1'").arg(settings.Option_Class_Prefix));
    return false;
  }
  if (!TTextCheck::Is_Name_Prefix(settings.Option_Object_Prefix)) {
    log.Error(QString("Invalid object prefix: '%1'").arg(settings.Option_Object_Prefix));
    return false;
  }
  return true;
}
