// The class header and source written as one unit, with their merge bases:
// the regeneration cycle of a class the user fills in. Each file is first
// inspected (edited or not, a pending conflict, a usable base), then its
// new text is written to a temporary file and its base along with it, then
// what to do with it is decided; only when neither file conflicts or lacks
// a base is either replaced.

#include "emit/temitter.h"
#include "emit/tclassmerge.h"
#include "emit/tmergebase.h"
#include "emit/tslotcheck.h"
#include "emit/toutputfile.h"
#include "core/tdryrun.h"
#include "core/tsavefile.h"
#include "ui/tformtranslator.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

struct TEmitter::TClassFile
{
  enum TAction { Fresh, Unchanged, Replace, Merged, Conflict, Refused };

  TOutputRow row;
  std::function<void(TOutputFile &)> write_text;
  QString path;       // the class file as the run names it
  QString write_path; // where its bytes are: a link's target
  bool existing = false;
  bool edited = false;
  bool crlf = false;
  QString no_base;    // why an edited file has no usable base
  QByteArray mine;    // the user's file, with LF line ends
  QByteArray base;
  QByteArray generated;
  // The file of the class's earlier name whose edits go into this one,
  // and the whole-word renames of the old class name and header guard.
  QString carry_path;
  std::unique_ptr<TMergeBase> carry_base;
  QVector<QPair<QByteArray, QByteArray>> renames;
  bool renamed = false;  // the renames changed the user's file
  // A conflict or a refusal of an earlier run that the user has not
  // resolved: his file is as it was then.
  bool unresolved = false;
  QByteArray digest;  // of the user's file as it is
  // The user's file as read (shared with mine until that changes): its
  // digest is only needed for a pending mark, and costs a large file more
  // than the merge itself.
  QByteArray as_read;
  bool read_whole = false;
  std::unique_ptr<TMergeBase> merge_base;
  std::unique_ptr<TOutputFile> file;
  std::unique_ptr<TBaseWriter> base_writer;
  QString base_error;
  TAction action = Fresh;
  QByteArray text;    // the merge, to write as the file or its ".merge"
  TClassMerge::TResult outcome;
};

namespace {

bool Exists_Or_Link(const QString &path)
{
  return TSaveFile::Kind(path) != TSaveFile::TKind::None;
}

// A CRLF file is merged with LF line ends and gets its CRLF back; a file
// with some CRLF lines counts as one when most of its lines end so.
bool Take_Crlf(QByteArray &bytes)
{
  // Most files have no CR at all: one fast scan for it.
  if (!bytes.contains('\r'))
    return false;
  const int crlf = bytes.count("\r\n");
  if (crlf == 0)
    return false;
  const bool most = 2 * crlf >= bytes.count('\n');
  bytes.replace("\r\n", "\n");
  return most;
}

QByteArray With_Line_Ends(QByteArray bytes, bool crlf)
{
  if (crlf)
    bytes.replace("\n", "\r\n");
  return bytes;
}

QString Fill(const QString &message, const QString &argument)
{
  return message.contains("%1") ? message.arg(argument) : message;
}

// A writer's failure names the file and why (the system's reason).
QString Failure(const QString &message, const QString &path, const TOutputFile &file)
{
  const QString reason = file.Error_String();
  return reason.isEmpty() ? Fill(message, path) : QString("%1 (%2)").arg(Fill(message, path), reason);
}

// The old class name and guard as whole words, in the bytes as they are.
QByteArray Renamed(const QByteArray &bytes, const QVector<QPair<QByteArray, QByteArray>> &renames)
{
  if (renames.isEmpty())
    return bytes;
  QString text = QString::fromLatin1(bytes);
  for (const auto &rename : renames)
    text.replace(QRegularExpression("\\b" + QRegularExpression::escape(QString::fromLatin1(rename.first)) + "\\b"),
                 QString::fromLatin1(rename.second));
  return text.toLatin1();
}

const QString Resolve_Hint = "resolve it into %1, delete %2 and run again";

} // namespace

