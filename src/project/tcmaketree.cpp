// The project files of a CMake project below its top folder, as
// add_subdirectory() joins them, and the choice of a target among all of
// them. Only folders that can be told for certain are followed; what
// cannot is kept as an obstacle, which the message for a missing target
// names.

#include "project/tcmakeproject.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Deeper than any real project nests its folders; ends a loop of folders.
constexpr int Max_Folder_Depth = 16;

QString Joined(const QString &folder, const QString &name)
{
  return folder.isEmpty() ? name : folder + '/' + name;
}

// The path, with every link resolved, lies in the folder (or is it).
bool Lies_Inside(const QString &folder, const QString &path)
{
  const QString top = QFileInfo(folder).canonicalFilePath();
  const QString resolved = QFileInfo(path).canonicalFilePath();
  return !top.isEmpty() && !resolved.isEmpty() && (resolved == top || resolved.startsWith(top + '/'));
}

} // namespace

bool TCmakeProject::Inside_Project(const QString &path) const
{
  const TCmakeProject *top = this;
  while (top->parent != nullptr)
    top = top->parent;
  return Lies_Inside(top->project_folder, path);
}

QString TCmakeProject::Relative_File() const
{
  return Joined(relative_folder, File_Name);
}

// The name as CMake resolves it when the tool can follow it for certain to
// one element, otherwise as written.
QString TCmakeProject::Resolved_Name(const TCommand &command, int index) const
{
  const QString &name = command.arguments.first().value;
  QStringList values;
  if (name.contains('$') && Expand_Value(name, index, 0, &values) && values.size() == 1)
    return values.first();
  return name;
}

// A folder of tests, examples, benchmarks or code taken from elsewhere.
bool TCmakeProject::Is_Secondary_Folder() const
{
  static const QRegularExpression secondary(
      "^(.*tests?|testing|tests?[_-].*|examples?|demos?|samples?|benchmarks?|bench|"
      "3rd[-_]?party|third[-_]?party|external|extern|vendor|vendored|deps|contrib)$",
      QRegularExpression::CaseInsensitiveOption);
  for (const QString &part : relative_folder.split('/', Qt::SkipEmptyParts))
    if (secondary.match(part).hasMatch())
      return true;
  return false;
}

// The names a target named by a variable can take when the variable is set
// to one plain value in each of several branches (if(APPLE) ... else()).
QStringList TCmakeProject::Possible_Names(const TCommand &command, int index) const
{
  static const QRegularExpression one_reference("^([^$]*)\\$\\{([A-Za-z0-9_]+)\\}([^$]*)$");
  const QRegularExpressionMatch match = one_reference.match(command.arguments.first().value);
  QStringList values;
  if (!match.hasMatch() || !Single_Set_Values(match.captured(2), index, &values))
    return {};
  QStringList names;
  for (const QString &value : qAsConst(values))
    if (!names.contains(match.captured(1) + value + match.captured(3)))
      names.append(match.captured(1) + value + match.captured(3));
  return names.size() > 1 ? names : QStringList();
}

// Every value the variable is set to before the command, in this file and
// those above it, when each set() gives it one value that is known; false
// when anything else changes it.
bool TCmakeProject::Single_Set_Values(const QString &variable, int before, QStringList *values) const
{
  if (parent != nullptr && !parent->Single_Set_Values(variable, parent_command, values))
    return false;
  for (int i = 0; i < before && i < commands.size(); ++i) {
    const TCommand &command = commands.at(i);
    if (command.name == "if" || command.name == "elseif" || command.name == "message")
      continue;
    const QVector<TArgument> &arguments = command.arguments;
    const bool is_set = command.name == "set" && !arguments.isEmpty() && arguments.first().value == variable;
    bool mentions = false;
    for (const TArgument &argument : arguments)
      mentions = mentions || (!argument.quoted && argument.value == variable);
    if (!is_set && !mentions)
      continue;
    if (!is_set || command.deferred || arguments.size() < 2)
      return false;
    QStringList expanded;
    if (!Expand_Value(arguments.at(1).value, i, 0, &expanded) || expanded.size() != 1)
      return false;
    if (arguments.size() > 2 && (arguments.at(2).quoted || arguments.at(2).value != "CACHE"))
      return false;
    if (!values->contains(expanded.first()))
      values->append(expanded.first());
  }
  return true;
}

