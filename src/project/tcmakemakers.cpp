// The project's own functions and macros that make targets, and the files
// include() reads for them. A call of such a function makes the targets its
// body makes, with the names its arguments give them, when every one of
// them is named by an argument: a parameter, ARGV0, ARGN or a value
// cmake_parse_arguments() takes out of them. A call of one that makes a
// target by any other name stays what the reader cannot follow.

#include "project/tcmakeproject.h"

#include "project/tprojectfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int Max_Include_Depth = 8;

// The marks of a made name's template: an argument by its position, the
// value after a one-value keyword, the first argument no keyword takes.
const QChar Mark_Open(1);
const QChar Mark_Close(2);
// An argument of a call that stands for a list of unknown length.
const QString Unknown_Spread = QString(QChar(1)) + '*';

QString Position_Mark(int position)
{
  return Mark_Open + QString("A%1").arg(position) + Mark_Close;
}

const QStringList &Creators()
{
  static const QStringList creators = {"add_executable",     "add_library",    "qt_add_executable",
                                       "qt6_add_executable", "qt_add_library", "qt5_add_library",
                                       "qt6_add_library",    "qt_add_plugin",  "qt6_add_plugin"};
  return creators;
}

// A library that builds nothing of its own, or a name for another target.
bool Builds_Nothing(const TCmakeProject::TCommand &command)
{
  for (const TCmakeProject::TArgument &argument : command.arguments)
    if (!argument.quoted && (argument.value == "IMPORTED" || argument.value == "ALIAS"))
      return true;
  return command.arguments.size() > 1 && command.arguments.at(1).value == "INTERFACE";
}

bool Names_Tests(const QString &name)
{
  return name.contains("test", Qt::CaseInsensitive);
}

// Modules outside the project known to switch automatic moc on.
bool Switches_On_Automoc(const QString &module)
{
  static const QStringList modules = {"KDECMakeSettings"};
  return modules.contains(module);
}

} // namespace

// What a target-making command makes, in the words of the choice's list.
QString TCmakeProject::Target_Kind(const TCommand &command)
{
  if (command.name.endsWith("executable"))
    return "executable";
  if (command.name.endsWith("plugin"))
    return "plugin";
  for (const TArgument &argument : command.arguments) {
    if (argument.quoted)
      continue;
    if (argument.value == "STATIC")
      return "static library";
    if (argument.value == "SHARED")
      return "shared library";
    if (argument.value == "MODULE")
      return "module library";
    if (argument.value == "OBJECT")
      return "object library";
  }
  return "library";
}

const TCmakeProject::TMaker *TCmakeProject::Maker(const QString &name) const
{
  for (int i = makers.size() - 1; i >= 0; --i)
    if (makers.at(i).name == name)
      return &makers.at(i);
  return nullptr;
}

// The functions and macros of the file that make targets, after those of
// the files read before and the files it includes; a later definition of
// a name replaces an earlier one, as in CMake.
void TCmakeProject::Find_Makers()
{
  makers = Module_Makers();
  for (const TMaker &maker : qAsConst(inherited_makers))
    Add_Maker(makers, maker);
  for (const TMaker &maker : qAsConst(included_makers))
    Add_Maker(makers, maker);
  definitions.clear();
  for (int i = 0; i < commands.size(); ++i) {
    const TCommand &command = commands.at(i);
    if ((command.name == "function" || command.name == "macro") && !command.arguments.isEmpty())
      definitions.insert(command.arguments.first().value.toLower(), i);
  }
  QStringList visiting;
  for (int i = 0; i < commands.size(); ++i) {
    const TCommand &command = commands.at(i);
    if ((command.name == "function" || command.name == "macro") && !command.arguments.isEmpty())
      Follow_Maker(i, makers, visiting);
  }
}

