// The project files of a CMake project below its top folder, as
// add_subdirectory() joins them, and the choice of a target among all of
// them. Only folders that can be told for certain are followed; what
// cannot is kept as an obstacle, which the message for a missing target
// names.

#include "project/tcmakeproject.h"

#include <QDir>
#include <QFileInfo>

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

void TCmakeProject::Follow_Subdirectories(int depth)
{
  for (int i = 0; i < commands.size(); ++i) {
    const TCommand &command = commands.at(i);
    if (command.name != "add_subdirectory" || command.deferred || command.arguments.isEmpty())
      continue;
    const TArgument &argument = command.arguments.first();
    QStringList values;
    if (!Expand_Value(Normalised_Path(argument.value), i, 0, &values) || values.size() != 1) {
      obstacles.append({"add_subdirectory(" + QString::fromUtf8(argument.raw) + ")", Relative_File(), command.line});
      continue;
    }
    // A folder outside the project is not the project's.
    const QString folder = QDir::cleanPath(values.first());
    if (QDir::isAbsolutePath(folder) || folder == "." || folder == ".." || folder.startsWith("../"))
      continue;
    const QString relative = Joined(relative_folder, folder);
    const QString root = relative_folder.isEmpty()
                             ? project_folder
                             : project_folder.left(project_folder.size() - relative_folder.size() - 1);
    if (!QFileInfo(File_Path(Joined(root, relative))).isFile() || depth >= Max_Folder_Depth)
      continue;
    // A folder linked to one elsewhere is someone else's: its file is
    // neither read nor ever written.
    if (!Lies_Inside(root, Joined(root, relative))) {
      outside_folders.append({relative, Relative_File(), command.line});
      continue;
    }
    auto child = std::make_unique<TCmakeProject>();
    child->Reset_Project(Joined(root, relative));
    child->relative_folder = relative;
    child->inherited_automoc = inherited_automoc || Uses_Automoc();
    child->parent = this;
    child->inherited_makers = target_makers;
    child->parent_command = i;
    if (!child->Read_One(File_Name)) {
      obstacles.append({"add_subdirectory(" + QString::fromUtf8(argument.raw) + "): " + child->Last_Error(),
                        Relative_File(), command.line});
      continue;
    }
    child->Follow_Subdirectories(depth + 1);
    subprojects.push_back(std::move(child));
  }
}

void TCmakeProject::Collect_Candidates(QVector<TCandidate> &candidates)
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
    if (candidate.target->name == chosen.target->name && !places.contains(candidate.file->Relative_File()))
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
  if (found.isEmpty())
    return QString("No target in %1 to add the files to (add_executable or add_library).").arg(File_Name);
  const TObstacle &first = found.first();
  return QString("No target in %1 to add the files to: cannot follow %2 (%3, line %4).")
      .arg(File_Name, first.what, first.file)
      .arg(first.line);
}

// The one named (by its name as resolved or as written), the one there is,
// or the one application target among libraries.
bool TCmakeProject::Pick_Target(const QVector<TCandidate> &candidates, const QString &requested,
                                TCandidate *chosen)
{
  QStringList names;
  for (const TCandidate &candidate : candidates)
    if (!names.contains(candidate.target->shown))
      names.append(candidate.target->shown);
  if (candidates.isEmpty()) {
    last_error = No_Target_Message();
    return false;
  }
  if (!requested.isEmpty()) {
    for (const TCandidate &candidate : candidates) {
      if (candidate.target->shown == requested || candidate.target->name == requested) {
        *chosen = candidate;
        return Defined_Once(candidates, candidate);
      }
    }
    last_error = QString("No target %1 in %2; its targets: %3.").arg(requested, File_Name, names.join(", "));
    return false;
  }
  QVector<TCandidate> applications;
  for (const TCandidate &candidate : candidates)
    if (candidate.target->executable)
      applications.append(candidate);
  if (candidates.size() == 1 || applications.size() == 1) {
    *chosen = candidates.size() == 1 ? candidates.first() : applications.first();
    return true;
  }
  // One application defined in two places is still one name.
  if (names.size() == 1 || (applications.size() > 1 && std::all_of(applications.begin(), applications.end(),
                                                                    [&](const TCandidate &candidate) {
                                                                      return candidate.target->name ==
                                                                             applications.first().target->name;
                                                                    }))) {
    *chosen = applications.isEmpty() ? candidates.first() : applications.first();
    return Defined_Once(candidates, *chosen);
  }
  last_error = QString("Several targets in %1: %2; name one with --cmake-target.").arg(File_Name, names.join(", "));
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
  if (requested.isEmpty() && !own.isEmpty() && Pick_Target(own, requested, &chosen)) {
    chosen_file = this;
    chosen_target = chosen.target->name;
    return true;
  }
  QVector<TCandidate> candidates;
  Collect_Candidates(candidates);
  if (!Pick_Target(candidates, requested, &chosen))
    return false;
  chosen_file = chosen.file;
  chosen_target = chosen.target->name;
  chosen_file->chosen_target = chosen_target;
  return true;
}