bool TEmitter::Write_Class(bool on_disk[2])
{
  on_disk[0] = on_disk[1] = false;
  if (!Check_Form_Name() ||
      !Check_Includes(QStringList(result.Base_Class()) + result.Member_Classes() + Parameter_Classes()) ||
      !Check_Includes(QStringList(result.Base_Class()) + result.Source_Classes()))
    return false;
  std::array<TClassFile, 2> files;
  files[0].row = Source_Row(paths.Header());
  files[0].row.open_failure_message = "Cannot open output file: %1";
  const QString header_text = Header_Text();
  files[0].write_text = [&header_text](TOutputFile &file) { file.Write(TOutputFile::Encode_Text(header_text)); };
  files[1].row = Source_Row(paths.Source());
  files[1].write_text = [this](TOutputFile &file) { Stream_Source(file); };

  QByteArray header_data;
  if (!Prepare_Output_File(files[0].row, files[0].path) || !Prepare_Output_File(files[1].row, files[1].path) ||
      !Read_Header_Data(header_data))
    return false;
  const QString project = paths.Absolute_Project_Folder();
  TClassRecord now;
  now.form = paths.Form_File();
  now.class_name = Class_Name();
  now.guard = TFormOptions::Header_Guard(result.Form_Name());
  now.header = QDir(project).relativeFilePath(files[0].path);
  now.source = QDir(project).relativeFilePath(files[1].path);
  if (options.Merges())
    Plan_Rename(files, now);
  bool inspected = true;
  for (TClassFile &file : files)
    inspected = Inspect_Class_File(file) && inspected;
  const auto kept = [&files, on_disk] {
    for (int i = 0; i < 2; ++i)
      on_disk[i] = QFileInfo(files[i].write_path).isFile();
  };
  if (!inspected) {
    kept();
    return false;
  }
  Warn_Unconnected_Slots(files);
  bool decided = true;
  for (TClassFile &file : files)
    decided = decided && Stream_Class_File(file, header_data) && Decide_Class_File(file);
  bool held = false;
  for (const TClassFile &file : files)
    held |= file.action == TClassFile::Conflict || file.action == TClassFile::Refused;
  if (!decided || held) {
    if (decided)
      Hold_Class(files);
    for (TClassFile &file : files) {
      if (file.file)
        file.file->Cancel();
      if (file.base_writer)
        file.base_writer->Cancel();
    }
    kept();
    return false;
  }
  // Both new files complete on the disk before either replaces anything,
  // so that a full disk never leaves half a class.
  bool synced = true;
  for (TClassFile &file : files)
    synced = synced && Sync_Class_File(file);
  if (!synced) {
    for (TClassFile &file : files) {
      file.file->Cancel();
      if (file.base_writer)
        file.base_writer->Cancel();
    }
    kept();
    return false;
  }
  bool written = true;
  for (int i = 0; i < 2; ++i) {
    on_disk[i] = Commit_Class_File(files[i]);
    written &= on_disk[i];
  }
  for (TClassFile &file : files)
    if (on_disk[&file - files.data()])
      Commit_Base(file);
  if (written)
    Finish_Rename(files, now);
  return written;
}

// A form that now gives another class than its base records: the old
// class name and guard are renamed in the user's files before the merge;
// new file names take the edits of the old files.
void TEmitter::Plan_Rename(std::array<TClassFile, 2> &files, const TClassRecord &now)
{
  const QString project = paths.Absolute_Project_Folder();
  TClassRecord old;
  bool found = TMergeBase(project, files[0].path).Read_Record(&old);
  if (!found) {
    if (Exists_Or_Link(files[0].path) || Exists_Or_Link(files[1].path))
      return;
    for (const TClassRecord &record : TMergeBase::Records(project)) {
      if (record.form != now.form || record.header == now.header)
        continue;
      if (!QFileInfo(QDir(project).filePath(record.header)).isFile() &&
          !QFileInfo(QDir(project).filePath(record.source)).isFile())
        continue;
      old = record;
      found = true;
      files[0].carry_path = QDir::cleanPath(QDir(project).filePath(record.header));
      files[1].carry_path = QDir::cleanPath(QDir(project).filePath(record.source));
      break;
    }
  }
  if (!found)
    return;
  QVector<QPair<QByteArray, QByteArray>> renames;
  if (old.class_name != now.class_name)
    renames.append({old.class_name.toLatin1(), now.class_name.toLatin1()});
  if (old.guard != now.guard)
    renames.append({old.guard.toLatin1(), now.guard.toLatin1()});
  for (TClassFile &file : files)
    file.renames = renames;
  if (!renames.isEmpty())
    log.Info(QString("Renaming class %1 to %2 in your files before the merge: %3")
               .arg(old.class_name, now.class_name,
                    files[0].carry_path.isEmpty() ? files[0].path + ", " + files[1].path
                                                  : files[0].carry_path + ", " + files[1].carry_path));
}