QVector<TCmakeProject::TMaker> TCmakeProject::Follow_Subdirectories(int depth)
{
  // A function defined in one folder can be called in the folders after it.
  QVector<TMaker> known = makers;
  for (int i = 0; i < commands.size(); ++i) {
    const TCommand &command = commands.at(i);
    if (command.name != "add_subdirectory" || command.deferred || command.arguments.isEmpty())
      continue;
    const TArgument &argument = command.arguments.first();
    QStringList values;
    if (!Expand_Value(Normalised_Path(argument.value), i, 0, &values) || values.size() != 1) {
      obstacles.append({"add_subdirectory(" + QString::fromUtf8(argument.raw) + ")", Relative_File(), command.line,
                        secondary || command.testing});
      continue;
    }
    // A folder outside the project is not the project's.
    const QString folder = QDir::cleanPath(values.first());
    if (QDir::isAbsolutePath(folder) || folder == "." || folder == ".." || folder.startsWith("../"))
      continue;
    const QString relative = Joined(relative_folder, folder);
    const QString root = Root_Folder();
    if (!QFileInfo(File_Path(Joined(root, relative))).isFile() || depth >= Max_Folder_Depth)
      continue;
    // A folder linked to one elsewhere is someone else's: its file is
    // neither read nor ever written.
    if (!Lies_Inside(root, Joined(root, relative))) {
      outside_folders.append({relative, Relative_File(), command.line});
      continue;
    }
    bool excluded = false;
    for (int a = 1; a < command.arguments.size(); ++a)
      excluded = excluded || (!command.arguments.at(a).quoted && command.arguments.at(a).value == "EXCLUDE_FROM_ALL");
    auto child = std::make_unique<TCmakeProject>();
    child->Reset_Project(Joined(root, relative));
    child->relative_folder = relative;
    child->inherited_automoc = inherited_automoc || Uses_Automoc();
    child->parent = this;
    child->inherited_makers = known;
    child->parent_command = i;
    child->secondary = secondary || excluded || command.testing || child->Is_Secondary_Folder();
    if (!child->Read_One(File_Name)) {
      obstacles.append({"add_subdirectory(" + QString::fromUtf8(argument.raw) + "): " + child->Last_Error(),
                        Relative_File(), command.line, child->secondary});
      continue;
    }
    known = child->Follow_Subdirectories(depth + 1);
    subprojects.push_back(std::move(child));
  }
  return known;
}

void TCmakeProject::Collect_Candidates(QVector<TCandidate> &candidates) const
{
  for (const TTarget &target : qAsConst(targets))
    candidates.append({this, &target});
  for (const auto &child : subprojects)
    child->Collect_Candidates(candidates);
}

void TCmakeProject::Collect_Obstacles(QVector<TObstacle> &found) const
{
  found += obstacles;
  for (const auto &child : subprojects)
    child->Collect_Obstacles(found);
}

void TCmakeProject::Collect_Unbuilt(QVector<TUnbuilt> &found) const
{
  found += unbuilt;
  for (const auto &child : subprojects)
    child->Collect_Unbuilt(found);
}

void TCmakeProject::Collect_Tested(QStringList &names) const
{
  names += tested;
  for (const auto &child : subprojects)
    child->Collect_Tested(names);
}

QString TCmakeProject::Outside_Message() const
{
  QVector<const TCmakeProject *> files = {this};
  for (int i = 0; i < files.size(); ++i) {
    if (!files[i]->outside_folders.isEmpty()) {
      const TObstacle &first = files[i]->outside_folders.first();
      return QString("Sub directory leads outside the project folder: %1 (%2, line %3)")
          .arg(first.what, first.file)
          .arg(first.line);
    }
    for (const auto &child : files[i]->subprojects)
      files.append(child.get());
  }
  return QString();
}

// A target that the files below define in more than one place (the
// branches of an if()) would get the files in one of them only.
bool TCmakeProject::Defined_Once(const QVector<TCandidate> &candidates, const TCandidate &chosen)
{
  QStringList places;
  for (const TCandidate &candidate : candidates)
    // ${PROJECT_NAME} of two folders are two targets when their projects
    // differ: the name as resolved tells.
    if (candidate.target->shown == chosen.target->shown && !places.contains(candidate.file->Relative_File()))
      places.append(candidate.file->Relative_File());
  if (places.size() < 2)
    return true;
  last_error = QString("Target %1 is defined in more than one place: %2; the files would go to one of them only.")
                   .arg(chosen.target->shown, places.join(", "));
  return false;
}

