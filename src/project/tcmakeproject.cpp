#include "project/tcmakeproject.h"

#include "project/ttextsplice.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A widgets application; its files follow in the tool's own statement,
// which Add_Files puts right after add_executable. %1 is the target name,
// %2 the lines that find Qt and %3 its widgets target.
const char *const New_Project_Template =
    "cmake_minimum_required(VERSION 3.16)\n"
    "project(%1 LANGUAGES CXX)\n"
    "\n"
    "set(CMAKE_CXX_STANDARD 17)\n"
    "set(CMAKE_CXX_STANDARD_REQUIRED ON)\n"
    "set(CMAKE_AUTOMOC ON)\n"
    "set(CMAKE_AUTORCC ON)\n"
    "\n"
    "%2"
    "\n"
    "add_executable(%1 WIN32)\n"
    "\n"
    "target_link_libraries(%1 PRIVATE %3)\n";

// Qt 5 alone, for the default output; for code that builds on Qt 5 and Qt 6,
// Qt 6 where it is installed and Qt 5 otherwise.
const char *const Finding_Qt_5 = "find_package(Qt5 REQUIRED COMPONENTS Widgets)\n";
const char *const Finding_Qt_6_Or_5 = "find_package(QT NAMES Qt6 Qt5 REQUIRED COMPONENTS Widgets)\n"
                                   "find_package(Qt${QT_VERSION_MAJOR} REQUIRED COMPONENTS Widgets)\n";

// The commands that make a target which sources can be added to.
const QStringList &Target_Creators()
{
  static const QStringList creators = {"add_executable",     "add_library",    "qt_add_executable",
                                       "qt6_add_executable", "qt_add_library", "qt5_add_library",
                                       "qt6_add_library",    "qt_add_plugin",  "qt6_add_plugin"};
  return creators;
}

// Target names that CMake or its generators keep for themselves.
bool Is_Reserved_Target(const QString &name)
{
  static const QStringList reserved = {"all", "clean", "depend", "edit_cache", "help", "install",
                                       "install_local", "install_strip", "list_install_components", "package",
                                       "package_source", "preinstall", "rebuild_cache", "test"};
  return reserved.contains(name, Qt::CaseInsensitive);
}

// An entry as an argument: plain when it needs no quotes, quoted otherwise.
QByteArray Argument_Text(const QString &entry)
{
  static const QRegularExpression plain("^[A-Za-z0-9_.+/@:~-]+$");
  if (plain.match(entry).hasMatch())
    return entry.toUtf8();
  QByteArray quoted = "\"";
  for (const QChar c : entry) {
    if (c == '\\' || c == '"' || c == '$')
      quoted += '\\';
    quoted += QString(c).toUtf8();
  }
  return quoted + '"';
}

bool Only_Blanks(const QByteArray &text, int begin, int end)
{
  for (int i = begin; i < end; ++i)
    if (text.at(i) != ' ' && text.at(i) != '\t')
      return false;
  return true;
}

// The white space a line of the text begins with.
QByteArray Line_Indent(const QByteArray &text, int offset)
{
  const int start = text.lastIndexOf('\n', offset - 1) + 1;
  int end = start;
  while (end < text.size() && (text.at(end) == ' ' || text.at(end) == '\t'))
    ++end;
  return text.mid(start, end - start);
}

} // namespace

// A command of a module, or of the project's own that the reader could not
// follow, that by its name makes a target (kis_add_library,
// quassel_add_executable, ecm_add_test).
bool TCmakeProject::Is_Target_Wrapper(const TCommand &command)
{
  static const QRegularExpression name("^([a-z0-9_]+_)?add_([a-z0-9_]+_)?(executable|library|plugin|tests?)$");
  return !Target_Creators().contains(command.name) && command.name != "add_test"
         && name.match(command.name).hasMatch();
}

// Whether the command makes a target that sources can be added to.
bool TCmakeProject::Defines_Target(const TCommand &command)
{
  if (command.arguments.isEmpty() || !Target_Creators().contains(command.name))
    return false;
  // Imported and alias targets have no sources; an interface library takes
  // no private ones.
  for (const TCmakeProject::TArgument &argument : command.arguments)
    if (!argument.quoted && (argument.value == "IMPORTED" || argument.value == "ALIAS"))
      return false;
  return !(command.arguments.size() > 1 && command.arguments.at(1).value == "INTERFACE");
}