// Functions of widely used modules that make a target of the name their
// first argument gives, which target_sources() extends as any other.
QVector<TCmakeProject::TMaker> TCmakeProject::Module_Makers()
{
  static const struct
  {
    const char *name;
    const char *kind;
    bool executable;
    bool tests;
  } known[] = {{"kcoreaddons_add_plugin", "plugin", false, false},
               {"kde4_add_executable", "executable", true, false},
               {"kde4_add_library", "library", false, false},
               {"kde4_add_plugin", "plugin", false, false},
               {"kde4_add_unit_test", "executable", true, true},
               {"swig_add_library", "library", false, false},
               {"pybind11_add_module", "module library", false, false},
               {"cuda_add_executable", "executable", true, false},
               {"cuda_add_library", "library", false, false}};
  QVector<TMaker> makers;
  for (const auto &one : known) {
    TMaker maker;
    maker.name = one.name;
    maker.parameters = QStringList{"name"};
    maker.made.append({Position_Mark(0), QString(one.kind), one.executable});
    maker.tests = one.tests;
    makers.append(maker);
  }
  return makers;
}

// A later definition of a name replaces an earlier one, as in CMake.
void TCmakeProject::Add_Maker(QVector<TMaker> &found, const TMaker &maker)
{
  for (int m = found.size() - 1; m >= 0; --m)
    if (found.at(m).name == maker.name)
      found.remove(m);
  found.append(maker);
}

// The template of a name written in the body: references to the maker's
// arguments become marks, to its own variables their templates, to other
// variables stay as written (the caller's scope resolves them); an empty
// text when the name cannot be told from the arguments.
QString TCmakeProject::Body_Template(const TMaker &maker, const QString &value,
                                     const QHash<QString, QString> &locals) const
{
  if (value.contains("${${") || value.contains("$<") || value.contains("$ENV{") || value.contains(Mark_Open))
    return QString();
  static const QRegularExpression reference("\\$\\{([A-Za-z0-9/_.+-]+)\\}");
  static const QRegularExpression argv("^ARGV([0-9]+)$");
  QString result;
  int last = 0;
  auto match = reference.globalMatch(value);
  while (match.hasNext()) {
    const QRegularExpressionMatch found = match.next();
    const QString name = found.captured(1);
    QString piece;
    const int parameter = maker.parameters.indexOf(name);
    const QRegularExpressionMatch position = argv.match(name);
    if (parameter >= 0) {
      piece = Position_Mark(parameter);
    } else if (position.hasMatch()) {
      piece = Position_Mark(position.captured(1).toInt());
    } else if (name == "ARGN") {
      piece = Position_Mark(maker.parameters.size());
    } else if (!maker.prefix.isEmpty() && name.startsWith(maker.prefix + "_")) {
      const QString key = name.mid(maker.prefix.size() + 1);
      if (key == "UNPARSED_ARGUMENTS")
        piece = Mark_Open + QString("U") + Mark_Close;
      else if (maker.one_value.contains(key))
        piece = Mark_Open + ("K" + key) + Mark_Close;
      else
        return QString();
    } else if (locals.contains(name)) {
      piece = locals.value(name);
      if (piece.isEmpty())
        return QString();
    } else {
      piece = found.captured(0);
    }
    result += value.mid(last, found.capturedStart() - last) + piece;
    last = found.capturedEnd();
  }
  result += value.mid(last);
  QString rest = result;
  rest.remove(QRegularExpression("\\$\\{[A-Za-z0-9/_.+-]+\\}"));
  if (result.isEmpty() || rest.contains('$') || result.contains(';'))
    return QString();
  return result;
}