// The record of the class as now written; the files of its old name stay
// where they are, for the user to remove.
void TEmitter::Finish_Rename(std::array<TClassFile, 2> &files, const TClassRecord &now)
{
  const QString project = paths.Absolute_Project_Folder();
  QString error;
  if (!files[0].merge_base->Write_Record(now, &error))
    log.Error(QString("Cannot keep merge base %1.class: %2").arg(files[0].merge_base->Path(), error));
  if (files[0].carry_path.isEmpty())
    return;
  TMergeBase(project, files[0].carry_path).Remove_Record();
  log.Warning(QString("The class is now in %1 and %2; the files of its old name, %3 and %4, are left as they "
                      "were: remove them and their entries in the project file")
                .arg(files[0].path, files[1].path, files[0].carry_path, files[1].carry_path));
}

// The file of the old name as the user's file of the new one: its edits,
// renamed, are merged into the new class; without a usable base the new
// file is written as the form gives it.
bool TEmitter::Inspect_Carried_File(TClassFile &file)
{
  const QString project = paths.Project_Folder();
  file.carry_base = std::make_unique<TMergeBase>(project, file.carry_path);
  const QFileInfo info(file.carry_path);
  QFile user(file.carry_path);
  QString reason;
  if (!info.isFile() || info.isSymLink() || info.size() > TMergeBase::Size_Limit || !user.open(QIODevice::ReadOnly))
    reason = "it is not a plain file within the size limit";
  else {
    file.mine = user.readAll();
    if (file.mine.contains('\0'))
      reason = "it holds a NUL byte";
    file.crlf = Take_Crlf(file.mine);
    if (TClassMerge::Holds_Markers(file.mine))
      reason = "it holds conflict markers";
  }
  if (reason.isEmpty() && !file.carry_base->Read(&file.base, &reason))
    reason = "its merge base: " + reason;
  if (!reason.isEmpty()) {
    log.Warning(QString("Your edits of %1 are not carried into %2 (%3)").arg(file.carry_path, file.path, reason));
    file.carry_path.clear();
    file.mine.clear();
    file.base.clear();
    file.crlf = false;
    return true;
  }
  file.mine = Renamed(file.mine, file.renames);
  file.base = Renamed(file.base, file.renames);
  file.edited = true;
  return true;
}

// What the file at the class's path is, before anything is written: a
// link is followed to its file, an edited file is read (and refused when
// it holds what no merge can take), and a pending conflict that the user
// has not resolved yet stops the run.
// The default output leaves slots named on_<object>_<signal> unconnected:
// the form's are named by the translator, the ones the user declared in
// the edited class here, so that the merge keeps no dead slot unsaid.
void TEmitter::Warn_Unconnected_Slots(const std::array<TClassFile, 2> &files)
{
  if (options.Mode().Connects_Slots_By_Name() || !options.Merges() || !files[0].edited || files[0].mine.isEmpty())
    return;
  QSet<QString> objects;
  for (const QVector<TObjectDeclaration> *declarations : {&result.member_objects, &result.Local_Objects()})
    for (const TObjectDeclaration &object : *declarations)
      objects.insert(object.name);
  QStringList unconnected =
      TSlotCheck::Unconnected_Slots(files[0].mine, files[1].edited ? files[1].mine : QByteArray(),
                                    result.connection_statements.toList().join('\n'), objects);
  // The form's own slots of that shape are the translator's warning.
  for (const TFunctionSignature &slot : result.slot_list)
    unconnected.erase(std::remove_if(unconnected.begin(), unconnected.end(),
                                     [&slot](const QString &quoted) { return quoted.startsWith("'" + slot.name + "("); }),
                      unconnected.end());
  if (!unconnected.isEmpty())
    log.Warning(TFormTranslator::Slots_By_Name_Warning(unconnected));
}