QString TCmakeProject::No_Target_Message() const
{
  QVector<TObstacle> found;
  Collect_Obstacles(found);
  if (!found.isEmpty()) {
    const TObstacle &first = found.first();
    return QString("No target in %1 to add the files to: cannot follow %2 (%3, line %4).")
        .arg(Relative_File(), first.what, first.file)
        .arg(first.line);
  }
  QVector<TUnbuilt> libraries;
  Collect_Unbuilt(libraries);
  QStringList named;
  for (const TUnbuilt &library : qAsConst(libraries))
    named.append(library.name + " is " + library.what);
  if (!named.isEmpty())
    return QString("No target in %1 to add the files to: %2, which %3; the files go to a target made by "
                   "add_executable or add_library.")
        .arg(Relative_File(), named.join(", "),
             named.size() == 1 ? "builds nothing of its own" : "build nothing of their own");
  return QString("No target in %1 to add the files to (add_executable or add_library).").arg(Relative_File());
}

// Applications before libraries, tests, examples and vendored code after
// the others; otherwise in the order they are defined. A target that only
// add_test() runs counts as a test.
QVector<TCmakeProject::TCandidate> TCmakeProject::Ranked(const QVector<TCandidate> &candidates) const
{
  QVector<TCandidate> ranked[6];
  for (const TCandidate &candidate : candidates)
    ranked[2 * Standing(candidate) + (candidate.target->executable ? 0 : 1)].append(candidate);
  return ranked[0] + ranked[1] + ranked[2] + ranked[3] + ranked[4] + ranked[5];
}

// 0 for a target of the project's own, 1 for one that add_test() runs or
// a function of tests makes (a program may run itself as a test), 2 for
// one in a folder of tests or vendored code, left out of "all" or made
// only when tests are built.
int TCmakeProject::Standing(const TCandidate &candidate) const
{
  const TTarget &target = *candidate.target;
  if (target.secondary)
    return 2;
  if (target.tested_only)
    return 1;
  if (tested_names.isEmpty() && !tested_collected) {
    tested_collected = true;
    Collect_Tested(tested_names);
  }
  return tested_names.contains(target.name) || tested_names.contains(target.shown) ? 1 : 0;
}

QVector<TCmakeProject::TListing> TCmakeProject::Ranked_Targets() const
{
  QVector<TCandidate> candidates;
  Collect_Candidates(candidates);
  QVector<TListing> listing;
  for (const TCandidate &candidate : Ranked(candidates)) {
    const TTarget &target = *candidate.target;
    listing.append({target.shown, target.values, candidate.file->relative_folder, target.kind,
                    Standing(candidate) > 0});
  }
  return listing;
}

// A name set in if() branches is offered under each value it can take.
QString TCmakeProject::Listed_Name(const TCandidate &candidate)
{
  const TTarget &target = *candidate.target;
  const QString folder = candidate.file->relative_folder.isEmpty() ? "./" : candidate.file->relative_folder + '/';
  if (!target.values.isEmpty())
    return QString("%1 (%2, %3 in %4)").arg(target.values.join(" or "), target.shown, target.kind, folder);
  return QString("%1 (%2 in %3)").arg(target.shown, target.kind, folder);
}

QString TCmakeProject::Listing(const QVector<TCandidate> &candidates) const
{
  QStringList first, after;
  for (const TCandidate &candidate : Ranked(candidates))
    (Standing(candidate) > 0 ? after : first).append(Listed_Name(candidate));
  if (first.isEmpty())
    return after.join(", ");
  QString text = first.join(", ");
  if (!after.isEmpty())
    text += "; tests, examples and vendored code: " + after.join(", ");
  return text;
}

