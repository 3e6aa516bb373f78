// The files a target's own sources name: its definitions, its
// target_sources statements and the variables that flow into those, as far
// as they can be followed for certain. A file named anywhere else (another
// target, install(FILES ...), a list that is taken apart again) does not
// make it part of the target.

#include "project/tcmakeproject.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int Max_Variable_Depth = 8;
const QChar Glob_Marker(1);

// Keywords of the commands that define a target or add to one; they name
// no file.
bool Is_Keyword(const QString &value)
{
  static const QStringList keywords = {"WIN32", "MACOSX_BUNDLE", "EXCLUDE_FROM_ALL", "STATIC", "SHARED", "MODULE",
                                       "OBJECT", "PRIVATE", "PUBLIC", "MANUAL_FINALIZATION", "CLASS_NAME",
                                       "OUTPUT_TARGETS"};
  return keywords.contains(value);
}

} // namespace

// Expands the references of one argument into the list elements CMake
// would make of it; false when a reference or an escape cannot be followed
// for certain.
bool TCmakeProject::Expand_Value(const QString &value, int before, int depth, QStringList *values) const
{
  if (value.contains("$<") || value.contains("\\;") || depth > Max_Variable_Depth)
    return false;
  static const QRegularExpression reference("\\$\\{([A-Za-z0-9/_.+-]+)\\}");
  QString expanded;
  int last = 0;
  auto match = reference.globalMatch(value);
  while (match.hasNext()) {
    const QRegularExpressionMatch found = match.next();
    QStringList variable;
    if (!Variable_Values(found.captured(1), before, depth + 1, &variable))
      return false;
    expanded += value.mid(last, found.capturedStart() - last) + variable.join(';');
    last = found.capturedEnd();
  }
  expanded += value.mid(last);
  // A reference left over is one that cannot be followed ($ENV{...}, a
  // nested one); a lone "$" is a character of the name.
  if (expanded.contains("${") || expanded.contains("$ENV{") || expanded.contains("$CACHE{"))
    return false;
  // A quoted list is split too, when the target's sources are read.
  values->append(expanded.split(';', Qt::SkipEmptyParts));
  return true;
}

// The value a variable holds at the command of that index, from set() and
// list(APPEND) statements that run for certain before it; false when
// anything else sets or changes it there.
bool TCmakeProject::Variable_Values(const QString &name, int before, int depth, QStringList *values) const
{
  values->clear();
  // A folder below starts with the variables of the folder above, as they
  // stood at its add_subdirectory().
  bool defined = parent != nullptr && parent->Variable_Values(name, parent_command, depth + 1, values);
  if (!defined)
    values->clear();
  for (int i = 0; i < before && i < commands.size(); ++i) {
    const TCommand &command = commands.at(i);
    const QVector<TArgument> &arguments = command.arguments;
    if (name == "PROJECT_NAME" && command.name == "project" && !arguments.isEmpty()) {
      if (command.conditional || command.deferred)
        return false;
      *values = QStringList(arguments.first().value);
      defined = true;
      continue;
    }
    if (command.name == "file" && arguments.size() >= 2 && arguments.at(1).value == name
        && (arguments.at(0).value == "GLOB" || arguments.at(0).value == "GLOB_RECURSE")) {
      if (command.conditional || command.deferred || !Glob_Values(command, i, depth, values))
        return false;
      defined = true;
      continue;
    }
    // Conditions and messages only read a variable.
    if (command.name == "if" || command.name == "elseif" || command.name == "message")
      continue;
    const bool is_set = command.name == "set" && !arguments.isEmpty() && arguments.first().value == name;
    const bool appends = command.name == "list" && arguments.size() >= 2 && arguments.at(0).value == "APPEND"
                         && arguments.at(1).value == name;
    bool mentions = false;
    for (const TArgument &argument : arguments)
      mentions = mentions || (!argument.quoted && argument.value == name);
    if (!is_set && !appends && !mentions)
      continue;
    if ((!is_set && !appends) || command.conditional || command.deferred)
      return false;
    if (is_set)
      values->clear();
    for (int a = is_set ? 1 : 2; a < arguments.size(); ++a) {
      const TArgument &argument = arguments.at(a);
      if (is_set && !argument.quoted && (argument.value == "CACHE" || argument.value == "PARENT_SCOPE"))
        return false;
      if (!Expand_Value(argument.value, i, depth, values))
        return false;
    }
    defined = true;
  }
  return defined;
}

// A file(GLOB ...) statement's patterns, each as one element that stands
// for the files it matches: Glob_Marker, "R" for a recursive one or "G",
// and the pattern relative to the folder of the project file.
bool TCmakeProject::Glob_Values(const TCommand &command, int before, int depth, QStringList *values) const
{
  values->clear();
  const QString kind = command.arguments.at(0).value == "GLOB_RECURSE" ? "R" : "G";
  for (int a = 2; a < command.arguments.size(); ++a) {
    const TArgument &argument = command.arguments.at(a);
    if (!argument.quoted && (argument.value == "CONFIGURE_DEPENDS" || argument.value == "FOLLOW_SYMLINKS"))
      continue;
    // Other options change what the elements are.
    if (!argument.quoted && (argument.value == "RELATIVE" || argument.value == "LIST_DIRECTORIES"))
      return false;
    QStringList patterns;
    if (!Expand_Value(Normalised_Path(argument.value), before, depth, &patterns))
      return false;
    for (const QString &pattern : patterns) {
      if (pattern.contains(Glob_Marker) || QDir::isAbsolutePath(pattern) || pattern.startsWith(".."))
        return false;
      values->append(Glob_Marker + kind + Normalised_Path(pattern));
    }
  }
  return true;
}