// The name a template gives the arguments of a call; false when the
// arguments do not tell it.
bool TCmakeProject::Substitute(const TMaker &maker, const QString &made, const QStringList &arguments, QString *name)
{
  name->clear();
  int last = 0;
  while (true) {
    const int open = made.indexOf(Mark_Open, last);
    if (open < 0)
      break;
    const int close = made.indexOf(Mark_Close, open);
    *name += made.mid(last, open - last);
    const QString mark = made.mid(open + 1, close - open - 1);
    last = close + 1;
    QString value;
    if (mark.startsWith('A')) {
      const int position = mark.mid(1).toInt();
      if (position >= arguments.size())
        return false;
      for (int a = 0; a <= position; ++a)
        if (arguments.at(a) == Unknown_Spread)
          return false;
      value = arguments.at(position);
    } else {
      // The walk cmake_parse_arguments makes over the arguments.
      if (maker.parse_from < 0)
        return false;
      const QString key = mark.mid(1);
      bool found = false;
      bool in_list = false;
      for (int a = maker.parse_from; a < arguments.size() && !found; ++a) {
        const QString &argument = arguments.at(a);
        if (argument == Unknown_Spread) {
          if (!in_list)
            return false;
          continue;
        }
        if (maker.one_value.contains(argument)) {
          in_list = false;
          if (mark.startsWith('K') && argument == key) {
            if (a + 1 >= arguments.size() || arguments.at(a + 1) == Unknown_Spread)
              return false;
            value = arguments.at(a + 1);
            found = true;
          }
          ++a;
        } else if (maker.options.contains(argument)) {
          in_list = false;
        } else if (maker.multi_value.contains(argument)) {
          in_list = true;
        } else if (!in_list && mark == "U") {
          value = argument;
          found = true;
        }
      }
      if (!found)
        return false;
    }
    if (value.isEmpty())
      return false;
    *name += value;
  }
  *name += made.mid(last);
  return !name->isEmpty();
}