// A file name as CMake compares it: the usual spellings of "this folder"
// in front of it and "./" or "a/../" inside it make no difference.
QString TCmakeProject::Normalised_Path(QString value)
{
  for (const char *prefix : {"${CMAKE_CURRENT_SOURCE_DIR}/", "${CMAKE_CURRENT_LIST_DIR}/",
                             "${PROJECT_SOURCE_DIR}/", "${CMAKE_SOURCE_DIR}/"}) {
    if (value.startsWith(QLatin1String(prefix))) {
      value.remove(0, int(qstrlen(prefix)));
      break;
    }
  }
  return QDir::cleanPath(value);
}

const char *const TCmakeProject::File_Name = "CMakeLists.txt";
const char *const TCmakeProject::Own_Statement_Marker = "# Files added by Formwright; later runs add to this list.";

QString TCmakeProject::File_Path(const QString &folder)
{
  if (folder.isEmpty() || folder.endsWith('/'))
    return folder + File_Name;
  return folder + '/' + File_Name;
}

QString TCmakeProject::Project_File_Path(const QString &file_name) const
{
  if (chosen_file != this)
    return chosen_file->Project_File_Path(File_Name);
  if (project_folder.isEmpty() || project_folder.endsWith('/'))
    return project_folder + file_name;
  return project_folder + '/' + file_name;
}

void TCmakeProject::Reset_Project(const QString &folder)
{
  project_folder = folder;
  subprojects.clear();
  obstacles.clear();
  include_obstacles.clear();
  included_targets.clear();
  included_makers.clear();
  included_texts.clear();
  included_automoc = false;
  chosen_file = this;
  file.Reset(File_Path(folder));
  Read_Text(QByteArray());
  chosen_target.clear();
  uncertain_entries.clear();
}

QStringList TCmakeProject::Find_Project_Files() const
{
  const QFileInfo info(File_Path(project_folder));
  if (info.exists() || info.isSymLink())
    return {File_Name};
  return {};
}

bool TCmakeProject::New_Project(const QString &base_name)
{
  file.Reset(File_Path(project_folder));
  const QString target = Is_Reserved_Target(base_name) ? base_name + "_app" : base_name;
  const QString text = QString(New_Project_Template)
                           .arg(target, qt_6_or_5 ? Finding_Qt_6_Or_5 : Finding_Qt_5,
                                qt_6_or_5 ? "Qt${QT_VERSION_MAJOR}::Widgets" : "Qt5::Widgets");
  return Read_Text(text.toUtf8());
}

bool TCmakeProject::Read_Text(const QByteArray &bytes)
{
  text = bytes;
  last_error.clear();
  targets.clear();
  obstacles = include_obstacles;
  unbuilt.clear();
  tested.clear();
  tested_names.clear();
  tested_collected = false;
  made_at.clear();
  project_name.clear();
  if (!Parse()) {
    commands.clear();
    return false;
  }
  Find_Targets();
  return true;
}

bool TCmakeProject::Read_Project(const QString &file_name)
{
  if (!Read_One(file_name))
    return false;
  Follow_Subdirectories(0);
  last_error = Outside_Message();
  return last_error.isEmpty();
}

bool TCmakeProject::Read_One(const QString &file_name)
{
  file.Reset(Project_File_Path(file_name));
  if (!file.Read()) {
    last_error = file.Failure_Message();
    return false;
  }
  if (!Read_Text(file.Original())) {
    file.Mark_Unread();
    return false;
  }
  // The functions of the files it includes count from the start of the
  // file: a call of one comes after its include() in every real project.
  Read_Includes(0);
  if (!included_makers.isEmpty() || !included_texts.isEmpty())
    Read_Text(file.Original());
  return true;
}

bool TCmakeProject::Write_Project(const QString &file_name, bool keep_backup)
{
  if (chosen_file != this) {
    const bool written = chosen_file->Write_Project(File_Name, keep_backup);
    last_error = chosen_file->Last_Error();
    return written;
  }
  const QString path = Project_File_Path(file_name);
  // Checked again where it is written: a folder linked elsewhere since it
  // was read is not the project's.
  if (!Inside_Project(project_folder)) {
    last_error = QString("Sub directory leads outside the project folder: %1").arg(relative_folder);
    return false;
  }
  if (path != file.Path())
    file.Reset(path);
  if (!file.Write(text, keep_backup)) {
    last_error = file.Failure_Message();
    return false;
  }
  return true;
}

