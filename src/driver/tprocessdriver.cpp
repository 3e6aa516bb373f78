#include "driver/tprocessdriver.h"

#include "emit/temitter.h"
#include "driver/tresources.h"
#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

#include <QDir>
#include <QFile>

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

  log.Clear_Log();
  log.Info(QString("Processing file: %1").arg(settings.Input_UI_File));
  if (!Check_Prefixes(settings))
    return;

  if (!Translate(result, log, settings.Input_UI_File))
    return;
  for (const QString &warning : qAsConst(result.warnings))
    log.Warning(warning);

  if (!Claim_Class_Files(settings))
    return;

  TEmitter emitter(settings, result, log);
  emitter.Set_Merge(settings.Option_Merge);
  const bool header_written = emitter.Write_Header();
  const bool source_written = emitter.Write_Source();

  if (settings.Option_Update_Project_Check && !project_step.Run(settings, header_written, source_written))
    return;
  log.Info("All tasks completed");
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