// Follows the function or macro defined at the command of that index;
// adds it to the makers when its body makes targets. Functions it calls
// that are defined further down the file are followed first.
bool TCmakeProject::Follow_Maker(int begin, QVector<TMaker> &found, QStringList &visiting)
{
  const TCommand &definition = commands.at(begin);
  TMaker maker;
  maker.name = definition.arguments.first().value.toLower();
  if (visiting.contains(maker.name))
    return false;
  visiting.append(maker.name);
  for (int a = 1; a < definition.arguments.size(); ++a)
    maker.parameters.append(definition.arguments.at(a).value);
  maker.tests = Names_Tests(maker.name);
  bool makes = false;
  QHash<QString, QString> locals;
  QHash<QString, QStringList> lists;
  int nesting = 0;
  for (int i = begin + 1; i < commands.size(); ++i) {
    const TCommand &command = commands.at(i);
    const QVector<TArgument> &arguments = command.arguments;
    if (command.name == "function" || command.name == "macro")
      ++nesting;
    if (command.name == "endfunction" || command.name == "endmacro") {
      if (nesting-- == 0)
        break;
      continue;
    }
    if (nesting > 0)
      continue;
    if (command.name == "set" && !arguments.isEmpty()) {
      const QString variable = arguments.first().value;
      QStringList values;
      for (int a = 1; a < arguments.size(); ++a)
        values.append(arguments.at(a).value);
      const bool parent_scope = values.contains("PARENT_SCOPE");
      if (parent_scope)
        continue;
      locals.insert(variable, values.size() == 1 ? Body_Template(maker, values.first(), locals) : QString());
      lists.insert(variable, values.join(';').split(';', Qt::SkipEmptyParts));
      continue;
    }
    if (command.name == "cmake_parse_arguments" && arguments.size() >= 4) {
      int first = 0;
      if (arguments.first().value == "PARSE_ARGV") {
        maker.parse_from = arguments.size() >= 6 ? arguments.at(1).value.toInt() : -1;
        first = 2;
      } else if (arguments.size() >= 5) {
        const QString rest = arguments.at(4).value;
        maker.parse_from = rest == "${ARGN}" ? maker.parameters.size() : rest == "${ARGV}" ? 0 : -1;
      }
      if (arguments.size() < first + 4)
        continue;
      maker.prefix = arguments.at(first).value;
      QStringList *keywords[] = {&maker.options, &maker.one_value, &maker.multi_value};
      for (int k = 0; k < 3; ++k) {
        const QString value = arguments.at(first + 1 + k).value;
        static const QRegularExpression whole("^\\$\\{([A-Za-z0-9_]+)\\}$");
        const QRegularExpressionMatch variable = whole.match(value);
        if (variable.hasMatch() && lists.contains(variable.captured(1)))
          *keywords[k] = lists.value(variable.captured(1));
        else if (value.contains('$'))
          maker.parse_from = -1;
        else
          *keywords[k] = value.split(';', Qt::SkipEmptyParts);
      }
      continue;
    }
    if (command.name == "add_test")
      maker.tests = true;
    if (command.name == "file" && !arguments.isEmpty()
        && (arguments.first().value == "GLOB" || arguments.first().value == "GLOB_RECURSE"))
      maker.globs = true;
    if (Creators().contains(command.name) && !arguments.isEmpty()) {
      makes = true;
      if (Builds_Nothing(command))
        continue;
      // A name that no argument gives is the same at every call.
      const QString name = Body_Template(maker, arguments.first().value, locals);
      if (!name.contains(Mark_Open))
        maker.followed = false;
      else
        maker.made.append({name, Target_Kind(command), command.name.endsWith("executable")});
      continue;
    }
    const TMaker *inner = nullptr;
    for (int m = found.size() - 1; m >= 0 && inner == nullptr; --m)
      if (found.at(m).name == command.name)
        inner = &found.at(m);
    // A function of this file defined further down.
    const int later = definitions.value(command.name, -1);
    if (inner == nullptr && later > begin && Follow_Maker(later, found, visiting))
      inner = &found.last();
    if (inner != nullptr) {
      makes = true;
      const TMaker called = *inner;
      maker.followed = maker.followed && called.followed;
      maker.tests = maker.tests || called.tests;
      maker.globs = maker.globs || called.globs;
      QStringList values;
      for (const TArgument &argument : arguments) {
        const bool spread = !argument.quoted && (argument.value.contains("${ARGN}") || argument.value.contains("${ARGV}")
                                                 || argument.value.contains("_UNPARSED_ARGUMENTS}"));
        values.append(spread ? Unknown_Spread : argument.value);
      }
      for (const TMaker::TMade &made : called.made) {
        QString name;
        const QString body_name = Substitute(called, made.name, values, &name) ? Body_Template(maker, name, locals)
                                                                               : QString();
        if (!body_name.contains(Mark_Open))
          maker.followed = false;
        else
          maker.made.append({body_name, made.kind, made.executable});
      }
      continue;
    }
    if (Is_Target_Wrapper(command)) {
      makes = true;
      maker.followed = false;
      maker.tests = maker.tests || Names_Tests(command.name);
    }
  }
  visiting.removeAll(maker.name);
  if (!makes)
    return false;
  Add_Maker(found, maker);
  return true;
}