QStringList TCmakeProject::Read_Warnings() const
{
  // A parent folder's setting holds for the folders below it.
  if (chosen_file->Uses_Automoc() || chosen_file->inherited_automoc)
    return {};
  const QString target = QString::fromUtf8(chosen_file->Target(chosen_target)->raw);
  return {QString("%1 does not switch on AUTOMOC, which the generated class needs: switch it on for the target "
                  "(set_target_properties(%2 PROPERTIES AUTOMOC ON)) or add the class header to the project's "
                  "qt_wrap_cpp() list")
              .arg(chosen_file->Relative_File(), target)};
}

// The entries go into the file that defines the target, relative to its
// folder.
bool TCmakeProject::Add_Run_Files(const QVector<TRunFile> &files, QStringList *added)
{
  QStringList entries;
  const QDir folder("/" + chosen_file->relative_folder);
  for (const TRunFile &run_file : files)
    entries.append(chosen_file == this ? run_file.entry : folder.relativeFilePath("/" + run_file.entry));
  const bool done = chosen_file->Add_Files(chosen_target, entries, added);
  last_error = chosen_file->Last_Error();
  return done;
}

bool TCmakeProject::Names_All(const QVector<TRunFile> &files) const
{
  const TTarget *target = chosen_file->Target(chosen_target);
  if (target == nullptr)
    return false;
  const TTargetFiles listed = chosen_file->Target_Files(target->name);
  const QDir folder("/" + chosen_file->relative_folder);
  for (const TRunFile &run_file : files) {
    const QString entry = chosen_file == this ? run_file.entry : folder.relativeFilePath("/" + run_file.entry);
    if (listed.names.count(Normalised_Path(entry)) == 0 && !listed.Globbed(entry))
      return false;
  }
  return true;
}

QStringList TCmakeProject::Added_Notes(const QStringList &added) const
{
  if (chosen_file != this)
    return chosen_file->Added_Notes(added);
  QStringList notes;
  if (!uncertain_entries.isEmpty())
    notes.append(QString("Cannot tell for certain whether target %1 already names %2; adding %3")
                     .arg(chosen_target, uncertain_entries.join(", "),
                          uncertain_entries.size() == 1 ? "it" : "them"));
  for (const QString &entry : added)
    notes.append(QString("Adding to target %1: %2").arg(chosen_target, entry));
  return notes;
}

QString TCmakeProject::Nothing_Added_Note(const QString &file_name) const
{
  return QString("Project file already names every file: %1")
      .arg(chosen_file == this ? file_name : chosen_file->Relative_File());
}

void TCmakeProject::Find_Targets()
{
  Find_Makers();
  for (int index = 0; index < commands.size(); ++index) {
    const TCommand &command = commands.at(index);
    if (command.name == "project" && command.depth == 0 && project_name.isEmpty() && !command.arguments.isEmpty())
      project_name = command.arguments.first().value;
    if (command.name == "add_test")
      Note_Tested(command);
    if (command.name == "include" && !command.deferred)
      Add_Included_Targets(index);
    // A target made inside a function or loop exists only when that runs.
    if (command.deferred)
      continue;
    if (const TMaker *maker = Maker(command.name)) {
      Add_Made_Targets(command, index, *maker);
      continue;
    }
    if (Is_Target_Wrapper(command))
      obstacles.append({command.name, Relative_File(), command.line,
                        secondary || command.testing || command.name.contains("test")});
    if (!Defines_Target(command)) {
      if (Target_Creators().contains(command.name) && !command.arguments.isEmpty())
        Note_Unbuilt(command);
      continue;
    }
    const TArgument &name = command.arguments.first();
    auto it = std::find_if(targets.begin(), targets.end(),
                           [&name](const TTarget &target) { return target.name == name.value; });
    bool excluded = false;
    for (const TArgument &argument : command.arguments)
      excluded = excluded || (!argument.quoted && argument.value == "EXCLUDE_FROM_ALL");
    if (it == targets.end()) {
      TTarget target;
      target.name = name.value;
      target.raw = name.raw;
      target.insert_after = command.top_end;
      target.conditional = command.conditional;
      target.shown = Resolved_Name(command, index);
      target.executable = command.name.endsWith("executable");
      target.kind = Target_Kind(command);
      target.secondary = secondary || excluded || command.testing;
      if (target.shown.contains('$'))
        target.values = Possible_Names(command, index);
      targets.append(target);
      continue;
    }
    it->executable = it->executable || command.name.endsWith("executable");
    it->insert_after = qMax(it->insert_after, command.top_end);
    it->conditional = it->conditional && command.conditional;
    it->secondary = it->secondary && (secondary || excluded || command.testing);
  }
}

