#include "driver/tprojectstep.h"

#include "core/tdryrun.h"
#include "core/tregularfile.h"
#include "core/tsavefile.h"
#include "driver/tresources.h"
#include "emit/temitter.h"
#include "project/tcmakeproject.h"
#include "project/tqmakeproject.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace {

using TRole = TBuildProject::TRole;

// A file the writers left in place is complete: they replace a file only
// by a complete new one.
bool On_Disk(const QString &path)
{
  const QFileInfo info(path);
  return info.isFile() && !info.isSymLink();
}

// Whether a project file builds with Qt 6: a CMakeLists.txt that finds
// Qt 6 alone or before Qt 5, a .pro file that asks for what only Qt 6 has.
// Comments are no request.
bool Builds_With_Qt_6(const QString &path, TProjectKind kind)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QString text = QString::fromUtf8(file.read(4 << 20)).remove(QRegularExpression("#[^\n]*"));
  static const QRegularExpression cmake(R"((?i:find_package)\s*\(\s*(QT\s+NAMES\s+)?Qt6\w*\b)");
  static const QRegularExpression qmake(
      R"(greaterThan\s*\(\s*QT_MAJOR_VERSION\s*,\s*5\s*\)|equals\s*\(\s*QT_MAJOR_VERSION\s*,\s*6\s*\))"
      R"(|versionAtLeast\s*\(\s*QT_VERSION\s*,\s*6|\bcore5compat\b)");
  return (kind == TProjectKind::Cmake ? cmake : qmake).match(text).hasMatch();
}

} // namespace

TProjectStep::TProjectStep(TLogSink &log) : log(log) {}

bool TProjectStep::Run(const TRunSettings &settings, TEmitter &emitter, bool header_written, bool source_written)
{
  const TRunPaths &paths = emitter.Paths();
  // A class file that could not be written is not listed: the build would
  // stop at it.
  QVector<TBuildProject::TRunFile> files;
  const QString &source = paths.Source().entry;
  const QString &header = paths.Header().entry;
  if (source_written)
    files.append({source, TRole::Source});
  else
    log.Warning(QString("Not written, so not listed in the project: %1").arg(source));
  if (header_written)
    files.append({header, TRole::Header});
  else
    log.Warning(QString("Not written, so not listed in the project: %1").arg(header));

  const QString lock_path = paths.In_Project_Folder(paths.Lock_File());
  QLockFile lock(lock_path);
  if (!Lock_Project(lock, lock_path))
    return false;
  if (settings.Project_Kind == TProjectKind::Cmake) {
    TCmakeProject cmake;
    cmake.Find_Qt_6_Or_5(emitter.Options().Mode().Is_Complete());
    return Run_Locked(cmake, settings, emitter, files);
  }
  TQmakeProject qmake;
  qmake.Set_Keep_Layout(settings.Option_Keep_Layout);
  return Run_Locked(qmake, settings, emitter, files);
}

bool TProjectStep::Run_Locked(TBuildProject &project, const TRunSettings &settings, TEmitter &emitter,
                              QVector<TBuildProject::TRunFile> files)
{
  const TRunPaths &paths = emitter.Paths();
  project.Reset_Project(paths.Project_Folder());
  QString file_name;
  if (!Find_Project(project, Project_File_Name(settings.Project_File, paths.Project_Folder()), &file_name))
    return false;
  const bool existing = !file_name.isEmpty();
  if (existing) {
    if (!Read_Existing(project, settings, file_name, emitter, files))
      return false;
  } else {
    file_name = project.New_File_Name(paths.Base_Name());
    Make_New(project, settings, file_name, emitter, files);
    created.insert(project.Project_File_Path(file_name));
  }

  QStringList added;
  if (!project.Add_Run_Files(files, &added)) {
    log.Error(project.Last_Error());
    return false;
  }
  if (existing) {
    // A run that adds nothing leaves the user's file as it is, whatever
    // its layout.
    if (added.isEmpty() && !project.Has_Unlisted_Files()) {
      const QString note = project.Nothing_Added_Note(file_name);
      if (!note.isEmpty())
        log.Info(note);
      return true;
    }
    if (!update_announced)
      log.Info(QString("Updating project file: %1").arg(project.Updated_File_Name(file_name)));
    for (const QString &added_note : project.Added_Notes(added))
      log.Info(added_note);
  }
  Write_Project_File(project, file_name);
  return true;
}

// A path to a file of the project folder as the file's name there: the
// option takes a path as the shell completes it.
QString TProjectStep::Project_File_Name(const QString &requested, const QString &project_folder)
{
  const QFileInfo info(requested);
  if (requested.isEmpty() || !info.isAbsolute())
    return requested;
  const QString folder = QFileInfo(project_folder).canonicalFilePath();
  const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
  return !folder.isEmpty() && parent == folder ? info.fileName() : requested;
}

