// The output-file policy shared by the four writers, and the writers
// themselves; the texts they write are built in temitter_texts.cpp.

#include "emit/temitter.h"
#include "emit/toutputfile.h"
#include "core/tdryrun.h"
#include "core/tregularfile.h"
#include "core/tsavefile.h"
#include "ui/ttextcheck.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <algorithm>

namespace {

// Fills the one "%1" of a message; messages without it stay as they are.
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

// A symbolic link counts as a file even when it points nowhere, so that
// nothing is ever written through a link that happens to sit at the path.
bool Exists_Or_Link(const QString &path)
{
  return TSaveFile::Kind(path) != TSaveFile::TKind::None;
}

// The class templates of the C++ library whose header has their name, as
// a parameter may name them (std::map<int,int>).
const QSet<QString> &Standard_Classes()
{
  static const QSet<QString> classes = {"std::string", "std::vector", "std::map", "std::set", "std::list",
                                        "std::deque", "std::array", "std::unordered_map", "std::unordered_set",
                                        "std::tuple", "std::optional", "std::variant", "std::bitset"};
  return classes;
}

// The nearest part of path that exists, with every link resolved, lies
// in folder: a linked sub-directory (or one of its parents) that leads
// elsewhere would put the files where the project does not look. given is
// the folder as the run names it, whose resolved form folder is.
bool Inside_Folder(const QString &folder, const QString &given, const QString &path)
{
  if (folder.isEmpty())
    return false;
  QString existing = QDir::cleanPath(path);
  while (TSaveFile::Kind(existing) == TSaveFile::TKind::None) {
    const QString parent = QFileInfo(existing).path();
    if (parent == existing)
      return false;
    existing = parent;
  }
  if (existing == QDir::cleanPath(given))
    return true;
  const QString resolved = QFileInfo(existing).canonicalFilePath();
  // A dangling link resolves to nothing; making the folder fails later.
  if (resolved.isEmpty())
    return true;
  return resolved == folder || resolved.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

} // namespace

TEmitter::TEmitter(const TFormOptions &options, const TRunPaths &paths, const TFormResult &result, TLogSink &log)
    : options(options), paths(paths), result(result), log(log)
{
}

TEmitter::TOutputRow TEmitter::Source_Row(const TRunPaths::TFile &file) const
{
  TOutputRow row;
  row.folder = paths.Source_Folder();
  row.path = file.absolute;
  row.creating_message = "Creating source file: %1";
  row.open_failure_message = "Cannot write source file: %1";
  row.copy_header_data = true;
  return row;
}

bool TEmitter::Write_Header()
{
  if (!Check_Form_Name() ||
      !Check_Includes(QStringList(result.Base_Class()) + result.Member_Classes() + Parameter_Classes()))
    return false;
  TOutputRow row = Source_Row(paths.Header());
  row.open_failure_message = "Cannot open output file: %1";
  row.mergeable = true;
  return Write_File(row, Header_Text());
}

bool TEmitter::Write_Source()
{
  if (!Check_Form_Name() || !Check_Includes(QStringList(result.Base_Class()) + result.Source_Classes()))
    return false;
  TOutputRow row = Source_Row(paths.Source());
  row.mergeable = true;
  return Write_File(row, [this](TOutputFile &file) { Stream_Source(file); });
}

// The statements go to the file in blocks of encoded bytes as they stand in
// the record: a large form's source is never held whole a second time.
void TEmitter::Stream_Source(TOutputFile &file) const
{
  constexpr int Block_Size = 1 << 20;
  QByteArray block;
  // Grown as it fills: a small form's source does not cost a megabyte of
  // fresh pages.
  block.reserve(1 << 14);
  TOutputFile::Append_Encoded(block, Source_Head());
  for (const TStatements *group : Statement_Groups()) {
    block += '\n';
    for (int i = 0; i < group->size(); ++i) {
      const TStatements::TBytes statement = group->Raw(i);
      TOutputFile::Append_Encoded_Utf8(block, statement.data, statement.size);
      block += '\n';
      if (block.size() >= Block_Size) {
        file.Write(block);
        block.resize(0);
      }
    }
  }
  TOutputFile::Append_Encoded(block, Source_Tail());
  file.Write(block);
}

bool TEmitter::Write_Main(bool keep_existing)
{
  if (!Check_Form_Name())
    return false;
  TOutputRow row = Source_Row(paths.Main());
  row.keep_existing = keep_existing;
  return Write_File(row, Main_Text());
}

bool TEmitter::Write_Resource(bool keep_existing)
{
  if (!Check_Form_Name())
    return false;
  TOutputRow row;
  row.folder = paths.Resource_Folder();
  row.path = paths.Resource().absolute;
  row.creating_message = "Creating resource file: %1";
  row.open_failure_message = "Cannot write resource file: %1";
  row.keep_existing = keep_existing;
  return Write_File(row, Resource_Text());
}

// The form name becomes file names and the class name: it must not reach
// outside the output folder nor into the code around it.
bool TEmitter::Check_Form_Name()
{
  if (!TTextCheck::Is_Identifier(result.Form_Name())) {
    log.Error(TTextCheck::Refusal_Message(result.Form_Name(), "widget"));
    return false;
  }
  // A prefix and a form name that are fine alone can still make a keyword.
  if (!TTextCheck::Is_Identifier(Class_Name())) {
    log.Error(TTextCheck::Refusal_Message(Class_Name(), "class"));
    return false;
  }
  return true;
}

bool TEmitter::Check_Includes(const QStringList &classes)
{
  for (const QString &name : classes) {
    if (!TTextCheck::Is_Identifier_Path(name)) {
      log.Error(TTextCheck::Refusal_Message(name, "widget"));
      return false;
    }
    const TCustomWidget *custom = result.Custom_Widget(name);
    if (custom != nullptr && !custom->header.isEmpty() && !TTextCheck::Is_Header_Name(custom->header)) {
      log.Error(TTextCheck::Refusal_Message(custom->header, "header"));
      return false;
    }
  }
  return true;
}

// The new file is complete in a temporary file before anything on disk
// changes; only then does the existing file become the backup and the new
// one take its place. A failure on the way leaves the earlier files as
// they were.
bool TEmitter::Write_File(const TOutputRow &row, const QString &text)
{
  return Write_File(row, [&text](TOutputFile &file) { file.Write(TOutputFile::Encode_Text(text)); });
}

bool TEmitter::Write_File(const TOutputRow &row, const std::function<void(TOutputFile &)> &write_text)
{
  QString path;
  QByteArray header_data;
  if (!Prepare_Output_File(row, path) || (row.copy_header_data && !Read_Header_Data(header_data)))
    return false;
  bool existing = Exists_Or_Link(path);
  if (row.keep_existing && existing)
    return Keep_Existing(path, header_data, write_text);
  // A link is moved aside first: the temporary file must not be made for
  // the file it points to.
  if (existing && TSaveFile::Is_Link(path)) {
    if (!Move_To_Backup(path))
      return false;
    existing = false;
  }
  TOutputFile file(path);
  if (file.Open()) {
    file.Write(header_data);
    write_text(file);
  }
  if (!file.Flush()) {
    log.Info(Fill(row.creating_message, path));
    log.Error(Failure(row.open_failure_message, path, file));
    return false;
  }
  // The same bytes again: no backup, no new file, the old time stamp.
  if (existing && file.Same_As_Target()) {
    file.Cancel();
    log.Info(QString("File unchanged: %1").arg(path));
    return true;
  }
  if (existing && !Move_To_Backup(path)) {
    file.Cancel();
    return false;
  }
  log.Info(Fill(row.creating_message, path));
  if (!file.Commit()) {
    log.Error(Failure(row.open_failure_message, path, file));
    return false;
  }
  return true;
}

// The file's new bytes, complete beside it before the file becomes its
// backup.
bool TEmitter::Replace_File(const TOutputRow &row, const QString &path, bool existing, const QByteArray &bytes)
{
  TOutputFile file(path);
  if (file.Open())
    file.Write(bytes);
  if (!file.Flush()) {
    log.Info(Fill(row.creating_message, path));
    log.Error(Failure(row.open_failure_message, path, file));
    return false;
  }
  if (existing && !Move_To_Backup(path)) {
    file.Cancel();
    return false;
  }
  log.Info(Fill(row.creating_message, path));
  if (file.Commit())
    return true;
  log.Error(Failure(row.open_failure_message, path, file));
  return false;
}

bool TEmitter::Prepare_Output_File(const TOutputRow &row, QString &path)
{
  // The files of one folder (the class's header and source) check and
  // make it once.
  if (!has_entered || entered_folder != row.folder) {
    QDir directory(paths.Absolute_Project_Folder());
    if (!Enter_Sub_Directory(directory, row.folder))
      return false;
    has_entered = true;
    entered_folder = row.folder;
  }
  path = row.path;
  return true;
}

// A file the run must not replace is left alone; it is only an error when
// the run would have written something else.
bool TEmitter::Keep_Existing(const QString &path, const QByteArray &header_data,
                             const std::function<void(TOutputFile &)> &write_text)
{
  TOutputFile file(path);
  file.Write(header_data);
  write_text(file);
  if (file.Same_As_Target()) {
    log.Info(QString("File unchanged: %1").arg(path));
    return true;
  }
  log.Error(QString("Not replacing existing file: %1").arg(path));
  return false;
}

// The header data text is copied as it is, but only up to a size that a
// header comment could have: a device such as /dev/zero never ends.
bool TEmitter::Read_Header_Data(QByteArray &data)
{
  const QString &header_data = options.Header_Data_File();
  if (header_data.isEmpty())
    return true;
  // A header asked for and not there would leave the licence text out of
  // every file without a word; a FIFO would hang the run.
  QFile file;
  TRegularFile::TProblem problem = TRegularFile::TProblem::None;
  if (!TRegularFile::Open(file, header_data, QIODevice::Text, &problem)) {
    log.Error(QString("Cannot read header data file: %1 (%2)")
                  .arg(header_data, TRegularFile::Problem_Text(problem)));
    return false;
  }
  data = file.read(Header_Data_Limit + 1);
  if (data.size() <= Header_Data_Limit)
    return true;
  data.clear();
  log.Error(QString("Header data file too large: %1").arg(header_data));
  return false;
}

bool TEmitter::Enter_Sub_Directory(QDir &directory, const QString &sub_directory)
{
  if (sub_directory.isEmpty())
    return true;
  const QString project = directory.canonicalPath();
  const QString given = directory.absolutePath();
  if (!Inside_Folder(project, given, directory.filePath(sub_directory)))
    return Refuse_Outside(sub_directory);
  const bool exists = directory.exists(sub_directory);
  if (!exists && TDryRun::Active()) {
    // A run that writes nothing makes no folder either; its files go to
    // the record under the path they would have.
    log.Info(QString("Creating sub directory: %1").arg(sub_directory));
    directory.setPath(directory.filePath(sub_directory));
    return true;
  }
  if (!exists) {
    log.Info(QString("Creating sub directory: %1").arg(sub_directory));
    // A run on the same project may make it in the meantime.
    errno = 0;
    const bool made = directory.mkdir(sub_directory);
    if (made)
      TSaveFile::Note_New_Folder(directory.filePath(sub_directory));
    const QString reason = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QString("not made");
    if (!made && !QFileInfo(directory.filePath(sub_directory)).isDir()) {
      log.Error(QString("Cannot create sub directory: %1 (%2)").arg(sub_directory, reason));
      return false;
    }
  }
  // A plain file of that name: writing into the project folder instead
  // would put the files where the project file does not look for them.
  if (!directory.cd(sub_directory)) {
    log.Error(QString("Cannot create sub directory: %1 (a file of that name is there)").arg(sub_directory));
    return false;
  }
  // Made or replaced by a link meanwhile.
  if (!Inside_Folder(project, given, directory.absolutePath()))
    return Refuse_Outside(sub_directory);
  return true;
}

bool TEmitter::Refuse_Outside(const QString &sub_directory)
{
  log.Error(QString("Sub directory leads outside the project folder: %1").arg(sub_directory));
  return false;
}

// One backup generation: the existing file replaces any older ".old", in
// one step, so that there is a backup at every moment.
bool TEmitter::Move_To_Backup(const QString &path)
{
  log.Routine_Warning(QString("Renaming existing file: %1").arg(path));
  const QString backup = QString("%1.old").arg(path);
  if (Exists_Or_Link(backup))
    log.Routine_Warning(QString("Removing old backup file: %1").arg(backup));
  QString error;
  if (!TSaveFile::Keep_Backup(path, backup, &error)) {
    log.Error(QString("Cannot rename existing file: %1 (%2)").arg(path, error));
    return false;
  }
  return true;
}

QStringList TEmitter::Parameter_Classes() const
{
  // Complete already through the base class's header, with Qt 5 and Qt 6
  // (QMap and QHash are only declared there, and moc's code takes a
  // parameter's type whole).
  static const QSet<QString> implied = {"QString", "QStringList", "QByteArray", "QVariant", "QObject", "QWidget",
                                        "QList", "QVector", "QPair", "QPoint", "QPointF",
                                        "QSize", "QSizeF", "QRect", "QRectF", "QMargins", "QFont", "QPalette",
                                        "QCursor", "QRegion", "QChar", "QFlags", "QMetaObject", "QEvent"};
  static const QRegularExpression word("\\b[A-Za-z_][\\w:]*\\b");
  QStringList classes;
  QSet<QString> seen(implied);
  seen.insert(result.Base_Class());
  for (const TFunctionSignature &function : result.signal_list + result.slot_list)
    for (const QString &parameter : function.parameters) {
      for (auto it = word.globalMatch(parameter); it.hasNext();) {
        // A nested type (QAbstractItemView::ScrollHint) needs its class.
        const QString word_text = it.next().captured();
        const QString outer = word_text.section("::", 0, 0);
        const bool qt_class = outer.size() > 2 && outer.at(0) == 'Q' && outer.at(1).isUpper() && outer.at(2).isLower();
        const QString name = qt_class ? outer : word_text;
        const bool known = qt_class || result.Custom_Widget(name) != nullptr || Standard_Classes().contains(name);
        if (known && !seen.contains(name)) {
          seen.insert(name);
          classes.append(name);
        }
      }
    }
  std::sort(classes.begin(), classes.end());
  return classes;
}