void TCmakeProject::Add_Included_Targets(int index)
{
  const TCommand &command = commands.at(index);
  for (const TIncludedTarget &made : qAsConst(included_targets)) {
    if (made.command != index)
      continue;
    made_at[index].append(made.name);
    if (Target(made.name) != nullptr)
      continue;
    TTarget target;
    target.name = made.name;
    target.raw = made.name.toUtf8();
    target.insert_after = command.top_end;
    target.conditional = command.conditional;
    QStringList resolved;
    target.shown = made.name.contains('$') && Expand_Value(made.name, index, 0, &resolved) && resolved.size() == 1
                       ? resolved.first()
                       : made.name;
    target.executable = made.executable;
    target.kind = made.kind;
    target.secondary = made.secondary || secondary || command.testing;
    target.tested_only = made.tested_only;
    targets.append(target);
  }
}

// add_test(NAME name COMMAND target ...) or add_test(name target ...):
// the target is a test program.
void TCmakeProject::Note_Tested(const TCommand &command)
{
  const QVector<TArgument> &arguments = command.arguments;
  int at = arguments.size() >= 2 && arguments.first().value != "NAME" ? 1 : -1;
  for (int a = 0; a + 1 < arguments.size() && at < 0; ++a)
    if (!arguments.at(a).quoted && arguments.at(a).value == "COMMAND")
      at = a + 1;
  if (at < 0 || at >= arguments.size())
    return;
  QString value = arguments.at(at).value;
  static const QRegularExpression file("^\\$<TARGET_FILE:(.+)>$");
  const QRegularExpressionMatch match = file.match(value);
  if (match.hasMatch())
    value = match.captured(1);
  tested.append(value);
}

void TCmakeProject::Note_Unbuilt(const TCommand &command)
{
  QString what = "an INTERFACE library";
  for (const TArgument &argument : command.arguments) {
    if (!argument.quoted && argument.value == "IMPORTED")
      what = "an IMPORTED target";
    else if (!argument.quoted && argument.value == "ALIAS")
      what = "an ALIAS of another target";
  }
  unbuilt.append({Resolved_Name(command, int(&command - commands.constData())), what});
}

bool TCmakeProject::Choose_Target(const QString &requested, QString *target)
{
  QVector<TCandidate> candidates;
  for (const TTarget &candidate : qAsConst(targets))
    candidates.append({this, &candidate});
  TCandidate chosen{this, nullptr};
  if (!Pick_Target(candidates, obstacles, requested, &chosen))
    return false;
  *target = chosen.target->name;
  return true;
}

bool TCmakeProject::Uses_Automoc() const
{
  if (included_automoc)
    return true;
  for (const TCommand &command : commands) {
    if (command.name == "qt_standard_project_setup" || command.name == "qt6_standard_project_setup")
      return true;
    for (const TArgument &argument : command.arguments)
      if (argument.value == "CMAKE_AUTOMOC" || argument.value == "AUTOMOC")
        return true;
  }
  return false;
}

const TCmakeProject::TTarget *TCmakeProject::Target(const QString &name) const
{
  for (const TTarget &target : targets)
    if (target.name == name)
      return &target;
  return nullptr;
}

bool TCmakeProject::Add_Files(const QString &target_name, const QStringList &entries, QStringList *added)
{
  added->clear();
  const TTarget *target = Target(target_name);
  if (target == nullptr) {
    last_error = QString("No target %1 in %2.").arg(target_name, Relative_File());
    return false;
  }
  QStringList new_entries;
  const TTargetFiles listed = Target_Files(target->name);
  uncertain_entries.clear();
  for (const QString &entry : entries) {
    // CMake would read a backslash as a separator and "$<" as an expression
    // even in a quoted text, and splits at ";".
    if (entry.isEmpty() || entry.contains(';') || entry.contains('\n') || entry.contains('\r')
        || entry.contains(QChar(0)) || entry.contains('\\') || entry.contains("$<")) {
      last_error = QString("Cannot name the file in %1: %2").arg(Relative_File(), entry);
      return false;
    }
    // A pattern that matches the file takes it in when CMake runs again.
    if (listed.names.count(Normalised_Path(entry)) == 0 && !listed.Globbed(entry) && !new_entries.contains(entry))
      new_entries.append(entry);
  }
  if (new_entries.isEmpty())
    return true;
  for (const QString &entry : new_entries)
    if (listed.uncertain && Mentions(entry))
      uncertain_entries.append(entry);
  TTextSplice splice(text);
  const int own = Own_Statement(*target);
  if (own >= 0)
    Extend_Own_Statement(splice, own, new_entries);
  else
    Insert_Own_Statement(splice, *target, new_entries);
  // What was inserted is plain CMake, so the text reads again.
  const QByteArray edited = splice.Text();
  if (!Read_Text(edited)) {
    last_error = QString("Cannot add the files to %1.").arg(Relative_File());
    return false;
  }
  *added = new_entries;
  return true;
}