// The empty name for a new project.
bool TProjectStep::Find_Project(TBuildProject &project, const QString &requested, QString *file_name)
{
  const QStringList found = project.Find_Project_Files();
  // A project file kept elsewhere and linked here would otherwise be
  // passed over without a word, and a second project made beside it.
  for (const QString &link : project.Find_Project_Links())
    log.Warning(QString("Symbolic link not taken as the project file: %1").arg(link));
  if (!found.isEmpty() && !project.Has_Fixed_File_Name()) {
    log.Info("Existing project files ...");
    for (const QString &name : found)
      log.Listing(QString("\t%1").arg(name));
  }
  if (project.Choose_Project(found, file_name, requested))
    return true;
  log.Error(project.Last_Error());
  if (found.size() > 1 && requested.isEmpty() && !project.Has_Fixed_File_Name())
    log.Info(QString("Name the one to update with --%1 NAME.").arg(Key_Of(&TRunSettings::Project_File).option.name));
  return false;
}

bool TProjectStep::Read_Existing(TBuildProject &project, const TRunSettings &settings, const QString &file_name,
                                 TEmitter &emitter, QVector<TBuildProject::TRunFile> &files)
{
  log.Info(QString("Loading existing project file: %1").arg(file_name));
  // Reading a FIFO would wait for a writer for ever.
  if (TRegularFile::Is_Special(project.Project_File_Path(file_name))) {
    log.Error(QString("Project file is not a regular file: %1").arg(file_name));
    return false;
  }
  // Writing back a record that holds nothing of the user's file would
  // replace that file with the generated part alone.
  if (!project.Read_Project(file_name) || !project.Choose_Target(settings.Cmake_Target)) {
    log.Error(project.Last_Error());
    return false;
  }
  // A run that will add nothing writes nothing, and says so at the end.
  update_announced = !project.Names_All(files);
  if (update_announced)
    log.Info(QString("Updating project file: %1").arg(project.Updated_File_Name(file_name)));
  for (const QString &warning : project.Read_Warnings())
    log.Warning(warning);
  Warn_Of_Qt_6(project, settings, emitter.Options().Mode().Is_Complete(), file_name);
  // A main.cpp of the user's own is left as it is, and not listed.
  if (settings.Option_Create_Main_Check && emitter.Write_Main(true))
    files.append({emitter.Paths().Main().entry, TRole::Source});
  if (settings.Option_Create_Resource_Check)
    Remake_Resource(emitter, files);
  return true;
}

// The resource file and its icon belong to the project's first run; one
// that is gone since (a deleted res/) is made again, as main.cpp is, so
// that the project never names a resource that is not there. One that is
// there is the user's, and left as it is.
void TProjectStep::Remake_Resource(TEmitter &emitter, QVector<TBuildProject::TRunFile> &files)
{
  const auto missing = [](const QString &path) { return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink(); };
  const TRunPaths &paths = emitter.Paths();
  const QString &qrc_path = paths.Resource().absolute;
  bool names_icon = false;
  if (missing(qrc_path)) {
    if (!emitter.Write_Resource(false))
      return;
    files.append({paths.Resource().entry, TRole::Resource});
    names_icon = true;
  } else {
    QFile file;
    names_icon = TRegularFile::Open(file, qrc_path) &&
                 file.read(1 << 20).contains(QFileInfo(paths.Icon().entry).fileName().toUtf8());
  }
  if (names_icon && missing(paths.Icon().absolute))
    Write_Default_Icon(paths);
}

void TProjectStep::Make_New(TBuildProject &project, const TRunSettings &settings, const QString &file_name,
                            TEmitter &emitter, QVector<TBuildProject::TRunFile> &files)
{
  const TRunPaths &paths = emitter.Paths();
  log.Info(QString("Creating new project file: %1").arg(file_name));
  project.New_Project(paths.Base_Name());
  project.Choose_Target(QString());
  if (settings.Option_Create_Resource_Check)
    log.Info(QString("Adding resource file: %1").arg(file_name));
  log.Info(QString("Writing new project file: %1").arg(file_name));
  if (settings.Option_Create_Main_Check) {
    const bool written = emitter.Write_Main(false);
    if (written || On_Disk(paths.Main().absolute))
      files.append({paths.Main().entry, TRole::Source});
  }
  if (!settings.Option_Create_Resource_Check)
    return;
  const bool written = emitter.Write_Resource(false);
  if (written || On_Disk(paths.Resource().absolute))
    files.append({paths.Resource().entry, TRole::Resource});
  if (written)
    Write_Default_Icon(paths);
}

