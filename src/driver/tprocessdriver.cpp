#include "driver/tprocessdriver.h"

#include "emit/temitter.h"
#include "driver/tresources.h"
#include "project/tcmakeproject.h"
#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

#include "core/tsavefile.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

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
    : result(result), project(project), log(log)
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

  TEmitter emitter(settings, result, log);
  emitter.Write_Header();
  emitter.Write_Source();

  if (settings.Option_Update_Project_Check && !Project_Step(settings))
    return;
  log.Info("All tasks completed");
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

bool TProcessDriver::Project_Step(const TRunSettings &settings)
{
  if (settings.Project_Kind == TProjectKind::Cmake)
    return Cmake_Project_Step(settings);
  const QString project_folder = Project_Folder(settings.Output_Project_Path);
  QLockFile lock(Join_Path(project_folder, Project_Lock_Name));
  if (!Lock_Project(lock, project_folder))
    return false;
  project.Reset_Project(project_folder);
  const QStringList project_files = project.Find_Project_Files();
  // A project file kept elsewhere and linked here would otherwise be
  // passed over without a word, and a second project made beside it.
  for (const QString &link : project.Find_Project_Links())
    log.Warning(QString("Symbolic link not taken as the project file: %1").arg(link));

  if (!project_files.isEmpty()) {
    log.Info("Existing project files ...");
    for (const QString &name : project_files)
      log.Listing(QString("\t%1").arg(name));
    if (project_files.size() > 1) {
      log.Error("Multiple project files found.  Only one project file expected.");
      return false;
    }
  }

  const QString base_name = result.Form_Name().toLower();
  const QString source_folder = Relative_Folder(settings.Output_Source_Path);
  const QString resource_folder = Relative_Folder(settings.Output_Resource_Path);

  if (!project_files.isEmpty())
    return Update_Existing_Project(settings, project_files.first(), source_folder, base_name);
  Write_New_Project(settings, base_name, source_folder, resource_folder);
  return true;
}

// Runs on one project take turns from finding the project file to writing
// it back; otherwise each writes back what it read and the files the others
// added are lost. A lock left by a run that was killed is taken over at once
// (its process is gone); one held by a live run is never broken, however
// old. A lock not had in time ends the run.
bool TProcessDriver::Lock_Project(QLockFile &lock, const QString &project_folder)
{
  const QString lock_path = Join_Path(project_folder, Project_Lock_Name);
  // Qt would read and open the file a link points to.
  if (TSaveFile::Is_Link(lock_path)) {
    log.Error(QString("Cannot lock project file: %1").arg(lock_path));
    return false;
  }
  lock.setStaleLockTime(0);
  // Short waits of varying length: QLockFile's own waits double up to five
  // seconds, so that of many runs started together the last ones idle long
  // after the project is free.
  QElapsedTimer waited;
  waited.start();
  while (!lock.tryLock(0)) {
    if (lock.error() != QLockFile::LockFailedError || waited.elapsed() >= lock_timeout_ms)
      break;
    if (Is_Broken_Lock(lock, lock_path))
      lock.removeStaleLockFile();
    else
      QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
  }
  if (lock.isLocked())
    return true;
  if (lock.error() == QLockFile::LockFailedError)
    log.Error(QString("Project file is in use by another run: %1").arg(lock_path));
  else
    log.Error(QString("Cannot lock project file: %1").arg(lock_path));
  return false;
}

// A run writes its process id into the lock file right after making it; a
// kill in between leaves a lock file that names no process, which no one
// would ever take over. Such a file that has stood for a while is no run's.
bool TProcessDriver::Is_Broken_Lock(const QLockFile &lock, const QString &lock_path)
{
  constexpr qint64 Settle_Milliseconds = 2000;
  qint64 pid = 0;
  QString host, application;
  if (lock.getLockInfo(&pid, &host, &application))
    return false;
  const QDateTime changed = QFileInfo(lock_path).lastModified();
  return changed.isValid() && qAbs(changed.msecsTo(QDateTime::currentDateTime())) > Settle_Milliseconds;
}