// Whether a file(GLOB ...) element, as Glob_Values makes it, matches the
// entry: "*" and "?" stay inside a folder, a recursive pattern's file part
// matches in every folder below its own.
bool TCmakeProject::Glob_Matches(const QString &glob, const QString &entry)
{
  const bool recursive = glob.at(1) == 'R';
  const QString pattern = glob.mid(2);
  if (!recursive)
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(entry).hasMatch();
  const int slash = pattern.lastIndexOf('/');
  const QString folder = slash < 0 ? QString() : pattern.left(slash);
  const QString name = pattern.mid(slash + 1);
  QString expression = "(.*/)?" + QRegularExpression::wildcardToRegularExpression(name).mid(2);
  expression.chop(2);
  if (!folder.isEmpty()) {
    QString prefix = QRegularExpression::wildcardToRegularExpression(folder).mid(2);
    prefix.chop(2);
    expression = prefix + "/" + expression;
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(entry).hasMatch();
}

// Names count for a definition made under a condition only when every
// definition of the target names them.
TCmakeProject::TTargetFiles TCmakeProject::Target_Files(const QString &target) const
{
  TTargetFiles files;
  std::set<QString> defined_everywhere;
  bool first_definition = true;
  bool all_definitions_conditional = true;
  for (int i = 0; i < commands.size(); ++i) {
    const TCommand &command = commands.at(i);
    if (command.deferred || command.arguments.isEmpty())
      continue;
    // A call of the project's own function names its files among its
    // arguments, wherever the name stands.
    const bool made_here = made_at.value(i).contains(target);
    if (!made_here && command.arguments.first().value != target)
      continue;
    const bool defines = made_here || Defines_Target(command);
    if (!defines && command.name != "target_sources")
      continue;
    // What an included file gives the target is not followed.
    if (made_here && (command.name == "include" || (Maker(command.name) != nullptr && Maker(command.name)->globs)))
      files.uncertain = true;
    std::set<QString> names;
    bool interface = false;
    for (int a = made_here ? 0 : 1; a < command.arguments.size(); ++a) {
      const TArgument &argument = command.arguments.at(a);
      if (!argument.quoted && (argument.value == "INTERFACE" || argument.value == "PRIVATE"
                               || argument.value == "PUBLIC" || argument.value == "FILE_SET")) {
        // Interface sources go to the targets that link this one.
        interface = argument.value == "INTERFACE";
        files.uncertain = files.uncertain || argument.value == "FILE_SET";
        continue;
      }
      if (interface || (!argument.quoted && Is_Keyword(argument.value)))
        continue;
      QStringList values;
      if (!Expand_Value(Normalised_Path(argument.value), i, 0, &values)) {
        files.uncertain = true;
        continue;
      }
      for (const QString &value : values) {
        if (value.startsWith(Glob_Marker))
          files.globs.append(value);
        else if (value.contains(Glob_Marker))
          files.uncertain = true;
        else
          names.insert(Normalised_Path(value));
      }
    }
    if (defines && command.conditional) {
      defined_everywhere = first_definition ? names : [&]() {
        std::set<QString> common;
        for (const QString &name : names)
          if (defined_everywhere.count(name) != 0)
            common.insert(name);
        return common;
      }();
      first_definition = false;
      continue;
    }
    if (defines) {
      all_definitions_conditional = false;
    } else if (command.conditional && !Is_Own_Statement(i, target)) {
      // A statement under a condition of the user's may not run.
      files.uncertain = files.uncertain || !names.empty();
      continue;
    }
    files.names.insert(names.begin(), names.end());
  }
  if (all_definitions_conditional)
    files.names.insert(defined_everywhere.begin(), defined_everywhere.end());
  return files;
}

bool TCmakeProject::TTargetFiles::Globbed(const QString &entry) const
{
  const QString path = Normalised_Path(entry);
  for (const QString &glob : globs)
    if (Glob_Matches(glob, path))
      return true;
  return false;
}

// Whether what the reader could not follow may name the entry: only when
// the project files read name its base name somewhere, or gather files by
// pattern or by folder in a way that was not followed. A file no text of
// the project mentions is named by none of its lists.
bool TCmakeProject::Mentions(const QString &entry) const
{
  const QByteArray base = QFileInfo(entry).completeBaseName().toUtf8().toLower();
  QList<QByteArray> texts = included_texts;
  for (const TCmakeProject *file = this; file != nullptr; file = file->parent)
    texts.append(file->text);
  for (const QByteArray &one : qAsConst(texts)) {
    const QByteArray lower = one.toLower();
    if (lower.contains(base) || lower.contains("glob") || lower.contains("aux_source_directory"))
      return true;
  }
  return false;
}