// Runs on one project take turns from finding the project file to writing
// it back; otherwise each writes back what it read and the files the others
// added are lost. A lock left by a run that was killed is taken over at once
// (its process is gone); one held by a live run is never broken, however
// old. A lock not had in time ends the run.
bool TProjectStep::Lock_Project(QLockFile &lock, const QString &lock_path)
{
  // A run that writes nothing leaves no lock file behind, and takes no
  // turn: it reads what is there.
  if (TDryRun::Active())
    return true;
  // Qt would read and open the file a link points to.
  if (TSaveFile::Is_Link(lock_path)) {
    log.Error(QString("Cannot lock project file: %1").arg(lock_path));
    return false;
  }
  // A folder would be waited on in vain, and reading the owner out of a
  // FIFO would never return.
  if (TRegularFile::Is_Special(lock_path)) {
    log.Error(QString("Cannot lock project file: %1 (not a regular file)").arg(lock_path));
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
    if (Is_Ownerless_Lock(lock, lock_path))
      Remove_Ownerless_Lock(lock_path);
    else if (Is_Broken_Lock(lock, lock_path))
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
bool TProjectStep::Is_Broken_Lock(const QLockFile &lock, const QString &lock_path)
{
  constexpr qint64 Settle_Milliseconds = 2000;
  qint64 pid = 0;
  QString host, application;
  if (lock.getLockInfo(&pid, &host, &application))
    return false;
  const QDateTime changed = QFileInfo(lock_path).lastModified();
  return changed.isValid() && qAbs(changed.msecsTo(QDateTime::currentDateTime())) > Settle_Milliseconds;
}

// The default output does not build on Qt 6; the complete one does. Said
// once per project file of a command.
void TProjectStep::Warn_Of_Qt_6(TBuildProject &project, const TRunSettings &settings, bool complete,
                                const QString &file_name)
{
  const QString path = project.Project_File_Path(file_name);
  if (complete || warned_of_qt_6.count(path) != 0 || !Builds_With_Qt_6(path, settings.Project_Kind))
    return;
  warned_of_qt_6.insert(path);
  const TSettingsKey &key = Key_Of(&TRunSettings::Option_Complete_Output);
  log.Warning(QString("The project builds with Qt 6, on which the default output does not build; --%1 (in the "
                      "dialog \"%2\") writes code for Qt 5 and Qt 6: %3")
                  .arg(QLatin1String(key.option.name), QLatin1String(key.label),
                       project.Updated_File_Name(file_name)));
}

// Locks that Qt's own takeover never clears, whose owner cannot be alive:
// one of a run on another host that has stood longer than any run takes,
// and one this user cannot open, where a killed run of another user (a run
// under sudo) left a process id that is gone or that cannot be read. A
// lock the user cannot open is one Qt cannot remove.
bool TProjectStep::Is_Ownerless_Lock(const QLockFile &lock, const QString &lock_path)
{
  constexpr qint64 Longest_Run_Milliseconds = 60 * 60 * 1000;
  constexpr qint64 Settle_Milliseconds = 2000;
  const QDateTime changed = QFileInfo(lock_path).lastModified();
  if (!changed.isValid())
    return false;
  const qint64 age = qAbs(changed.msecsTo(QDateTime::currentDateTime()));
  qint64 pid = 0;
  QString host, application;
  const bool known = lock.getLockInfo(&pid, &host, &application);
  const bool here = host.isEmpty() || host == QSysInfo::machineHostName();
  if (known && !here)
    return age > Longest_Run_Milliseconds;
#ifdef Q_OS_UNIX
  if (::access(QFile::encodeName(lock_path).constData(), W_OK) == 0)
    return false;
  if (!known)
    return age > Settle_Milliseconds;
  return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#else
  return false;
#endif
}

void TProjectStep::Remove_Ownerless_Lock(const QString &lock_path)
{
  if (QFile::remove(lock_path))
    log.Warning(QString("Removing lock file of a run that is gone: %1").arg(lock_path));
}

void TProjectStep::Write_Default_Icon(const TRunPaths &paths)
{
  // The embedded image is copied as it is: decoding and encoding it again
  // would need the GUI library in the command line, whose start-up would then
  // cost more than a small form's whole run.
  QFile icon(Default_Icon_Path);
  if (!icon.open(QIODevice::ReadOnly)) {
    log.Error(QString("Cannot load default icon %1").arg(Default_Icon_Path));
    return;
  }
  const QByteArray png = icon.readAll();
  const QString path = paths.In_Project_Folder(paths.Icon());
  if (Holds(path, png)) {
    log.Info(QString("File unchanged: %1").arg(path));
    return;
  }
  log.Info(QString("Adding default icon: %1").arg(path));
  // Through the checked path, which also refuses a link at the path (the
  // icon has no backup, so its target would be lost).
  QString error;
  if (!TSaveFile::Write_File(path, png, &error))
    log.Error(QString("Cannot create icon: %1 (%2)").arg(path, error));
}

// A plain file (not a link) that holds exactly these bytes.
bool TProjectStep::Holds(const QString &path, const QByteArray &bytes)
{
  const QFileInfo info(path);
  if (info.isSymLink() || !info.isFile() || info.size() != bytes.size())
    return false;
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

// A later form of the same command keeps the backup the first one made,
// which holds the file as the user left it.
void TProjectStep::Write_Project_File(TBuildProject &project, const QString &file_name)
{
  const QString path = project.Project_File_Path(file_name);
  // A file this step made holds nothing of the user's to keep.
  const bool keep_backup = backed_up.count(path) != 0 || created.count(path) != 0;
  const bool written = project.Write_Project(file_name, keep_backup);
  if (!project.Backup_Path().isEmpty()) {
    log.Warning(QString("Saving backup file: %1").arg(project.Backup_Path()));
    backed_up.insert(path);
  }
  if (!written)
    log.Error(project.Last_Error());
}
