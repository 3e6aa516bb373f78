#include "fuzz_run_case.h"

#include "fuzz_checks.h"

#include "driver/tprocessdriver.h"
#include "driver/trunoptions.h"
#include "driver/tsettingsfile.h"
#include "emit/temitter.h"
#include "emit/tmergebase.h"
#include "emit/toutputfile.h"
#include "run/tlogsink.h"
#include "run/trunpaths.h"
#include "run/trunsettings.h"
#include "ui/tformresult.h"
#include "ui/tformtranslator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

// Option letters (each one changes the default run: project step, main.cpp,
// resource file and translated strings all on, paths "src" and "res"):
//   P no project step       M no main.cpp          R no resource file
//   T plain literals        s empty source path    S source path " src/ "
//   n source path "gen/sub" (its parent does not exist)
//   r empty resource path   x project path with a trailing "/"
//   o every given file has a ".old" backup beside it already
//   l src/@.h is a link to a file outside the project
//   L src/@.cpp is a link that points nowhere outside the project
//   F a plain file named "src"          2 a second project file
//   e empty object prefix   E empty class prefix   k class prefix " My T "
//   w right column 0        t tab stop 1
//   C a CMake project (CMakeLists.txt) instead of a qmake one
//   G with C: the files go to the target named "other"
//   X complete output (every element Qt's form compiler handles)
//   m merge into edited class files (--merge)   N no merging (--no-merge)
//   u a first merging run writes the class files and their bases, then
//     the "edit" lines go into them (in their middle)
//   c with u: the edited class files have CR LF line ends

namespace {

const int Max_Files = 8;
const int Max_Path = 120;
const QByteArray Marker = "--- ";

// The lower-case name of the first widget, as the project step names files.
QString Guess_Base_Name(const QByteArray &form)
{
  static const QRegularExpression widget(
      "<widget\\b[^>]*?\\bname\\s*=\\s*[\"']([^\"'<>]*)[\"']");
  const QRegularExpressionMatch match = widget.match(QString::fromUtf8(form.left(4096)));
  return match.hasMatch() ? match.captured(1).toLower() : QString("form");
}

// A path below the project folder: no empty, "." or ".." part.
bool Is_Inner_Path(const QString &path)
{
  if (path.isEmpty() || path.size() > Max_Path || path.contains('\\'))
    return false;
  for (const QString &part : path.split('/'))
    if (part.isEmpty() || part == "." || part == "..")
      return false;
  return true;
}

} // namespace

TRunCase TRunCase::Parse(const QByteArray &data)
{
  TRunCase input;
  // The positions where a marker line starts.
  QVector<int> starts;
  if (data.startsWith(Marker))
    starts.append(0);
  for (int at = data.indexOf("\n" + Marker); at >= 0; at = data.indexOf("\n" + Marker, at + 1))
    starts.append(at + 1);
  input.form = data.left(starts.isEmpty() ? data.size() : qMax(0, starts.first() - 1));
  const QString base = Guess_Base_Name(input.form);
  for (int i = 0; i < starts.size(); ++i) {
    int line_end = data.indexOf('\n', starts[i]);
    if (line_end < 0)
      line_end = data.size();
    const int end = i + 1 < starts.size() ? starts[i + 1] - 1 : data.size();
    const QByteArray head = data.mid(starts[i] + Marker.size(), line_end - starts[i] - Marker.size()).trimmed();
    const QByteArray body = line_end < end ? data.mid(line_end + 1, end - line_end - 1) : QByteArray();
    if (head == "header") {
      input.header_data = body;
      input.has_header_data = true;
    } else if (head == "options") {
      input.options += body;
    } else if (head == "settings") {
      input.settings_file = body;
      input.has_settings_file = true;
    } else if (head.startsWith("file ") && input.files.size() < Max_Files) {
      const QString path = QString::fromUtf8(head.mid(5).trimmed()).replace('@', base);
      if (Is_Inner_Path(path))
        input.files.append(qMakePair(path, body));
    } else if ((head.startsWith("base ") || head.startsWith("edit ")) && input.bases.size() + input.edits.size() < Max_Files) {
      const QString path = QString::fromUtf8(head.mid(5).trimmed()).replace('@', base);
      if (Is_Inner_Path(path))
        (head.startsWith("base ") ? input.bases : input.edits).append(qMakePair(path, body));
    }
  }
  return input;
}