// The CMake counterpart of the qmake step, with the same log lines where
// the two do the same. The files go to one target through the tool's own
// target_sources statement; a file left unchanged is not written at all.
bool TProcessDriver::Cmake_Project_Step(const TRunSettings &settings)
{
  const QString project_folder = Project_Folder(settings.Output_Project_Path);
  const QString path = TCmakeProject::File_Path(project_folder);
  const QString file_name = TCmakeProject::File_Name;
  const QString base_name = result.Form_Name().toLower();
  const QString source_folder = Relative_Folder(settings.Output_Source_Path);
  const QString resource_folder = Relative_Folder(settings.Output_Resource_Path);

  QLockFile lock(Join_Path(project_folder, Project_Lock_Name));
  if (!Lock_Project(lock, project_folder))
    return false;
  TCmakeProject cmake;
  QString target;
  QStringList entries = {Join_Path(source_folder, base_name + ".cpp"), Join_Path(source_folder, base_name + ".h")};
  TEmitter emitter(settings, result, log);
  const QFileInfo info(path);
  const bool existing = info.exists() || info.isSymLink();
  if (existing) {
    log.Info(QString("Loading existing project file: %1").arg(file_name));
    if (!cmake.Read_Project(project_folder) || !cmake.Choose_Target(settings.Cmake_Target, &target)) {
      log.Error(cmake.Last_Error());
      return false;
    }
    log.Info(QString("Updating project file: %1").arg(file_name));
    if (!cmake.Uses_Automoc())
      log.Warning(QString("%1 does not switch on AUTOMOC, which the generated class needs").arg(file_name));
    if (settings.Option_Create_Main_Check && emitter.Write_Main(true))
      entries.append(Join_Path(source_folder, "main.cpp"));
  } else {
    log.Info(QString("Creating new project file: %1").arg(file_name));
    cmake.New_Project(base_name);
    target = cmake.Targets().first();
    if (settings.Option_Create_Resource_Check)
      log.Info(QString("Adding resource file: %1").arg(file_name));
    log.Info(QString("Writing new project file: %1").arg(file_name));
    // A file that could not be written is not listed: the build would
    // stop at it.
    if (settings.Option_Create_Main_Check && emitter.Write_Main(false))
      entries.append(Join_Path(source_folder, "main.cpp"));
    if (settings.Option_Create_Resource_Check && emitter.Write_Resource(false)) {
      entries.append(Join_Path(resource_folder, base_name + ".qrc"));
      Write_Default_Icon(project_folder, resource_folder, base_name);
    }
  }

  QStringList added;
  if (!cmake.Add_Files(target, entries, &added)) {
    log.Error(cmake.Last_Error());
    return false;
  }
  if (added.isEmpty()) {
    log.Info(QString("Project file already names every file: %1").arg(file_name));
    return true;
  }
  const bool keep_backup = backed_up.count(path) != 0;
  if (existing) {
    for (const QString &entry : qAsConst(added))
      log.Info(QString("Adding to target %1: %2").arg(target, entry));
    if (!keep_backup)
      log.Warning(QString("Saving backup file: %1.old").arg(path));
  }
  if (!cmake.Write_Project(project_folder, keep_backup))
    log.Error(cmake.Last_Error());
  else if (existing)
    backed_up.insert(path);
  return true;
}

void TProcessDriver::Add_Class_Files(const QString &source_folder, const QString &base_name)
{
  project.Add_Source(Join_Path(source_folder, base_name + ".cpp"));
  project.Add_Header(Join_Path(source_folder, base_name + ".h"));
}

void TProcessDriver::Add_Main_File(const QString &source_folder)
{
  project.Add_Source(Join_Path(source_folder, "main.cpp"));
}

bool TProcessDriver::Update_Existing_Project(const TRunSettings &settings, const QString &file_name,
                                             const QString &source_folder, const QString &base_name)
{
  log.Info(QString("Loading existing project file: %1").arg(file_name));
  // Writing back a record that holds nothing of the user's file would
  // replace that file with the generated block alone.
  if (!project.Read_Project(file_name)) {
    log.Error(project.Last_Error());
    return false;
  }
  Add_Class_Files(source_folder, base_name);

  log.Info(QString("Updating project file: %1").arg(file_name));
  if (settings.Option_Create_Main_Check) {
    TEmitter emitter(settings, result, log);
    if (emitter.Write_Main(true))
      Add_Main_File(source_folder);
  }
  Write_Project_File(file_name);
  return true;
}

void TProcessDriver::Write_New_Project(const TRunSettings &settings, const QString &base_name,
                                       const QString &source_folder, const QString &resource_folder)
{
  log.Info(QString("Creating new project file: %1.pro").arg(base_name));
  project.New_Project(base_name);
  if (settings.Option_Create_Resource_Check) {
    log.Info(QString("Adding resource file: %1.pro").arg(base_name));
    project.Set_Resources(Join_Path(resource_folder, base_name + ".qrc"));
  }
  Add_Class_Files(source_folder, base_name);

  log.Info(QString("Writing new project file: %1.pro").arg(base_name));
  TEmitter emitter(settings, result, log);
  if (settings.Option_Create_Main_Check) {
    emitter.Write_Main(false);
    Add_Main_File(source_folder);
  }
  if (settings.Option_Create_Resource_Check && emitter.Write_Resource(false))
    Write_Default_Icon(Project_Folder(settings.Output_Project_Path), resource_folder, base_name);
  Write_Project_File(base_name + ".pro");
}

void TProcessDriver::Write_Default_Icon(const QString &project_folder, const QString &resource_folder,
                                        const QString &base_name)
{
  // A QImage needs no display, so the batch front end can make the icon too.
  QImage icon;
  if (!icon.load(Default_Icon_Path)) {
    log.Error(QString("Cannot load default icon %1").arg(Default_Icon_Path));
    return;
  }
  const QString path = Join_Path(Join_Path(project_folder, resource_folder), base_name + ".png");
  log.Info(QString("Adding default icon: %1").arg(path));
  // QImage::save ignores a failed flush: the image is made in memory and
  // saved through the checked path, which also refuses a link at the path
  // (the icon has no backup, so its target would be lost).
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !icon.save(&buffer, "PNG") || !TSaveFile::Write_File(path, png))
    log.Error(QString("Cannot create icon: %1").arg(path));
}

// The backup is reported in the words of the CMake step. A later form of
// the same command keeps the backup the first one made, which holds the
// file as the user left it.
void TProcessDriver::Write_Project_File(const QString &file_name)
{
  const QString path = project.Project_File_Path(file_name);
  const bool keep_backup = backed_up.count(path) != 0;
  const bool written = project.Write_Project(file_name, keep_backup);
  if (!project.Backup_Path().isEmpty()) {
    log.Warning(QString("Saving backup file: %1").arg(project.Backup_Path()));
    backed_up.insert(path);
  }
  if (!written)
    log.Error(project.Last_Error());
}