bool TEmitter::Inspect_Class_File(TClassFile &file)
{
  file.merge_base = std::make_unique<TMergeBase>(paths.Project_Folder(), file.path);
  file.write_path = file.path;
  file.existing = Exists_Or_Link(file.path);
  if (!file.existing)
    return file.carry_path.isEmpty() || Inspect_Carried_File(file);
  file.carry_path.clear();
  if (TSaveFile::Is_Link(file.path)) {
    // Without merging the link itself is moved aside, as any file is.
    if (!options.Merges()) {
      if (!Move_To_Backup(file.path))
        return false;
      file.existing = false;
      return true;
    }
    const QFileInfo target(QFileInfo(file.path).canonicalFilePath());
    if (!target.isFile()) {
      log.Error(QString("Class file %1 is a symbolic link to no plain file: not written; make it a file or "
                        "remove it, then run again")
                  .arg(file.path));
      return false;
    }
    // A link that leads out of the project folder is someone else's file:
    // nothing is written through it.
    const QString top = QFileInfo(paths.Absolute_Project_Folder()).canonicalFilePath();
    if (top.isEmpty() || !target.absoluteFilePath().startsWith(top + '/')) {
      log.Error(QString("Class file %1 is a symbolic link leading outside the project folder: not written")
                  .arg(file.path));
      return false;
    }
    file.write_path = target.absoluteFilePath();
  }
  if (!QFileInfo(file.write_path).isFile()) {
    log.Error(QString("Class file %1 is not a plain file: not written").arg(file.path));
    return false;
  }
  if (!options.Merges())
    return true;
  QString side;
  QByteArray pending_digest;
  const bool pending = file.merge_base->Pending(&side, &pending_digest);
  if (pending) {
    for (const char *suffix : {".merge", ".new"}) {
      const QString waiting = file.path + QLatin1String(suffix);
      if (Exists_Or_Link(waiting)) {
        log.Error(QString("Unresolved merge of %1: %2").arg(file.path, Resolve_Hint.arg(file.path, waiting)));
        return false;
      }
    }
  }
  file.edited = pending || !file.merge_base->Matches(file.write_path);
  if (!file.edited)
    return true;
  QFile user(file.write_path);
  if (QFileInfo(file.write_path).size() > TMergeBase::Size_Limit) {
    file.no_base = "your file is over the size limit";
    return true;
  }
  if (!user.open(QIODevice::ReadOnly)) {
    log.Error(QString("Cannot read class file %1: %2").arg(file.path, user.errorString()));
    return false;
  }
  file.mine = user.readAll();
  file.as_read = file.mine;
  file.read_whole = true;
  if (pending)
    file.digest = TMergeBase::Digest(file.mine);
  file.unresolved = pending && file.digest == pending_digest;
  if (file.mine.contains('\0')) {
    log.Error(QString("Class file %1 holds a NUL byte: not merged and not replaced; remove it from the file, "
                      "or run with --no-merge to replace the file")
                .arg(file.path));
    return false;
  }
  file.crlf = Take_Crlf(file.mine);
  if (TClassMerge::Holds_Markers(file.mine)) {
    log.Error(QString("Class file %1 still holds conflict markers: not merged; resolve them and run again")
                .arg(file.path));
    return false;
  }
  const QByteArray before_renames = file.mine;
  file.mine = Renamed(file.mine, file.renames);
  file.renamed = file.mine != before_renames;
  QString reason;
  if (!file.unresolved && !file.merge_base->Read(&file.base, &reason))
    file.no_base = reason;
  // The side file is gone but the user's file is as it was: the merge of
  // the earlier run again, from the base before it.
  if (file.unresolved && !file.merge_base->Read_Before(&file.base))
    file.no_base = QString("the new class in %1 was not merged into it").arg(side);
  file.base = Renamed(file.base, file.renames);
  return true;
}