namespace {

// What a folder tree holds: files by content, links by target, folders.
using TSnapshot = QMap<QString, QByteArray>;

TSnapshot Snapshot(const QString &root)
{
  TSnapshot snapshot;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info = it.fileInfo();
    const QString key = path.mid(root.size() + 1);
    if (info.isSymLink()) {
      snapshot.insert(key, "link:" + info.symLinkTarget().toUtf8());
    } else if (info.isDir()) {
      snapshot.insert(key, "folder");
    } else {
      QFile file(path);
      snapshot.insert(key, file.open(QIODevice::ReadOnly) ? "file:" + file.readAll() : "unreadable");
    }
  }
  return snapshot;
}

QByteArray Content(const TSnapshot &snapshot, const QString &key)
{
  const QByteArray entry = snapshot.value(key);
  return entry.startsWith("file:") ? entry.mid(5) : QByteArray();
}

bool Is_File(const TSnapshot &snapshot, const QString &key)
{
  return snapshot.value(key).startsWith("file:");
}

void Write_File(const QString &path, const QByteArray &bytes)
{
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(bytes);
}

// The scratch folder of one run: root/form.ui, root/header.txt,
// root/outside/ and the project folder root/a/b/project, so that a path
// that climbs out of the project still lands where the check looks.
struct TScratch
{
  QTemporaryDir root;
  QString Path(const QString &name) const { return root.path() + "/" + name; }
  QString Project() const { return Path("a/b/project"); }
};

// The stored settings as the command line takes them: loaded, the numbers
// bound as the dialog's spin boxes bind them.
TRunSettings Load_Settings(const QString &path)
{
  QSettings stored(path, QSettings::IniFormat);
  TRunSettings settings = TSettingsFile::Load(stored);
  Bound_Numbers(settings);
  return settings;
}

// What is loaded from the case's settings file is saved and loaded again
// unchanged.
QString Check_Settings_File(const TRunCase &input, const TScratch &scratch, TRunSettings *settings)
{
  if (!input.has_settings_file)
    return QString();
  *settings = Load_Settings(scratch.Path("settings.ini"));
  // Saved over a copy of the file, which keeps the keys the table does not
  // know.
  QFile::copy(scratch.Path("settings.ini"), scratch.Path("settings-again.ini"));
  {
    QSettings again(scratch.Path("settings-again.ini"), QSettings::IniFormat);
    QString error;
    if (!TSettingsFile::Save(again, *settings, &error))
      return "Settings file not saved: " + error;
  }
  const TRunSettings reloaded = Load_Settings(scratch.Path("settings-again.ini"));
  for (const TSettingsKey &key : Settings_Keys)
    if (key.Value(reloaded) != key.Value(*settings))
      return QString("Settings key %1 reads back otherwise: '%2', saved '%3'")
          .arg(QLatin1String(key.name), key.Value(reloaded).toString(), key.Value(*settings).toString());
  return QString();
}

TRunSettings Settings_Of(const TRunCase &input, const TScratch &scratch, TRunSettings settings)
{
  const QByteArray &o = input.options;
  settings.Input_UI_File = scratch.Path("form.ui");
  settings.Input_Header_Data_File = input.has_header_data ? scratch.Path("header.txt") : QString();
  settings.Output_Project_Path = scratch.Project() + (o.contains('x') ? "/" : "");
  // Without a settings file every step is on unless a letter says otherwise.
  const bool stored = input.has_settings_file;
  settings.Option_Update_Project_Check = o.contains('P') ? false : stored ? settings.Option_Update_Project_Check : true;
  settings.Option_Create_Main_Check = o.contains('M') ? false : stored ? settings.Option_Create_Main_Check : true;
  settings.Option_Create_Resource_Check = o.contains('R') ? false : stored ? settings.Option_Create_Resource_Check : true;
  if (o.contains('T'))
    settings.Option_Enable_Translate_Check = false;
  if (o.contains('s'))
    settings.Output_Source_Path = "";
  else if (o.contains('S'))
    settings.Output_Source_Path = " src/ ";
  else if (o.contains('n'))
    settings.Output_Source_Path = "gen/sub";
  if (o.contains('r'))
    settings.Output_Resource_Path = "";
  if (o.contains('e'))
    settings.Option_Object_Prefix = "";
  if (o.contains('E'))
    settings.Option_Class_Prefix = "";
  else if (o.contains('k'))
    settings.Option_Class_Prefix = " My T ";
  if (o.contains('w'))
    settings.Option_Right_Column = 0;
  if (o.contains('t'))
    settings.Option_Tab_Stop = 1;
  if (o.contains('C'))
    settings.Project_Kind = TProjectKind::Cmake;
  if (o.contains('G'))
    settings.Cmake_Target = "other";
  if (o.contains('X'))
    settings.Option_Complete_Output = true;
  // Plain replacement unless a letter asks for merging (the default of the
  // programs is merging).
  settings.Option_Merge = o.contains('m') && !o.contains('N');
  return settings;
}