// The targets a call of a maker makes; a call whose arguments do not tell
// their names is an obstacle.
void TCmakeProject::Add_Made_Targets(const TCommand &command, int index, const TMaker &maker)
{
  const bool tests = maker.tests || command.testing || secondary;
  if (!maker.followed)
    obstacles.append({command.name, Relative_File(), command.line, tests});
  // A list flowing into the arguments is split, as CMake splits it.
  QStringList values;
  for (const TArgument &argument : command.arguments) {
    if (argument.quoted || !argument.value.contains("${")) {
      values.append(argument.value);
      continue;
    }
    QStringList expanded;
    if (!Expand_Value(argument.value, index, 0, &expanded))
      values.append(Unknown_Spread);
    else if (expanded.size() == 1)
      values.append(argument.value);
    else
      values.append(expanded);
  }
  static const QRegularExpression plain("^[A-Za-z0-9_.+@:~${}-]+$");
  for (const TMaker::TMade &made : maker.made) {
    QString name;
    if (!Substitute(maker, made.name, values, &name) || !plain.match(name).hasMatch()) {
      obstacles.append({command.name, Relative_File(), command.line, tests});
      continue;
    }
    made_at[index].append(name);
    auto it = std::find_if(targets.begin(), targets.end(), [&name](const TTarget &target) { return target.name == name; });
    if (it != targets.end()) {
      it->insert_after = qMax(it->insert_after, command.top_end);
      it->conditional = it->conditional && command.conditional;
      continue;
    }
    TTarget target;
    target.name = name;
    target.raw = name.toUtf8();
    target.insert_after = command.top_end;
    target.conditional = command.conditional;
    QStringList resolved;
    target.shown = name.contains('$') && Expand_Value(name, index, 0, &resolved) && resolved.size() == 1
                       ? resolved.first()
                       : name;
    target.executable = made.executable;
    target.kind = made.kind + " made by " + maker.name;
    target.secondary = command.testing || secondary;
    target.tested_only = maker.tests;
    targets.append(target);
  }
}

QString TCmakeProject::Root_Folder() const
{
  if (relative_folder.isEmpty())
    return project_folder;
  return project_folder.left(project_folder.size() - relative_folder.size() - 1);
}

// The folders CMAKE_MODULE_PATH names inside the project, as far as they
// are written plainly: set() and list() statements of this file and the
// files above it, whatever their conditions.
QStringList TCmakeProject::Module_Folders(int before) const
{
  QStringList folders;
  if (parent != nullptr)
    folders = parent->Module_Folders(parent_command);
  for (int i = 0; i < before && i < commands.size(); ++i) {
    const TCommand &command = commands.at(i);
    const QVector<TArgument> &arguments = command.arguments;
    int first = -1;
    if (command.name == "set" && !arguments.isEmpty() && arguments.first().value == "CMAKE_MODULE_PATH")
      first = 1;
    else if (command.name == "list" && arguments.size() >= 2 && arguments.at(1).value == "CMAKE_MODULE_PATH")
      first = arguments.first().value == "INSERT" ? 3 : 2;
    for (int a = first < 0 ? arguments.size() : first; a < arguments.size(); ++a) {
      for (const QString &value : arguments.at(a).value.split(';', Qt::SkipEmptyParts)) {
        const QString folder = Include_Path_Of(value, i);
        if (!folder.isEmpty())
          folders.prepend(folder);
      }
    }
  }
  return folders;
}

// A path written in the file as an absolute one, when the spellings of the
// project's folders in front of it or a relative path tell where it is.
QString TCmakeProject::Include_Path_Of(const QString &value, int index) const
{
  QString rest = value;
  QString base = project_folder;
  const struct
  {
    const char *prefix;
    QString folder;
  } prefixes[] = {{"${CMAKE_CURRENT_SOURCE_DIR}", project_folder},
                  {"${CMAKE_CURRENT_LIST_DIR}", list_folder.isEmpty() ? project_folder : list_folder},
                  {"${CMAKE_SOURCE_DIR}", Root_Folder()}};
  bool found = false;
  for (const auto &prefix : prefixes) {
    if (rest.startsWith(QLatin1String(prefix.prefix))) {
      rest.remove(0, int(qstrlen(prefix.prefix)));
      base = prefix.folder;
      found = true;
      break;
    }
  }
  // ${PROJECT_SOURCE_DIR} and ${Name_SOURCE_DIR}: the folder of the
  // project() of that name, in this file or one above.
  static const QRegularExpression project_folder_reference("^\\$\\{([A-Za-z0-9_.+-]*)_SOURCE_DIR\\}");
  const QRegularExpressionMatch match = project_folder_reference.match(rest);
  if (!found && match.hasMatch()) {
    const QString name = match.captured(1);
    for (const TCmakeProject *file = this; file != nullptr; file = file->parent) {
      if (!file->project_name.isEmpty() && (name == "PROJECT" || name == file->project_name)) {
        rest.remove(0, match.capturedLength());
        base = file->project_folder;
        found = true;
        break;
      }
    }
  }
  QStringList values;
  if (!Expand_Value(rest, index, 0, &values) || values.size() > 1)
    return QString();
  rest = values.isEmpty() ? QString() : values.first();
  if (found && rest.startsWith('/'))
    rest.remove(0, 1);
  else if (QDir::isAbsolutePath(rest))
    return QString();
  return QDir::cleanPath(base + '/' + rest);
}