// The new text to its temporary file and to the base's, in one pass; an
// edited file keeps it in memory too, for the merge.
bool TEmitter::Stream_Class_File(TClassFile &file, const QByteArray &header_data)
{
  file.file = std::make_unique<TOutputFile>(file.write_path);
  file.base_writer = std::make_unique<TBaseWriter>(*file.merge_base);
  if (!file.base_writer->Open(&file.base_error))
    file.base_writer.reset();
  else
    file.file->Tee([writer = file.base_writer.get()](const QByteArray &bytes) { writer->Write(bytes); });
  if (file.edited)
    file.file->Capture(&file.generated);
  if (file.file->Open()) {
    file.file->Write(header_data);
    file.write_text(*file.file);
  }
  if (!file.file->Flush() || (file.base_writer && !file.base_writer->Flush())) {
    log.Info(Fill(file.row.creating_message, file.path));
    log.Error(Failure(file.row.open_failure_message, file.path, *file.file));
    return false;
  }
  return true;
}

bool TEmitter::Decide_Class_File(TClassFile &file)
{
  if (!file.existing && file.carry_path.isEmpty()) {
    file.action = TClassFile::Fresh;
    return true;
  }
  if (file.existing && file.file->Same_As_Target()) {
    file.action = TClassFile::Unchanged;
    return true;
  }
  if (!options.Merges() || !file.edited) {
    file.action = TClassFile::Replace;
    return true;
  }
  if (!file.no_base.isEmpty()) {
    file.action = TClassFile::Refused;
    return true;
  }
  // Only the line ends are the user's.
  if (file.mine == file.base) {
    file.action = TClassFile::Merged;
    file.text = With_Line_Ends(file.generated, file.crlf);
    return true;
  }
  // The form gives what it gave before: the user's file is the merge.
  if (file.base == file.generated) {
    file.action = TClassFile::Unchanged;
    Carry_Unchanged(file);
    return true;
  }
  QString error;
  if (!TClassMerge::Merge(file.base, file.mine, file.generated, QFileInfo(file.path).fileName(), &file.outcome,
                          &error)) {
    log.Error(QString("Cannot merge %1: %2").arg(file.path, error));
    return false;
  }
  file.text = With_Line_Ends(file.outcome.text, file.crlf);
  // The form's change is in the file already (a run cut short after it
  // wrote the file, before its base): only the base is behind.
  if (file.outcome.clean && file.outcome.text == file.mine)
    file.action = TClassFile::Unchanged;
  else
    file.action = file.outcome.clean ? TClassFile::Merged : TClassFile::Conflict;
  Carry_Unchanged(file);
  return true;
}

// The user's file, renamed, is the merge: it goes to the file (the new one
// of a class with new file names).
void TEmitter::Carry_Unchanged(TClassFile &file)
{
  if ((file.existing && !file.renamed) || file.action != TClassFile::Unchanged)
    return;
  file.action = TClassFile::Merged;
  file.text = With_Line_Ends(file.mine, file.crlf);
}

// A conflict or a file without a usable base: neither file is replaced.
// The conflicting file's merge, or the unmergeable file's new class, goes
// beside it, and the new text becomes the pending base the user's
// resolution is merged against.
void TEmitter::Hold_Class(std::array<TClassFile, 2> &files)
{
  for (TClassFile &file : files) {
    if (file.action == TClassFile::Conflict || file.action == TClassFile::Refused) {
      if (Write_Side_File(file))
        Commit_Base(file);
      continue;
    }
    if (file.action == TClassFile::Unchanged) {
      Commit_Base(file);
      continue;
    }
    if (file.action != TClassFile::Fresh || file.existing)
      log.Info(QString("Not replaced, as the class changes as one: %1").arg(file.path));
  }
}