void Lay_Out(const TRunCase &input, const TScratch &scratch)
{
  const QString project = scratch.Project();
  QDir().mkpath(project);
  QDir().mkpath(scratch.Path("outside"));
  Write_File(scratch.Path("form.ui"), input.form);
  if (input.has_settings_file)
    Write_File(scratch.Path("settings.ini"), input.settings_file);
  if (input.has_header_data)
    Write_File(scratch.Path("header.txt"), input.header_data);
  Write_File(scratch.Path("outside/target.txt"), "a file of someone else's\n");
  const QString base = Guess_Base_Name(input.form);
  if (input.options.contains('F'))
    Write_File(project + "/src", "not a folder\n");
  if (input.options.contains('2'))
    Write_File(project + "/second.pro", "SOURCES += second.cpp\n");
  for (const auto &file : input.files) {
    const QString path = project + "/" + file.first;
    if (QDir().mkpath(QFileInfo(path).path()) && !QFileInfo(path).isDir()) {
      Write_File(path, file.second);
      if (input.options.contains('o'))
        Write_File(path + ".old", "an older backup\n");
    }
  }
  if (input.options.contains('l') && QDir().mkpath(project + "/src"))
    QFile::link(scratch.Path("outside/target.txt"), project + "/src/" + base + ".h");
  if (input.options.contains('L') && QDir().mkpath(project + "/src"))
    QFile::link(scratch.Path("outside/missing.txt"), project + "/src/" + base + ".cpp");
}

// The bases the case gives, kept as a merging run keeps them.
void Write_Bases(const TRunCase &input, const TScratch &scratch)
{
  for (const auto &base : input.bases) {
    QString error;
    TMergeBase(scratch.Project(), scratch.Project() + "/" + base.first).Write(base.second, &error);
  }
}

// Option "u": a first merging run of the same form writes the class files
// and their bases; then the user's lines go into the middle of each class
// file the case edits, with CR LF line ends for option "c".
void Edit_Class_Files(const TRunCase &input, const TScratch &scratch, const TRunSettings &settings)
{
  if (!input.options.contains('u'))
    return;
  TRunSettings first = settings;
  first.Option_Merge = true;
  first.Option_Update_Project_Check = false;
  first.Option_Create_Main_Check = false;
  first.Option_Create_Resource_Check = false;
  {
    TStringLogSink log;
    TProcessDriver(log).Process(first);
  }
  for (const auto &edit : input.edits) {
    const QString path = scratch.Project() + "/" + edit.first;
    QFile file(path);
    if (QFileInfo(path).isSymLink() || !file.open(QIODevice::ReadOnly))
      continue;
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    int at = lines.size() / 2;
    for (const QByteArray &line : edit.second.split('\n'))
      lines.insert(at++, line);
    QByteArray text = lines.join('\n');
    if (input.options.contains('c'))
      text.replace("\r\n", "\n").replace("\n", "\r\n");
    Write_File(path, text);
  }
}

// ---- the project file -------------------------------------------------

QList<QByteArray> Lines_Of(QByteArray bytes)
{
  if (bytes.startsWith("\xEF\xBB\xBF"))
    bytes.remove(0, 3);
  QList<QByteArray> lines = bytes.split('\n');
  for (QByteArray &line : lines)
    if (line.endsWith('\r'))
      line.chop(1);
  return lines;
}

// qmake's white space: spaces and tabs, and a carriage return at the end.
bool Is_Qmake_Blank(QChar c)
{
  return c == ' ' || c == '\t' || c == '\r';
}

QString Qmake_Trimmed(const QString &text)
{
  int start = 0;
  int end = text.size();
  while (start < end && Is_Qmake_Blank(text.at(start)))
    ++start;
  while (end > start && Is_Qmake_Blank(text.at(end - 1)))
    --end;
  return text.mid(start, end - start);
}

// The words of a text as qmake splits them.
QList<QByteArray> Qmake_Words(const QByteArray &text)
{
  QList<QByteArray> words;
  QByteArray word;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.isEmpty())
        words.append(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.isEmpty())
    words.append(word);
  return words;
}

// A project file's bytes read either way the reader may take them, NUL
// bytes included (the reader keeps them; Qt's QByteArray overloads would
// stop at the first one), trimmed of qmake's white space only.
QStringList Readings(const QByteArray &line)
{
  return {Qmake_Trimmed(QString::fromLatin1(line.constData(), line.size())),
          Qmake_Trimmed(QString::fromUtf8(line.constData(), line.size()))};
}