// The file an include() reads when it lies inside the project: a path, or
// a module in a folder of CMAKE_MODULE_PATH inside the project.
QString TCmakeProject::Include_Path(const TCommand &command, int index) const
{
  if (command.arguments.isEmpty())
    return QString();
  const QString value = command.arguments.first().value;
  QString path;
  if (!value.contains('/') && !value.endsWith(".cmake", Qt::CaseInsensitive) && !value.contains('$')) {
    for (const QString &folder : Module_Folders(index)) {
      const QString candidate = folder + '/' + value + ".cmake";
      if (QFileInfo(candidate).isFile()) {
        path = candidate;
        break;
      }
    }
  } else {
    path = Include_Path_Of(value, index);
  }
  if (path.isEmpty())
    return QString();
  const QString relative = QDir(Root_Folder()).relativeFilePath(path);
  // Through a link, a file elsewhere is not the project's.
  if (relative.startsWith("..") || QDir::isAbsolutePath(relative) || !QFileInfo(path).isFile()
      || !Inside_Project(path))
    return QString();
  return path;
}

// The files include() reads inside the project, for the functions they
// define and whether they switch automatic moc on; a module known to
// switch it on counts as well. A target an included file makes itself is
// one the tool cannot add to there.
void TCmakeProject::Read_Includes(int depth)
{
  included_makers.clear();
  included_texts.clear();
  include_obstacles.clear();
  included_targets.clear();
  included_automoc = false;
  for (int i = 0; i < commands.size(); ++i) {
    const TCommand &command = commands.at(i);
    if (command.name != "include" || command.deferred || command.arguments.isEmpty())
      continue;
    if (Switches_On_Automoc(command.arguments.first().value)) {
      included_automoc = true;
      continue;
    }
    const QString path = Include_Path(command, i);
    if (path.isEmpty() || depth >= Max_Include_Depth)
      continue;
    TCmakeProject included;
    included.project_folder = project_folder;
    included.relative_folder = relative_folder;
    included.list_folder = QFileInfo(path).path();
    included.parent = this;
    included.parent_command = i;
    included.inherited_makers = makers;
    included.secondary = secondary;
    included.file.Reset(path);
    if (!included.file.Read() || !included.Read_Text(included.file.Original()))
      continue;
    included.Read_Includes(depth + 1);
    if (!included.included_makers.isEmpty() || included.included_automoc)
      included.Read_Text(included.file.Original());
    const QString name = QDir(Root_Folder()).relativeFilePath(path);
    included_texts.append(included.file.Original());
    included_texts += included.included_texts;
    included_automoc = included_automoc || included.Uses_Automoc();
    for (const TMaker &maker : qAsConst(included.makers)) {
      Add_Maker(included_makers, maker);
      Add_Maker(makers, maker);
    }
    // A target the included file makes is made at the include().
    for (const TTarget &target : qAsConst(included.targets))
      included_targets.append({i, target.name, target.kind + (target.kind.contains(" made by ") ? " in " : " made in ") + name,
                               target.executable, target.secondary, target.tested_only});
    for (const TObstacle &obstacle : qAsConst(included.obstacles))
      include_obstacles.append({obstacle.what + " in " + name, Relative_File(), command.line, obstacle.tests});
  }
}