bool TEmitter::Write_Side_File(TClassFile &file)
{
  const bool conflict = file.action == TClassFile::Conflict;
  const QString side = file.path + (conflict ? ".merge" : ".new");
  // A file of that name may be the user's work of an earlier conflict.
  if (Exists_Or_Link(side)) {
    log.Error(QString("%1 is in the way of the new %2: not written; move or delete it and run again")
                .arg(side, conflict ? "merge" : "class"));
    return false;
  }
  QString error;
  // The base the user's file was made from stays until he resolves it.
  if (!file.unresolved)
    file.merge_base->Keep_Before();
  if (!TSaveFile::Write_File(side, conflict ? file.text : file.generated, &error)) {
    log.Error(QString("Cannot write %1 file: %2 (%3)").arg(conflict ? "merge" : "new class", side, error));
    return false;
  }
  if (conflict)
    log.Error(QString("Merge conflict in %1 at lines %2 of %3; %4")
                .arg(file.path, TClassMerge::Ranges_Text(file.outcome.conflicts), side,
                     Resolve_Hint.arg(file.path, side)));
  else
    log.Error(QString("No usable merge base for %1 (%2): not replaced; the new class is in %3: merge it into "
                      "your file, delete %3 and run again, or run with --no-merge to replace the file")
                .arg(file.path, file.no_base, side));
  if (file.read_whole && file.digest.isEmpty())
    file.digest = TMergeBase::Digest(file.as_read);
  if (!file.merge_base->Set_Pending(side, file.digest, &error)) {
    log.Error(QString("Cannot keep merge base %1: %2").arg(file.merge_base->Path(), error));
    return false;
  }
  return true;
}

bool TEmitter::Sync_Class_File(TClassFile &file)
{
  if (file.action == TClassFile::Unchanged)
    return true;
  if (file.action == TClassFile::Merged) {
    file.file->Cancel();
    file.file = std::make_unique<TOutputFile>(file.write_path);
    if (file.file->Open())
      file.file->Write(file.text);
  }
  if (file.file->Flush())
    return true;
  log.Info(Fill(file.row.creating_message, file.path));
  log.Error(Failure(file.row.open_failure_message, file.path, *file.file));
  return false;
}

bool TEmitter::Commit_Class_File(TClassFile &file)
{
  switch (file.action) {
  case TClassFile::Unchanged:
    file.file->Cancel();
    log.Info(QString("File unchanged: %1").arg(file.path));
    return true;
  case TClassFile::Merged:
    if (!file.outcome.disjoint.isEmpty())
      log.Info(QString("Merged changes that share no line in %1 at lines %2")
                 .arg(file.path, TClassMerge::Lines_Text(file.outcome.disjoint)));
    log.Info(QString("Merging your changes into: %1").arg(file.path));
    if (file.existing && !Move_To_Backup(file.write_path)) {
      file.file->Cancel();
      return false;
    }
    break;
  case TClassFile::Replace:
    if (!Move_To_Backup(file.write_path)) {
      file.file->Cancel();
      return false;
    }
    break;
  default:
    break;
  }
  log.Info(Fill(file.row.creating_message, file.path));
  if (!file.file->Commit()) {
    log.Error(Failure(file.row.open_failure_message, file.path, *file.file));
    return false;
  }
  return true;
}

// The base after the file it describes. A merging run also ends what was
// pending and removes a merge file an earlier run left that is no longer
// wanted.
void TEmitter::Commit_Base(TClassFile &file)
{
  if (!file.base_writer) {
    log.Error(QString("Cannot keep merge base %1: %2").arg(file.merge_base->Path(), file.base_error));
    return;
  }
  QString error;
  if (!file.base_writer->Commit(&error)) {
    log.Error(QString("Cannot keep merge base %1: %2").arg(file.merge_base->Path(), error));
    return;
  }
  if (!options.Merges() || file.action == TClassFile::Conflict || file.action == TClassFile::Refused)
    return;
  file.merge_base->Clear_Pending();
  for (const char *suffix : {".merge", ".new"}) {
    const QString stale = file.path + QLatin1String(suffix);
    if (TSaveFile::Kind(stale) == TSaveFile::TKind::File && !TDryRun::Active() && QFile::remove(stale))
      log.Info(QString("Removing merge file no longer needed: %1").arg(stale));
  }
}