bool Is_Blank(const QByteArray &line)
{
  for (const QString &text : Readings(line))
    if (text.isEmpty())
      return true;
  return false;
}

bool Starts_Statement(const QByteArray &line, const QStringList &keys)
{
  for (const QString &text : Readings(line))
    for (const QString &key : keys)
      if (text.startsWith(key, Qt::CaseInsensitive))
        return true;
  return false;
}

bool Continues(const QByteArray &line)
{
  for (const QString &text : Readings(line))
    if (text.endsWith('\\') || text.startsWith('#'))
      return true;
  return false;
}

// Every line the project step may take away: SOURCES and HEADERS
// statements with their continuation lines, wherever they stand (a reader
// that keeps some of them as lines is not wrong here).
QSet<int> Owned_Lines(const QList<QByteArray> &lines)
{
  QSet<int> owned;
  bool continuation = false;
  for (int i = 0; i < lines.size(); ++i) {
    if (continuation || Starts_Statement(lines[i], {"SOURCES", "HEADERS"})) {
      owned.insert(i);
      continuation = !Is_Blank(lines[i]) && Continues(lines[i]);
    }
  }
  return owned;
}

QHash<QByteArray, int> Count_Lines(const QList<QByteArray> &lines, const QSet<int> &left_out)
{
  QHash<QByteArray, int> counts;
  for (int i = 0; i < lines.size(); ++i)
    if (!left_out.contains(i) && !Is_Blank(lines[i]))
      ++counts[lines[i]];
  return counts;
}

QSet<QByteArray> Words_Of(const QByteArray &bytes)
{
  QSet<QByteArray> words;
  for (const QByteArray &line : bytes.split('\n')) {
    // A value starts after the line's first "=", which may sit inside a word.
    for (const QByteArray &part : {line, line.mid(line.indexOf('=') + 1)})
      for (const QByteArray &word : Qmake_Words(part)) {
        words.insert(word);
        // A continuation backslash right behind a name ends the line, not the name.
        if (word.size() > 1 && word.endsWith('\\'))
          words.insert(word.chopped(1));
        // So does a comment right behind it.
        if (word.indexOf('#') > 0)
          words.insert(word.left(word.indexOf('#')));
      }
  }
  return words;
}

// The words of one line of the regenerated block, without key and operator.
QList<QByteArray> Block_Entries(const QByteArray &line)
{
  // A "#" starts a comment to the end of the line, which holds no entry.
  QByteArray value = line.left(line.indexOf('#') < 0 ? line.size() : line.indexOf('#'));
  const int equals = value.indexOf('=');
  if (equals >= 0 && Starts_Statement(line, {"SOURCES", "HEADERS", "RESOURCES"}))
    value = value.mid(equals + 1);
  QList<QByteArray> entries;
  for (const QByteArray &word : Qmake_Words(value))
    if (word != "\\")
      entries.append(word);
  return entries;
}

// An updated project file holds every line of the old one that the step
// does not own, as often as before; every new line belongs to the block,
// whose entries are the old file's or the ones the run adds.
QString Check_Project_Update(const QByteArray &before, const QByteArray &after, const QSet<QByteArray> &added)
{
  const QList<QByteArray> old_lines = Lines_Of(before);
  const QList<QByteArray> new_lines = Lines_Of(after);
  const QHash<QByteArray, int> kept = Count_Lines(old_lines, Owned_Lines(old_lines));
  const QHash<QByteArray, int> all_old = Count_Lines(old_lines, {});
  const QHash<QByteArray, int> now = Count_Lines(new_lines, {});
  for (auto it = kept.begin(); it != kept.end(); ++it)
    if (now.value(it.key()) < it.value())
      return QString("Project file lost a line of its own: %1").arg(QString::fromLatin1(it.key()));
  const QSet<QByteArray> old_words = Words_Of(before);
  for (auto it = now.begin(); it != now.end(); ++it) {
    if (it.value() <= all_old.value(it.key()))
      continue;
    for (const QByteArray &entry : Block_Entries(it.key()))
      if (!old_words.contains(entry) && !added.contains(entry))
        return QString("Project file gained a line of no one's: %1").arg(QString::fromLatin1(it.key()));
  }
  const QSet<QByteArray> new_words = Words_Of(after);
  for (const QByteArray &entry : added)
    if (entry.endsWith(".h") && !new_words.contains(entry))
      return QString("Project file update without the class header: %1").arg(QString::fromLatin1(entry));
  return QString();
}

