#include "project/tqmakeproject.h"

#include "project/tprojectsyntax.h"
#include "project/ttextsplice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

namespace {

// The new-project template; %1 is the target name.
const char *const New_Project_Template[] = {
  "CONFIG +=\t\t\trelease \\",
  "\t\t\t\t\twarn_on \\",
  "\t\t\t\t\tqt \\",
  "\t\t\t\t\tthread \\",
  "\t\t\t\t\tc++11 \n",
  "TEMPLATE =\t\t\tapp",
  "DESTDIR =\t\t\tbin\n",
  "CONFIG(debug, debug|release) {",
  "\tTARGET =\t\t%1d",
  "} else {",
  "\tTARGET =\t\t%1",
  "}\n",
  "OBJECTS_DIR =\t\tbuild/obj",
  "MOC_DIR =\t\t\tbuild/moc\n",
  "QT +=\t\t\t\tcore \\",
  "\t\t\t\t\tgui\n",
  "greaterThan(QT_MAJOR_VERSION, 4): {",
  "QT +=\t\t\t\twidgets\n",
  "}\n",
  "# DEPENDPATH +=\t\t<relative path>/lib",
  "# INCLUDEPATH +=\t<relative path>/src",
  "# LIBS+=\t\t\t-L<relative path>/lib -l<library name>\n",
  "macx{\n",
  "# ICON =\t\t\tres/icons.icns",
  "}",
  "",
  "linux-g++{\n",
  "isEmpty(PREFIX) {",
  "PREFIX = \t\t\t/usr/lib/%1",
  "}",
  "target.path =\t\t$$PREFIX",
  "target.files =\t\tbin/%1",
  "INSTALLS +=\t\t\ttarget\n",
  "# QMAKE_POST_LINK = patchelf --set-rpath ./qtlibs bin/%1",
  "}\n",
  "win32 {",
  "# RC_FILE =\t\t\tres/resource.rc",
  "}",
};

// Writes one statement of the regenerated block: the first entry beside the
// key, every further one on a continuation line of its own.
void Append_Statement(QString &text, const QString &key, const std::set<QString> &entries)
{
  if (entries.empty())
    return;
  QString separator = key;
  for (const QString &entry : entries) {
    text += separator + entry;
    separator = " \\\n\t\t\t\t\t";
  }
  text += "\n\n";
}

}

TQmakeProject::TQmakeProject()
{
  Reset_Encoding();
}

void TQmakeProject::Reset_Project(const QString &path)
{
  project_path = path;
  Clear_Lines();
  resources.clear();
  Reset_Encoding();
  file.Reset(QString());
}

QStringList TQmakeProject::Find_Project_Files() const
{
  const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot;
  return QDir(project_path).entryList(QStringList("*.pro"), filters, QDir::Unsorted);
}

QStringList TQmakeProject::Find_Project_Links() const
{
  const QDir::Filters filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  QStringList links;
  for (const QFileInfo &entry : QDir(project_path).entryInfoList(QStringList("*.pro"), filters, QDir::Name))
    if (entry.isSymLink())
      links.append(entry.fileName());
  return links;
}

bool TQmakeProject::New_Project(const QString &target_name)
{
  Clear_Lines();
  Reset_Encoding();
  for (const char *entry : New_Project_Template) {
    const QString line = QString::fromLatin1(entry);
    lines_before.append(line.contains("%1") ? line.arg(target_name) : line);
  }
  return true;
}

bool TQmakeProject::Add_Source(const QString &entry)
{
  return Add_Entry(sources, listed_sources, added_sources, entry);
}

bool TQmakeProject::Add_Header(const QString &entry)
{
  return Add_Entry(headers, listed_headers, added_headers, entry);
}

void TQmakeProject::Set_Resources(const QString &value)
{
  resources = value;
}

bool TQmakeProject::Write_Project(const QString &file_name, bool keep_backup)
{
  const QString path = Project_File_Path(file_name);
  // A record written under another name than it was read from makes a new
  // file there.
  if (path != file.Path())
    file.Reset(path);
  if (file.Was_Unread()) {
    last_error = TProjectFile::Message(TProjectFile::TFailure::Unread, path);
    return false;
  }
  if (!unwritable_entries.isEmpty()) {
    last_error = QString("Project file not updated: %1 cannot list the file name %2")
                     .arg(path, unwritable_entries.first());
    return false;
  }
  if (!Added_Files_Stay(path))
    return false;
  const QByteArray bytes = keep_layout && file.Has_Original() ? Spliced_Text() : Encoded_Text();
  if (!file.Write(bytes, keep_backup)) {
    last_error = file.Failure_Message();
    return false;
  }
  return true;
}

bool TQmakeProject::Add_Run_Files(const QVector<TRunFile> &files, QStringList *added)
{
  added->clear();
  for (const TRunFile &run_file : files) {
    bool listed = true;
    if (run_file.role == TRole::Source)
      listed = Add_Source(run_file.entry);
    else if (run_file.role == TRole::Header)
      listed = Add_Header(run_file.entry);
    else
      Set_Resources(run_file.entry);
    if (listed)
      added->append(run_file.entry);
  }
  return true;
}

// An empty project path means the current folder, never the root folder.
QString TQmakeProject::Project_File_Path(const QString &file_name) const
{
  if (project_path.isEmpty() || project_path.endsWith('/'))
    return project_path + file_name;
  return project_path + '/' + file_name;
}

bool TQmakeProject::Add_Entry(std::set<QString> &entries, const std::set<QString> &listed, std::set<QString> &added,
                         const QString &entry)
{
  const QString text = TProjectSyntax::Entry_Text(entry);
  if (text.isEmpty()) {
    unwritable_entries.append(entry);
    last_error = QString("Cannot list file name in project file: %1").arg(entry);
    return false;
  }
  if (listed.count(text) != 0 || !entries.insert(text).second) {
    last_error = QString("Project file already exists: %1").arg(entry);
    return false;
  }
  added.insert(text);
  return true;
}