// The one named (by its name as resolved, as written, or a value it can
// take), the one there is, or the one application target among libraries;
// tests, examples and vendored code count only where there is nothing
// else. Nothing is chosen past a command that makes targets the reader
// could not follow.
bool TCmakeProject::Pick_Target(const QVector<TCandidate> &candidates, const QVector<TObstacle> &blocking,
                                const QString &requested, TCandidate *chosen)
{
  const QVector<TCandidate> ranked = Ranked(candidates);
  if (!requested.isEmpty()) {
    for (const TCandidate &candidate : ranked) {
      const TTarget &target = *candidate.target;
      if (target.shown == requested || target.name == requested || target.values.contains(requested)) {
        *chosen = candidate;
        return Defined_Once(candidates, candidate);
      }
    }
    QVector<TUnbuilt> libraries;
    Collect_Unbuilt(libraries);
    for (const TUnbuilt &library : qAsConst(libraries)) {
      if (library.name == requested) {
        last_error = QString("Target %1 in %2 is %3, which builds nothing of its own; name a target made by "
                             "add_executable or add_library.")
                         .arg(requested, Relative_File(), library.what);
        return false;
      }
    }
    QStringList names;
    for (const TCandidate &candidate : ranked)
      names.append(candidate.target->values.isEmpty() ? candidate.target->shown
                                                      : candidate.target->values.join(", "));
    names.removeDuplicates();
    last_error = QString("No target %1 in %2; its targets: %3.").arg(requested, Relative_File(), names.join(", "));
    return false;
  }
  if (candidates.isEmpty()) {
    last_error = No_Target_Message();
    return false;
  }
  QVector<TObstacle> stops;
  for (const TObstacle &obstacle : blocking)
    if (!obstacle.tests)
      stops.append(obstacle);
  if (!stops.isEmpty()) {
    QStringList what;
    for (int i = 0; i < stops.size() && i < 3; ++i)
      what.append(QString("%1 (%2, line %3)").arg(stops.at(i).what, stops.at(i).file).arg(stops.at(i).line));
    if (stops.size() > 3)
      what.append(QString("%1 more").arg(stops.size() - 3));
    last_error = QString("Cannot tell which target of %1 to add the files to: cannot follow %2; name one with "
                         "--cmake-target: %3.")
                     .arg(Relative_File(), what.join(", "), Listing(candidates));
    return false;
  }
  // A program in a folder of tests is never taken for the project's
  // program unasked; one that runs as a test only where there is no other.
  for (int standing = 0; standing < 2; ++standing) {
    QVector<TCandidate> pool, applications;
    for (const TCandidate &candidate : ranked)
      if (Standing(candidate) == standing)
        pool.append(candidate);
    for (const TCandidate &candidate : pool)
      if (candidate.target->executable)
        applications.append(candidate);
    // One target defined in two places is still one name.
    const auto one_name = [](const QVector<TCandidate> &some) {
      return !some.isEmpty() && std::all_of(some.cbegin(), some.cend(), [&some](const TCandidate &candidate) {
               return candidate.target->shown == some.first().target->shown;
             });
    };
    if (one_name(pool) || one_name(applications)) {
      *chosen = one_name(pool) ? pool.first() : applications.first();
      return Defined_Once(candidates, *chosen);
    }
    if (!pool.isEmpty())
      break;
  }
  if (std::none_of(ranked.cbegin(), ranked.cend(), [this](const TCandidate &candidate) { return Standing(candidate) == 0; })) {
    last_error = QString("No target in %1 but tests, examples and vendored code; name one with --cmake-target: %2.")
                     .arg(Relative_File(), Listing(candidates));
    return false;
  }
  last_error = QString("Several targets in %1; name one with --cmake-target: %2.").arg(Relative_File(), Listing(candidates));
  return false;
}

bool TCmakeProject::Choose_Target(const QString &requested)
{
  chosen_target.clear();
  chosen_file = this;
  // The folder's own file comes first: the folders below hold its tests
  // and tools as often as its program.
  QVector<TCandidate> own;
  for (const TTarget &target : qAsConst(targets))
    own.append({this, &target});
  TCandidate chosen{this, nullptr};
  if (requested.isEmpty() && !own.isEmpty() && Pick_Target(own, obstacles, requested, &chosen)) {
    chosen_file = this;
    chosen_target = chosen.target->name;
    return true;
  }
  QVector<TCandidate> candidates;
  Collect_Candidates(candidates);
  QVector<TObstacle> all;
  Collect_Obstacles(all);
  if (!Pick_Target(candidates, all, requested, &chosen))
    return false;
  chosen_file = const_cast<TCmakeProject *>(chosen.file);
  chosen_target = chosen.target->name;
  chosen_file->chosen_target = chosen_target;
  return true;
}