// A CMake project file is only ever added to: the old text is the new one
// with some bytes taken out, and the run's entries are in the new one.
QString Check_Cmake_Update(const QByteArray &before, const QByteArray &after, const QSet<QByteArray> &added)
{
  int at = 0;
  for (const char c : before) {
    at = after.indexOf(c, at);
    if (at < 0)
      return "CMake project file lost some of its text";
    ++at;
  }
  for (const QByteArray &entry : added)
    if (entry.endsWith(".h") && !after.contains(entry))
      return QString("CMake project file update without the class header: %1").arg(QString::fromLatin1(entry));
  return QString();
}

// ---- the merge ----------------------------------------------------------

QHash<QByteArray, int> Line_Counts(const QByteArray &bytes)
{
  QHash<QByteArray, int> counts;
  for (QByteArray line : bytes.split('\n')) {
    if (line.endsWith('\r'))
      line.chop(1);
    if (!line.trimmed().isEmpty())
      ++counts[line];
  }
  return counts;
}

// Every line of a class file that was there is in the file after the run,
// in its backup or in the merge left beside it; a merge that ended without
// a conflict holds every line the user added to its base.
QString Check_Class_Lines(const TSnapshot &before, const TSnapshot &after, const QStringList &log,
                          const TFormResult &result, const TRunSettings &settings)
{
  const QString inside = "a/b/project/";
  const TRunPaths paths = TRunPaths::Resolve(settings, TFormOptions::Base_Name(result.Form_Name()));
  for (const TRunPaths::TFile *file : {&paths.Header(), &paths.Source()}) {
    const QString &key = file->entry;
    if (!Is_File(before, inside + key))
      continue;
    const QByteArray mine = Content(before, inside + key);
    const QHash<QByteArray, int> kept = Line_Counts(Content(after, inside + key) + '\n' +
                                                    Content(after, inside + key + ".old") + '\n' +
                                                    Content(after, inside + key + ".merge") + '\n' +
                                                    Content(after, inside + key + ".new"));
    const QHash<QByteArray, int> lines = Line_Counts(mine);
    for (auto it = lines.begin(); it != lines.end(); ++it)
      if (kept.value(it.key()) < 1)
        return QString("A line of the user's class file is lost: %1: %2").arg(key, QString::fromUtf8(it.key()));
    const QString absolute = QDir::cleanPath(QDir(settings.Output_Project_Path).absoluteFilePath(key));
    const bool merged = log.contains("INF:  Merging your changes into: " + absolute);
    bool conflict = false;
    for (const QString &line : log)
      conflict = conflict || (line.startsWith("ERR:  ") && line.contains(absolute));
    if (!merged || conflict || !log.contains("INF:  All tasks completed"))
      continue;
    const QByteArray base = Content(before, inside + TMergeBase::Folder_Name + "/" + key);
    if (base.isEmpty())
      continue;
    QHash<QByteArray, int> added = lines;
    const QHash<QByteArray, int> in_base = Line_Counts(base);
    const QHash<QByteArray, int> now = Line_Counts(Content(after, inside + key));
    for (auto it = added.begin(); it != added.end(); ++it)
      if (it.value() > in_base.value(it.key()) && now.value(it.key()) < 1)
        return QString("A clean merge lost a line the user added: %1: %2").arg(key, QString::fromUtf8(it.key()));
  }
  return QString();
}

// ---- the run ----------------------------------------------------------

struct TRunFacts
{
  QStringList log;
  QString project;  // absolute, cleaned
  QString Relative(const QString &path) const
  {
    const QString clean = QDir::cleanPath(path);
    return clean.startsWith(project + "/") ? clean.mid(project.size() + 1) : QString();
  }
  bool Logged(const QString &prefix, const QString &key) const
  {
    for (const QString &line : log)
      if (line.startsWith(prefix) && Relative(line.mid(prefix.size())) == key)
        return true;
    return false;
  }
  // An "ERR:  " line after the index that names the path.
  bool Error_After(int index, const QString &path) const
  {
    for (int i = index + 1; i < log.size(); ++i)
      if (log[i].startsWith("ERR:  ") && log[i].contains(path))
        return true;
    return false;
  }
};

QString Check_Outside(const TSnapshot &before, const TSnapshot &after)
{
  const QString inside = "a/b/project/";
  for (auto it = after.begin(); it != after.end(); ++it)
    if (!it.key().startsWith(inside) && before.value(it.key()) != it.value())
      return QString("Written outside the project folder: %1").arg(it.key());
  for (auto it = before.begin(); it != before.end(); ++it)
    if (!it.key().startsWith(inside) && !after.contains(it.key()))
      return QString("Removed outside the project folder: %1").arg(it.key());
  return QString();
}

