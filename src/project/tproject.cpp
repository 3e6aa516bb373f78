#include "project/tproject.h"

#include "core/tsavefile.h"

#include <QDir>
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

TProject::TProject()
{
  Reset_Encoding();
}

void TProject::Reset_Project(const QString &path)
{
  project_path = path;
  Clear_Lines();
  resources.clear();
  Reset_Encoding();
  unread_path.clear();
}

QStringList TProject::Find_Project_Files() const
{
  const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot;
  return QDir(project_path).entryList(QStringList("*.pro"), filters, QDir::Unsorted);
}

QStringList TProject::Find_Project_Links() const
{
  const QDir::Filters filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  QStringList links;
  for (const QFileInfo &entry : QDir(project_path).entryInfoList(QStringList("*.pro"), filters, QDir::Name))
    if (entry.isSymLink())
      links.append(entry.fileName());
  return links;
}

bool TProject::New_Project(const QString &target_name)
{
  Clear_Lines();
  Reset_Encoding();
  for (const char *entry : New_Project_Template) {
    const QString line = QString::fromLatin1(entry);
    lines_before.append(line.contains("%1") ? line.arg(target_name) : line);
  }
  return true;
}

bool TProject::Add_Source(const QString &entry)
{
  return Add_Entry(sources, entry);
}

bool TProject::Add_Header(const QString &entry)
{
  return Add_Entry(headers, entry);
}

void TProject::Set_Resources(const QString &value)
{
  resources = value;
}

bool TProject::Write_Project(const QString &file_name)
{
  const QString path = Project_File_Path(file_name);
  if (path == unread_path) {
    last_error = QString("Cannot write project file: %1").arg(path);
    return false;
  }
  // The original is replaced only once the whole text is on the disk; a
  // link at the path is refused, never written through.
  TSaveFile file(path);
  if (!file.Open()) {
    last_error = QString("Cannot open project file: %1").arg(path);
    return false;
  }
  file.Write(Encoded_Text());
  if (!file.Commit()) {
    last_error = QString("Cannot write project file: %1").arg(path);
    return false;
  }
  return true;
}

// An empty project path means the current folder, never the root folder.
QString TProject::Project_File_Path(const QString &file_name) const
{
  if (project_path.isEmpty() || project_path.endsWith('/'))
    return project_path + file_name;
  return project_path + '/' + file_name;
}

bool TProject::Add_Entry(std::set<QString> &entries, const QString &entry)
{
  if (!entries.insert(entry).second) {
    last_error = QString("Project file already exists: %1").arg(entry);
    return false;
  }
  return true;
}

void TProject::Clear_Lines()
{
  lines_before.clear();
  lines_after.clear();
  sources.clear();
  headers.clear();
}

// A new project is written like every other text file of the platform.
void TProject::Reset_Encoding()
{
  codec = QTextCodec::codecForLocale();
#ifdef Q_OS_WIN
  crlf_line_ends = true;
#else
  crlf_line_ends = false;
#endif
  byte_order_mark = false;
}

QString TProject::Project_Text() const
{
  QString text;
  for (const QString &line : lines_before)
    text += line + '\n';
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

QByteArray TProject::Encoded_Text() const
{
  QByteArray bytes = codec->fromUnicode(Project_Text());
  if (byte_order_mark)
    bytes.prepend("\xEF\xBB\xBF");
  return bytes;
}