bool TQmakeProject::Names_All(const QVector<TRunFile> &files) const
{
  for (const TRunFile &run_file : files) {
    const QString text = TProjectSyntax::Entry_Text(run_file.entry);
    if (run_file.role == TRole::Resource || text.isEmpty())
      return false;
    const bool source = run_file.role == TRole::Source;
    if ((source ? listed_sources : listed_headers).count(text) == 0 && (source ? sources : headers).count(text) == 0)
      return false;
  }
  return true;
}

// A statement behind the block that assigns to the variable, or removes
// what it cannot be shown to spare, would drop the added files again.
bool TQmakeProject::Added_Files_Stay(const QString &path)
{
  const struct {
    const char *name;
    const std::set<QString> &added;
    const QVector<TRemoval> &removals;
  } variables[] = {{"SOURCES", added_sources, source_removals}, {"HEADERS", added_headers, header_removals}};
  for (const auto &variable : variables) {
    if (variable.added.empty())
      continue;
    for (const TRemoval &removal : variable.removals) {
      QStringList removed;
      bool spared = removal.op == "-=" && TProjectSyntax::Split_Value(removal.value, &removed);
      for (const QString &entry : removed)
        spared = spared && !entry.contains('$') && variable.added.count(entry) == 0;
      if (!spared) {
        last_error = QString("Project file not updated: %1, line %2 would take the added files out of %3 again")
                         .arg(path)
                         .arg(removal.line)
                         .arg(variable.name);
        return false;
      }
    }
  }
  return true;
}

void TQmakeProject::Clear_Lines()
{
  list_ends[0] = TListEnd();
  list_ends[1] = TListEnd();
  lines_before.clear();
  lines_after.clear();
  sources.clear();
  headers.clear();
  listed_sources.clear();
  listed_headers.clear();
  added_sources.clear();
  added_headers.clear();
  unwritable_entries.clear();
  source_removals.clear();
  header_removals.clear();
}

// A new project is written like every other text file of the platform.
void TQmakeProject::Reset_Encoding()
{
  codec = QTextCodec::codecForLocale();
#ifdef Q_OS_WIN
  crlf_line_ends = true;
#else
  crlf_line_ends = false;
#endif
  byte_order_mark = false;
}

QString TQmakeProject::Project_Text() const
{
  QString text;
  for (const QString &line : lines_before)
    text += line + '\n';
  // A block behind a value that goes on would become part of that value:
  // an empty line ends it first.
  const bool has_block = !sources.empty() || !headers.empty() || !resources.isEmpty();
  if (has_block && TProjectSyntax::Ends_In_Continuation(text.split('\n')))
    text += '\n';
  Append_Statement(text, "SOURCES +=\t\t\t", sources);
  Append_Statement(text, "HEADERS +=\t\t\t", headers);
  if (!resources.isEmpty())
    text += QString("RESOURCES +=\t\t%1\n\n").arg(resources);
  for (const QString &line : lines_after)
    text += line + '\n';
  if (crlf_line_ends)
    text.replace('\n', QLatin1String("\r\n"));
  return text;
}

QByteArray TQmakeProject::Encoded_Text() const
{
  QByteArray bytes = codec->fromUnicode(Project_Text());
  if (byte_order_mark)
    bytes.prepend("\xEF\xBB\xBF");
  return bytes;
}

// The file as read, with one statement of the tool's own per list right
// after the last top-level statement of that list, or at the end.
QByteArray TQmakeProject::Spliced_Text() const
{
  const QByteArray original = file.Original();
  const QString line_end = crlf_line_ends ? "\r\n" : "\n";
  const QByteArray bom = byte_order_mark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
  TTextSplice splice(original);
  QString at_end;
  const struct {
    const char *key;
    const std::set<QString> &added;
    int variable;
  } lists[] = {{"SOURCES +=\t\t\t", added_sources, 0}, {"HEADERS +=\t\t\t", added_headers, 1}};
  for (const auto &list : lists) {
    if (list.added.empty())
      continue;
    QString statement;
    Append_Statement(statement, list.key, list.added);
    const TListEnd &end = list_ends[list.variable];
    if (end.line == 0) {
      at_end += statement;
      continue;
    }
    statement.chop(1); // right after the user's statement, no empty line
    // An empty line ends a value that a comment line left open.
    if (end.open)
      statement.prepend('\n');
    int offset = Line_Offset(original, bom.size(), end.line);
    if (offset == original.size() && !original.endsWith('\n'))
      statement.prepend('\n');
    splice.Insert(offset, codec->fromUnicode(QString(statement).replace("\n", line_end)));
  }
  if (!at_end.isEmpty()) {
    QString lead;
    const QString text = codec->toUnicode(original.mid(bom.size()));
    if (!text.isEmpty() && !text.endsWith('\n'))
      lead += '\n';
    if (TProjectSyntax::Ends_In_Continuation(text.split('\n')))
      lead += '\n';
    splice.Insert(original.size(), codec->fromUnicode(QString(lead + at_end).replace("\n", line_end)));
  }
  return splice.Text();
}

// The byte offset of the line after the given one (counted from 1), or the
// size when it is the last.
int TQmakeProject::Line_Offset(const QByteArray &bytes, int start, int line)
{
  int offset = start;
  for (int i = 0; i < line; ++i) {
    const int next = bytes.indexOf('\n', offset);
    if (next < 0)
      return bytes.size();
    offset = next + 1;
  }
  return offset;
}