// A file of the project folder that the run did not announce to replace
// is unchanged; one that it moved aside is whole in its ".old" backup.
QString Check_User_Files(const TSnapshot &before, const TSnapshot &after, const TRunFacts &facts,
                         const QSet<QByteArray> &added)
{
  const QString inside = "a/b/project/";
  for (auto it = before.begin(); it != before.end(); ++it) {
    if (!it.key().startsWith(inside) || it.value() == "folder")
      continue;
    const QString key = it.key().mid(inside.size());
    // The merge bases, and a merge or a new class beside a class file, are
    // the run's own.
    if (key.startsWith(QString(TMergeBase::Folder_Name) + "/") || key.endsWith(".merge") || key.endsWith(".new"))
      continue;
    if (facts.Logged("WRN:  Removing old backup file: ", key) || facts.Logged("INF:  Adding default icon: ", key) ||
        facts.Logged("WRN:  Saving backup file: ", key))
      continue;
    // The project file's backup replaces an older one; it must hold the
    // project file as it was.
    if (facts.Logged("WRN:  Saving backup file: ", key)) {
      if (after.value(it.key()) != before.value(it.key().chopped(4)))
        return QString("Backup does not hold the replaced file: %1").arg(key.chopped(4));
      continue;
    }
    if (facts.Logged("WRN:  Renaming existing file: ", key)) {
      if (after.value(it.key() + ".old") != it.value())
        return QString("Backup does not hold the replaced file: %1").arg(key);
      continue;
    }
    const QByteArray now = after.value(it.key());
    if (now == it.value())
      continue;
    if (!key.contains('/') && key.endsWith(".pro", Qt::CaseInsensitive) && Is_File(before, it.key())) {
      if (!facts.log.contains("INF:  Updating project file: " + key))
        return QString("Project file changed without an update: %1").arg(key);
      const QString failure = Check_Project_Update(Content(before, it.key()), Content(after, it.key()), added);
      if (!failure.isEmpty())
        return failure;
      continue;
    }
    if (key == "CMakeLists.txt" && Is_File(before, it.key())) {
      if (!facts.log.contains("INF:  Updating project file: " + key))
        return QString("Project file changed without an update: %1").arg(key);
      if (after.value(it.key() + ".old") != it.value())
        return QString("Backup does not hold the replaced project file: %1").arg(key);
      const QString failure = Check_Cmake_Update(Content(before, it.key()), Content(after, it.key()), added);
      if (!failure.isEmpty())
        return failure;
      continue;
    }
    return QString("A file of the user's changed: %1").arg(key);
  }
  return QString();
}

// What a run may leave behind in the project folder besides the files that
// were there: its own files, their backups and the folders they sit in, but
// no lock, temporary or half-made file.
QString Check_No_Stray_Files(const TSnapshot &before, const TSnapshot &after, const TFormResult &result)
{
  const QString inside = "a/b/project/";
  const QString base = result.Form_Name().toLower();
  const QSet<QString> own = {base + ".h", base + ".cpp", "main.cpp", base + ".qrc", base + ".png", base + ".pro",
                             "CMakeLists.txt"};
  for (auto it = after.begin(); it != after.end(); ++it) {
    if (!it.key().startsWith(inside) || before.contains(it.key()) || it.value() == "folder")
      continue;
    const QString name = QFileInfo(it.key()).fileName();
    // The merge bases of the class files.
    if (it.key().startsWith(inside + ".formwright/") && own.contains(name))
      continue;
    // The backup of a file that was there (the project file's, kept by the
    // project step) is checked with the user's files.
    const bool backup = name.endsWith(".old") && (own.contains(name.chopped(4)) || before.contains(it.key().chopped(4)));
    // A merge left beside a class file, the new class beside an edited one
    // that has no usable base, and the bases of a merging run.
    const bool merge = (name.endsWith(".merge") && own.contains(name.chopped(6))) ||
                       (name.endsWith(".new") && own.contains(name.chopped(4))) ||
                       it.key().startsWith(inside + TMergeBase::Folder_Name + "/");
    if (!own.contains(name) && !backup && !merge)
      return QString("A run left a stray file: %1").arg(it.key().mid(inside.size()));
  }
  return QString();
}

// The writers of a run as the driver makes them.
TEmitter Make_Emitter(const TRunSettings &settings, const TFormResult &result, TLogSink &log)
{
  return TEmitter(Resolve_Options(settings),
                  TRunPaths::Resolve(settings, TFormOptions::Base_Name(result.Form_Name())), result, log);
}