int TCmakeProject::Own_Statement(const TTarget &target) const
{
  for (int i = commands.size() - 1; i >= 0; --i)
    if (Is_Own_Statement(i, target.name))
      return i;
  return -1;
}

// The tool's statement as it writes it: below its marker, the target and
// PRIVATE, nothing but files after, and at top level or right inside the
// if(TARGET ...) the tool puts around it.
bool TCmakeProject::Is_Own_Statement(int index, const QString &target) const
{
  const TCommand &command = commands.at(index);
  const QVector<TArgument> &arguments = command.arguments;
  if (!command.own || command.name != "target_sources" || arguments.size() < 2
      || arguments.first().value != target || arguments.at(1).quoted || arguments.at(1).value != "PRIVATE")
    return false;
  for (int a = 2; a < arguments.size(); ++a) {
    const TArgument &argument = arguments.at(a);
    if (!argument.quoted && (argument.value == "PRIVATE" || argument.value == "PUBLIC"
                             || argument.value == "INTERFACE" || argument.value == "FILE_SET"))
      return false;
  }
  if (command.depth == 0)
    return true;
  if (command.depth != 1)
    return false;
  int holder = index - 1;
  while (holder >= 0 && commands.at(holder).depth != 0)
    --holder;
  if (holder < 0)
    return false;
  const TCommand &guard = commands.at(holder);
  return guard.name == "if" && guard.arguments.size() == 2 && !guard.arguments.at(0).quoted
         && guard.arguments.at(0).value == "TARGET" && guard.arguments.at(1).value == target;
}

// New entries go on lines of their own before the closing parenthesis, at
// the indentation of the last entry; a statement the user closed on the
// line of its last entry gets them on that line.
void TCmakeProject::Extend_Own_Statement(TTextSplice &splice, int index, const QStringList &entries)
{
  const TCommand &command = commands.at(index);
  const int close_line = text.lastIndexOf('\n', command.close - 1) + 1;
  QByteArray insertion;
  if (!Only_Blanks(text, close_line, command.close)) {
    for (const QString &entry : entries)
      insertion += ' ' + Argument_Text(entry);
    splice.Insert(command.close, insertion);
    return;
  }
  const int last = command.arguments.last().begin;
  const int last_line = text.lastIndexOf('\n', last - 1) + 1;
  const QByteArray indent = last_line > command.begin && Only_Blanks(text, last_line, last)
                                ? text.mid(last_line, last - last_line)
                                : Line_Indent(text, command.begin) + "  ";
  for (const QString &entry : entries)
    insertion += indent + Argument_Text(entry) + Line_End();
  splice.Insert(close_line, insertion);
}

// After the statement that makes the target, so that the target exists and
// nothing of the user's lies in between; a target made only under a
// condition gets the statement under the same one.
void TCmakeProject::Insert_Own_Statement(TTextSplice &splice, const TTarget &target, const QStringList &entries)
{
  const QByteArray line_end = Line_End();
  QByteArray block;
  if (target.insert_after == text.size() && !text.isEmpty() && !text.endsWith('\n'))
    block += line_end;
  block += line_end;
  QByteArray indent;
  if (target.conditional) {
    block += "if(TARGET " + target.raw + ")" + line_end;
    indent = "  ";
  }
  block += indent + Own_Statement_Marker + line_end;
  block += indent + "target_sources(" + target.raw + " PRIVATE" + line_end;
  for (const QString &entry : entries)
    block += indent + "  " + Argument_Text(entry) + line_end;
  block += indent + ")" + line_end;
  if (target.conditional)
    block += "endif()" + line_end;
  splice.Insert(target.insert_after, block);
}

// New lines end as the file's first line does.
QByteArray TCmakeProject::Line_End() const
{
  const int first = text.indexOf('\n');
  return first > 0 && text.at(first - 1) == '\r' ? "\r\n" : "\n";
}