// The source as its writer writes it (the statements streamed from their
// lists), into a folder of its own, without the header data text.
QByteArray Written_Source(const TRunSettings &settings, const TFormResult &result)
{
  QTemporaryDir folder;
  TRunSettings alone = settings;
  alone.Output_Project_Path = folder.path();
  alone.Output_Source_Path.clear();
  alone.Input_Header_Data_File.clear();
  alone.Option_Merge = false;
  TStringLogSink quiet;
  TEmitter emitter = Make_Emitter(alone, result, quiet);
  QFile file(folder.filePath(TFormOptions::Base_Name(result.Form_Name()) + ".cpp"));
  if (!folder.isValid() || !emitter.Write_Source() || !file.open(QIODevice::ReadOnly))
    return QByteArray();
  return file.readAll();
}

// The text each writer means to write, by file name.
QHash<QString, QByteArray> Expected_Files(const TRunSettings &settings, const TFormResult &result)
{
  TStringLogSink quiet;
  const TEmitter emitter = Make_Emitter(settings, result, quiet);
  QByteArray header_data;
  QFile data(settings.Input_Header_Data_File);
  if (!settings.Input_Header_Data_File.isEmpty() && data.open(QIODevice::ReadOnly | QIODevice::Text))
    header_data = data.readAll();
  const QString base = result.Form_Name().toLower();
  return {{base + ".h", header_data + TOutputFile::Encode_Text(emitter.Header_Text())},
          {base + ".cpp", header_data + Written_Source(settings, result)},
          {"main.cpp", header_data + TOutputFile::Encode_Text(emitter.Main_Text())},
          {base + ".qrc", TOutputFile::Encode_Text(emitter.Resource_Text())}};
}

// A file announced as created is complete unless an error about it
// followed, and then it is gone.
QString Check_Written(const TSnapshot &after, const TRunFacts &facts, const QHash<QString, QByteArray> &expected)
{
  const QString inside = "a/b/project/";
  for (int i = 0; i < facts.log.size(); ++i) {
    const QString &line = facts.log[i];
    QString path;
    for (const char *prefix : {"INF:  Creating source file: ", "INF:  Creating resource file: "})
      if (line.startsWith(QLatin1String(prefix)))
        path = line.mid(int(strlen(prefix)));
    if (path.isEmpty())
      continue;
    const QString key = facts.Relative(path);
    if (key.isEmpty())
      return QString("Created outside the project folder: %1").arg(path);
    if (facts.Error_After(i, path)) {
      if (after.contains(inside + key))
        return QString("A failed write left its file behind: %1").arg(key);
      continue;
    }
    const QString name = QFileInfo(key).fileName();
    // A merged file holds the user's lines too; its lines are checked with
    // the class files.
    const bool merged = facts.log.contains("INF:  Merging your changes into: " + path);
    if (!Is_File(after, inside + key) || (!merged && Content(after, inside + key) != expected.value(name)))
      return QString("Reported success with an incomplete file: %1").arg(key);
  }
  for (int i = 0; i < facts.log.size(); ++i) {
    const QString prefix = "INF:  Adding default icon: ";
    if (!facts.log[i].startsWith(prefix) || facts.Error_After(i, facts.log[i].mid(prefix.size())))
      continue;
    const QString key = facts.Relative(facts.log[i].mid(prefix.size()));
    QImage icon;
    if (key.isEmpty() || !icon.loadFromData(Content(after, inside + key), "PNG"))
      return QString("Reported an icon that is not one: %1").arg(facts.log[i]);
  }
  return QString();
}

// A run that ends in success without any error has written every file.
QString Check_Complete_Run(const TRunSettings &settings, const TFormResult &result, const TRunFacts &facts,
                           const TSnapshot &after)
{
  if (facts.log.isEmpty() || facts.log.last() != "INF:  All tasks completed")
    return QString();
  for (const QString &line : facts.log)
    if (line.startsWith("ERR:  "))
      return QString();
  const TRunPaths paths = TRunPaths::Resolve(settings, TFormOptions::Base_Name(result.Form_Name()));
  for (const TRunPaths::TFile *file : {&paths.Header(), &paths.Source()}) {
    const QString &key = file->entry;
    const QString name = QFileInfo(key).fileName();
    // A link to a file inside the project may stand for the class file.
    const QString target = QFileInfo(facts.project + "/" + key).canonicalFilePath();
    const bool linked_inside = after.value("a/b/project/" + key).startsWith("link:") && QFileInfo(target).isFile() &&
                               target.startsWith(QFileInfo(facts.project).canonicalFilePath() + "/");
    if (!Is_File(after, "a/b/project/" + key) && !linked_inside)
      return QString("Reported success without %1").arg(name);
  }
  if (settings.Option_Update_Project_Check) {
    bool found = false;
    for (auto it = after.begin(); it != after.end(); ++it) {
      const QString key = it.key().mid(QString("a/b/project/").size());
      found = found || (it.key().startsWith("a/b/project/") && !key.contains('/') &&
                        (key.endsWith(".pro", Qt::CaseInsensitive) || key == "CMakeLists.txt") && !Content(after, it.key()).isEmpty());
    }
    if (!found)
      return "Reported success without a project file";
  }
  return QString();
}

QSet<QByteArray> Added_Entries(const TRunSettings &settings, const TFormResult &result)
{
  const TRunPaths paths = TRunPaths::Resolve(settings, TFormOptions::Base_Name(result.Form_Name()));
  QSet<QByteArray> added;
  for (const TRunPaths::TFile *file : {&paths.Source(), &paths.Header(), &paths.Main(), &paths.Resource()})
    added.insert(file->entry.toUtf8());
  return added;
}

// The generated texts as a whole, for a form the writers accepted.
QString Check_Texts(const TRunSettings &settings, const TFormResult &result, const TRunFacts &facts)
{
  bool written = false;
  for (const QString &line : facts.log)
    written = written || line.startsWith("INF:  Creating source file: ");
  if (!written)
    return QString();
  TStringLogSink quiet;
  const TEmitter emitter = Make_Emitter(settings, result, quiet);
  QString failure = TFuzzCheck::Check_Balanced(emitter.Header_Text(), "header");
  if (failure.isEmpty())
    failure = TFuzzCheck::Check_Balanced(QString::fromLatin1(Written_Source(settings, result)), "source");
  if (failure.isEmpty())
    failure = TFuzzCheck::Check_Balanced(emitter.Main_Text(), "main.cpp");
  return failure;
}

} // namespace

QString Check_Run(const TRunCase &input)
{
  TScratch scratch;
  if (!scratch.root.isValid())
    return "No scratch folder";
  Lay_Out(input, scratch);
  TRunSettings stored;
  const QString settings_failure = Check_Settings_File(input, scratch, &stored);
  if (!settings_failure.isEmpty())
    return settings_failure;
  const TRunSettings settings = Settings_Of(input, scratch, stored);
  Write_Bases(input, scratch);
  // The first merging run of option "u" is held to the outside check too.
  const TSnapshot laid_out = Snapshot(scratch.root.path());
  Edit_Class_Files(input, scratch, settings);
  const TSnapshot before = Snapshot(scratch.root.path());

  // The driver keeps its translation to itself: the same translation of the
  // form, made before the run can change anything.
  TFormResult result;
  TFormTranslator(result, Resolve_Options(settings)).Translate_Form(settings.Input_UI_File);
  TStringLogSink log;
  TProcessDriver(log).Process(settings);

  const TSnapshot after = Snapshot(scratch.root.path());
  TRunFacts facts;
  facts.log = log.lines;
  facts.project = QDir::cleanPath(scratch.Project());
  // A class file the writers could not write is left out of the project,
  // which may still gain the run's other files.
  QSet<QByteArray> added = Added_Entries(settings, result);
  for (const QString &line : log.lines)
    if (line.startsWith("WRN:  Not written, so not listed in the project: "))
      added.remove(line.mid(int(strlen("WRN:  Not written, so not listed in the project: "))).toUtf8());

  QString failure = Check_Outside(laid_out, before);
  if (failure.isEmpty())
    failure = Check_Outside(before, after);
  if (failure.isEmpty())
    failure = Check_User_Files(before, after, facts, added);
  if (failure.isEmpty())
    failure = Check_No_Stray_Files(before, after, result);
  if (failure.isEmpty())
    failure = Check_Class_Lines(before, after, log.lines, result, settings);
  if (failure.isEmpty())
    failure = TFuzzCheck::Check_Generated(result);
  if (failure.isEmpty())
    failure = TFuzzCheck::Check_Names(result);
  if (failure.isEmpty())
    failure = Check_Texts(settings, result, facts);
  if (failure.isEmpty())
    failure = Check_Written(after, facts, Expected_Files(settings, result));
  if (failure.isEmpty())
    failure = Check_Complete_Run(settings, result, facts, after);
  // The run's own account, to tell a finding from a fault of the check.
  if (!failure.isEmpty())
    failure += "\nThe run's log:\n  " + log.lines.join("\n  ");
  return failure;
}
