// The whole process as an unlucky user meets it: formwright-cli runs in
// forked children under a sweep of file-size limits (a full disk), is
// killed at random moments while it writes a large form, finds symbolic
// links at its output paths, and runs sixteen times at once on one project;
// the settings file is saved under the same faults. After every fault each
// file of the user's is, byte for byte, the earlier file or the complete
// new one, and a run that did not finish its work says so with an error and
// exit status 1.
//
// FW_FAULT_ROUNDS (default 1) multiplies the kills and the sweep points for
// longer runs; FW_FAULT_SEED fixes the random moments.

#include "driver/tsettingsfile.h"
#include "driver/tprocessdriver.h"
#include "run/trunpaths.h"
#include "run/trunsettings.h"
#include "ttestchild.h"
#include "ttestfiles.h"
#include "ttestpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace {

using Test_Paths::Cli;
// Children started at once; the machine is shared.
constexpr int Batch_Size = 8;
using Test_Child::Limit_File_Size;
using Test_Child::No_Limit;

int Rounds()
{
  const int rounds = qEnvironmentVariableIntValue("FW_FAULT_ROUNDS");
  return rounds > 0 ? rounds : 1;
}

QRandomGenerator &Random()
{
  static QRandomGenerator generator = [] {
    bool given = false;
    const quint32 seed = quint32(qEnvironmentVariableIntValue("FW_FAULT_SEED", &given));
    const quint32 used = given ? seed : QRandomGenerator::global()->generate();
    qInfo("random moments from FW_FAULT_SEED=%u", used);
    return QRandomGenerator(used);
  }();
  return generator;
}

using Test_Files::Read_File;
using Test_Files::With_Folders::Write_File;

// Every file below the folder, relative to it, with its bytes; links as
// "-> target".
using TSnapshot = QMap<QString, QByteArray>;

TSnapshot Snapshot(const QString &folder)
{
  TSnapshot files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    files.insert(QDir(folder).relativeFilePath(path),
                 info.isSymLink() ? "-> " + QFile::encodeName(info.symLinkTarget()) : Read_File(path));
  }
  return files;
}

void Restore(const QString &folder, const TSnapshot &files)
{
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  for (auto it = files.begin(); it != files.end(); ++it)
    QVERIFY(Write_File(folder + '/' + it.key(), it.value()));
}

using Test_Child::TChild;

// A form of the given size: labels with texts in one layout.
QByteArray Form_Text(const QString &name, int labels)
{
  QByteArray items;
  for (int i = 0; i < labels; ++i)
    items += QString("<item><widget class=\"QLabel\" name=\"label%1\"><property name=\"text\"><string>Label %1"
                     "</string></property></widget></item>\n")
               .arg(i)
               .toUtf8();
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n<class>" + name.toUtf8() +
         "</class>\n<widget class=\"QWidget\" name=\"" + name.toUtf8() +
         "\">\n<layout class=\"QVBoxLayout\" name=\"layout\">\n" + items + "</layout>\n</widget>\n</ui>\n";
}

// The user's own lines, as an earlier qmake project holds them.
const QByteArray User_Pro =
    "# The application's own project file, kept by hand.\n"
    "QT += core gui widgets network\n"
    "TEMPLATE = app\n"
    "TARGET = notes\n"
    "CONFIG += c++17 warn_on\n"
    "DEFINES += APP_VERSION=\\\\\\\"2.4.1\\\\\\\" QT_DEPRECATED_WARNINGS\n"
    "INCLUDEPATH += include third_party/json/include\n"
    "\n"
    "SOURCES += \\\n"
    "    main.cpp \\\n"
    "    core/document.cpp \\\n"
    "    core/storage.cpp\n"
    "\n"
    "HEADERS += \\\n"
    "    core/document.h \\\n"
    "    core/storage.h\n"
    "\n"
    "unix:!macx {\n"
    "    target.path = /usr/local/bin\n"
    "    INSTALLS += target\n"
    "}\n"
    "win32: RC_ICONS = res/notes.ico\n";

const QByteArray User_Cmake =
    "cmake_minimum_required(VERSION 3.16)\n"
    "project(notes LANGUAGES CXX)\n"
    "set(CMAKE_AUTOMOC ON)\n"
    "find_package(Qt5 REQUIRED COMPONENTS Widgets)\n"
    "add_executable(notes main.cpp core/document.cpp)\n"
    "target_link_libraries(notes PRIVATE Qt5::Widgets)\n";

// One starting state of a project folder and the command run on it.
struct TScenario
{
  const char *name;
  TSnapshot files;
  QStringList options;
};

// The class files and their backups of an earlier run, for a form named
// "BigForm".
TSnapshot Earlier_Class_Files()
{
  return {{"src/bigform.h", "// the header of an earlier run\n"},
          {"src/bigform.h.old", "// the header of the run before\n"},
          {"src/bigform.cpp", "// the source of an earlier run\n"},
          {"src/bigform.cpp.old", "// the source of the run before\n"}};
}

// A project whose class files a merging run wrote for an older form (one
// label fewer) and the user then edited; made once by the test's start.
TSnapshot merging_project;

QVector<TScenario> Scenarios()
{
  TSnapshot existing = Earlier_Class_Files();
  existing.insert("app.pro", User_Pro);
  TSnapshot cmake = Earlier_Class_Files();
  cmake.insert("CMakeLists.txt", User_Cmake);
  cmake.insert("CMakeLists.txt.old", "# an older CMakeLists.txt\n");
  return {
      // Class files of an earlier release, without bases: replaced.
      {"new project", Earlier_Class_Files(), {"--no-merge", "--update-project", "--main", "--resource"}},
      {"existing project", existing, {"--no-merge", "--update-project"}},
      {"existing CMake project", cmake, {"--no-merge", "--cmake"}},
      {"merging run on edited class files", merging_project, {"--merge"}},
  };
}

// Files a killed run may leave that are not the user's: the lock, and the
// temporary files beside a target that never were renamed into place.
bool Is_Leftover(const QString &path, const QSet<QString> &known)
{
  if (path == TRunPaths::Lock_Name)
    return true;
  const int dot = path.lastIndexOf('.');
  if (dot < 0)
    return false;
  const QString base = path.left(dot);
  const QString tail = path.mid(dot + 1);
  // A backup's second name or a temporary file of the checked save, both
  // named "<file>.<process id>-<random>.tmp"; no other kind stays.
  return tail == "tmp" && known.contains(base.left(base.lastIndexOf('.')));
}

// A project file written after a class writer failed lists the class file
// that was written and not the one that was not.
bool Lists_Written_Class_Files(const QString &path, const QByteArray &state, const QString &output)
{
  if (!path.endsWith(".pro") && path != "CMakeLists.txt")
    return false;
  bool failed = false;
  for (const char *file : {"bigform.h", "bigform.cpp"}) {
    const QRegularExpression error(QString("ERR:  Cannot (?:write source|open output) file: [^\\n]*/src/%1(?: \\([^\\n]*\\))?\\n")
                                       .arg(QRegularExpression::escape(file)));
    const bool unwritten = output.contains(error);
    failed = failed || unwritten;
    if (state.contains(QByteArray("src/") + file) == unwritten)
      return false;
  }
  return failed;
}

// Every file is the one before or the one of a complete run; nothing else
// is there but what a kill may leave. A project file may also be the one
// that lists only the class files that were written.
QString Check_States(const TSnapshot &before, const TSnapshot &complete, const TSnapshot &now, bool killed,
                     const QString &output = QString())
{
  QSet<QString> known;
  for (const TSnapshot *snapshot : {&before, &complete})
    for (auto it = snapshot->begin(); it != snapshot->end(); ++it)
      known.insert(it.key());
  for (auto it = now.begin(); it != now.end(); ++it)
    if (!known.contains(it.key()) && !(killed && Is_Leftover(it.key(), known)))
      return "unexpected file " + it.key();
  for (const QString &path : qAsConst(known)) {
    const std::optional<QByteArray> state =
        now.contains(path) ? std::optional<QByteArray>(now.value(path)) : std::nullopt;
    const auto version = [&path](const TSnapshot &snapshot) {
      return snapshot.contains(path) ? std::optional<QByteArray>(snapshot.value(path)) : std::nullopt;
    };
    if (state != version(before) && state != version(complete) &&
        !(state && Lists_Written_Class_Files(path, *state, output)))
      return QString("%1 is neither the earlier nor the new file (%2 bytes)").arg(path).arg(state ? state->size() : -1);
  }
  return QString();
}

struct TReference
{
  TSnapshot after;
  QByteArray output;
};

TReference Complete_Run(const TScenario &scenario, const QString &form, const QString &home)
{
  QTemporaryDir project;
  Restore(project.path(), scenario.files);
  TChild child(scenario.options + QStringList{"--project", project.path(), form}, home);
  child.Finish();
  if (child.Exit_Code() != 0)
    qWarning("complete run failed: %s", child.output.constData());
  return {Snapshot(project.path()), child.output};
}

} // namespace

class TestFaults : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void Full_Disk_Sweep_data();
  void Full_Disk_Sweep();
  void Killed_At_Random_Moments();
  void Links_At_Every_Output_Path_data();
  void Links_At_Every_Output_Path();
  void Parallel_Runs_On_One_Project();
  void Settings_File_Under_Faults();

private:
  QTemporaryDir scratch;
  QString home;
  QString small_form;
  QString big_form;
};

void TestFaults::initTestCase()
{
  QVERIFY(scratch.isValid());
  home = scratch.filePath("home");
  QVERIFY(QDir().mkpath(home));
  small_form = scratch.filePath("bigform.ui");
  QVERIFY(Write_File(small_form, Form_Text("BigForm", 40)));
  big_form = scratch.filePath("large/bigform.ui");
  QVERIFY(Write_File(big_form, Form_Text("BigForm", 3000)));

  const QString older_form = scratch.filePath("older/bigform.ui");
  QVERIFY(Write_File(older_form, Form_Text("BigForm", 39)));
  QTemporaryDir project;
  TChild first({"--merge", "--project", project.path(), older_form}, home);
  first.Finish();
  QCOMPARE(first.Exit_Code(), 0);
  merging_project = Snapshot(project.path());
  QVERIFY(merging_project.contains(".formwright/src/bigform.h"));
  merging_project["src/bigform.h"].replace("// ACCESSORS\n", "// ACCESSORS\n\tint Answer(void) const;\n");
  merging_project["src/bigform.cpp"].prepend("// The user's own comment.\n");
}

void TestFaults::Full_Disk_Sweep_data()
{
  QTest::addColumn<int>("scenario");
  const QVector<TScenario> scenarios = Scenarios();
  for (int i = 0; i < scenarios.size(); ++i)
    QTest::newRow(scenarios[i].name) << i;
}

// The limits sit at and around the size of every file the run writes, at
// the sizes of the write buffers, at nothing at all, and at random points
// between; the runs of one batch go at once, each in its own folder.
void TestFaults::Full_Disk_Sweep()
{
  QFETCH(int, scenario);
  const TScenario setting = Scenarios().at(scenario);
  const TReference complete = Complete_Run(setting, small_form, home);
  QVERIFY(!complete.after.isEmpty());

  QSet<qint64> points = {0, 1, 64, 511, 4095, 4096, 16383, 16384};
  qint64 largest = 0;
  for (const QByteArray &bytes : complete.after) {
    points.unite({bytes.size() - 1, bytes.size(), bytes.size() + 1});
    largest = qMax<qint64>(largest, bytes.size());
  }
  for (int i = 0; i < 8 * Rounds(); ++i)
    points.insert(Random().bounded(int(largest + 2)));
  QList<qint64> limits = points.values();
  std::sort(limits.begin(), limits.end());
  limits.erase(std::remove_if(limits.begin(), limits.end(), [](qint64 limit) { return limit < 0; }), limits.end());

  int failed_runs = 0;
  for (int start = 0; start < limits.size(); start += Batch_Size) {
    const int count = qMin(Batch_Size, int(limits.size()) - start);
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    std::vector<std::unique_ptr<TChild>> children;
    for (int i = 0; i < count; ++i) {
      folders.push_back(std::make_unique<QTemporaryDir>());
      Restore(folders.back()->path(), setting.files);
      children.push_back(std::make_unique<TChild>(
          setting.options + QStringList{"--project", folders.back()->path(), small_form}, home,
          rlim_t(limits[start + i])));
    }
    for (int i = 0; i < count; ++i) {
      TChild &child = *children[i];
      child.Finish();
      const QString where = QString("limit %1: %2").arg(limits[start + i]).arg(QString::fromLocal8Bit(child.output));
      const TSnapshot now = Snapshot(folders[i]->path());
      const QString fault = Check_States(setting.files, complete.after, now, false, QString::fromLocal8Bit(child.output));
      QVERIFY2(fault.isEmpty(), qPrintable(fault + "\n" + where));
      QVERIFY2(child.Exit_Code() == 0 || child.Exit_Code() == 1, qPrintable(where));
      if (now != complete.after) {
        // Not all of the work is done: that must never pass for success.
        QVERIFY2(child.Exit_Code() == 1 && child.Logged_Error(), qPrintable(where));
        ++failed_runs;
      } else {
        QCOMPARE(child.Exit_Code() == 1, child.Logged_Error());
      }
    }
  }
  // The sweep reached the faults it is for.
  QVERIFY(failed_runs > limits.size() / 2);
}

// Killed while it writes a 3,000-widget form, a run leaves the earlier file
// or the complete new one at every path, never a partial file; the next
// run then completes, and every backup it keeps is a complete file too.
void TestFaults::Killed_At_Random_Moments()
{
  const QVector<TScenario> scenarios = Scenarios();
  // The longest a complete run takes decides the range of the moments.
  qint64 longest_us = 0;
  QVector<TReference> complete;
  for (const TScenario &setting : scenarios) {
    QElapsedTimer timer;
    timer.start();
    complete.append(Complete_Run(setting, big_form, home));
    longest_us = qMax(longest_us, timer.nsecsElapsed() / 1000);
  }
  const int kills = 24 * Rounds();
  int mid_run = 0;
  for (int start = 0; start < kills; start += Batch_Size) {
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    std::vector<std::unique_ptr<TChild>> children;
    std::vector<int> used;
    std::vector<qint64> moments;
    for (int i = 0; i < Batch_Size && start + i < kills; ++i) {
      used.push_back((start + i) % scenarios.size());
      folders.push_back(std::make_unique<QTemporaryDir>());
      Restore(folders.back()->path(), scenarios[used.back()].files);
      // Most moments fall in the later part of a run, where it writes.
      moments.push_back(longest_us / 3 + Random().bounded(int(longest_us + 1)));
    }
    for (size_t i = 0; i < folders.size(); ++i)
      children.push_back(std::make_unique<TChild>(
          scenarios[used[i]].options + QStringList{"--project", folders[i]->path(), big_form}, home));
    // Each child is killed at its own moment after the start of the batch.
    QElapsedTimer clock;
    clock.start();
    std::vector<size_t> order(children.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return moments[a] < moments[b]; });
    for (size_t i : order) {
      const qint64 wait = moments[i] - clock.nsecsElapsed() / 1000;
      if (wait > 0)
        usleep(useconds_t(wait));
      children[i]->Kill();
    }
    for (size_t i = 0; i < children.size(); ++i) {
      TChild &child = *children[i];
      child.Finish();
      const TScenario &setting = scenarios[used[i]];
      const QString where = QString("%1, killed after %2 us").arg(setting.name).arg(moments[i]);
      const TSnapshot now = Snapshot(folders[i]->path());
      const QString fault = Check_States(setting.files, complete[used[i]].after, now, true);
      QVERIFY2(fault.isEmpty(), qPrintable(fault + "\n" + where));
      if (now != setting.files && now != complete[used[i]].after)
        ++mid_run;
    }
    // The next runs find what the killed ones left, the locks included.
    std::vector<std::unique_ptr<TChild>> next_runs;
    for (size_t i = 0; i < children.size(); ++i)
      next_runs.push_back(std::make_unique<TChild>(
          scenarios[used[i]].options + QStringList{"--project", folders[i]->path(), big_form}, home));
    for (size_t i = 0; i < children.size(); ++i) {
      const TScenario &setting = scenarios[used[i]];
      const QString where = QString("%1, killed after %2 us").arg(setting.name).arg(moments[i]);
      TChild &next = *next_runs[i];
      next.Finish();
      TSnapshot after = Snapshot(folders[i]->path());
      TSnapshot expected = complete[used[i]].after;
      // A backup holds the file before the next run: the earlier one, the
      // one before it, or the complete new one, if the killed run had put
      // it in place.
      for (const QString &path : after.keys()) {
        if (!path.endsWith(".old") || !after.contains(path.chopped(4)))
          continue;
        const QString file = path.chopped(4);
        const QByteArray backup = after.value(path);
        QVERIFY2(backup == setting.files.value(file) || backup == setting.files.value(path) ||
                     backup == complete[used[i]].after.value(file),
                 qPrintable(path + " is not a complete file; " + where));
        expected.insert(path, backup);
      }
      // The second name of a backup that the kill left is the next run's
      // to clear.
      for (const QString &path : after.keys())
        QVERIFY2(!path.endsWith(".tmp"), qPrintable(path + " is left after the next run; " + where + "\n" + next.output));
      for (auto it = after.begin(); it != after.end();)
        it = Is_Leftover(it.key(), QSet<QString>(expected.keyBegin(), expected.keyEnd())) ? after.erase(it) : it + 1;
      // A new project whose files were made before the kill is an existing
      // one now: its main.cpp is not replaced, which is an error.
      const bool main_kept = next.output.contains("ERR:  Not replacing existing file: ");
      if (!main_kept) {
        QVERIFY2(next.Exit_Code() == 0, qPrintable(where + "\n" + next.output));
        QVERIFY2(after == expected, qPrintable(where + "\n" + next.output));
      } else {
        QVERIFY2(next.Exit_Code() == 1, qPrintable(where));
        for (const QString &path : {QString("src/bigform.h"), QString("src/bigform.cpp")})
          QVERIFY2(after.value(path) == expected.value(path), qPrintable(path + "; " + where));
      }
    }
  }
  qInfo("%d of %d kills came in the middle of a run", mid_run, kills);
}

void TestFaults::Links_At_Every_Output_Path_data()
{
  QTest::addColumn<int>("scenario");
  QTest::addColumn<QString>("link");
  QTest::addColumn<bool>("dangling");
  const QVector<TScenario> scenarios = Scenarios();
  const QVector<QPair<int, QStringList>> paths = {
      {0, {"src/bigform.h", "src/bigform.cpp", "src/bigform.h.old", "src/main.cpp", "res/bigform.qrc",
           "res/bigform.png", "bigform.pro", TRunPaths::Lock_Name}},
      {1, {"app.pro"}},
      {2, {"CMakeLists.txt", "CMakeLists.txt.old"}},
  };
  for (const auto &row : paths)
    for (const QString &link : row.second)
      for (bool dangling : {false, true})
        QTest::addRow("%s: %s%s", scenarios[row.first].name, qPrintable(link), dangling ? ", dangling" : "")
            << row.first << link << dangling;
}

// A link at an output path is never written through: the file it points
// to, anywhere, keeps its bytes (or stays missing), and a refusal is an
// error of the run.
void TestFaults::Links_At_Every_Output_Path()
{
  QFETCH(int, scenario);
  QFETCH(QString, link);
  QFETCH(bool, dangling);
  const TScenario setting = Scenarios().at(scenario);
  QTemporaryDir project;
  QTemporaryDir elsewhere;
  Restore(project.path(), setting.files);
  const QString target = elsewhere.filePath("the-users-file");
  const QByteArray mine = "the user's own file, not to be touched\n";
  if (!dangling)
    QVERIFY(Write_File(target, mine));
  const QString at = project.filePath(link);
  QFile::remove(at);
  QVERIFY(QDir().mkpath(QFileInfo(at).absolutePath()));
  QVERIFY(QFile::link(target, at));

  TChild child(setting.options + QStringList{"--project", project.path(), small_form}, home);
  child.Finish();
  QVERIFY2(child.Exit_Code() == 0 || child.Exit_Code() == 1, child.output.constData());
  QCOMPARE(QFileInfo::exists(target), !dangling);
  if (!dangling)
    QCOMPARE(Read_File(target), mine);
  QCOMPARE(Snapshot(elsewhere.path()).size(), dangling ? 0 : 1);
  QCOMPARE(child.Exit_Code() == 1, child.Logged_Error());
  if (link.endsWith(".old"))
    return;  // the new backup took the link's place
  // The link is where it was, and the run names it, or it became the one
  // backup, as an existing file does.
  const bool kept = QFileInfo(at).isSymLink();
  QVERIFY2(kept || QFileInfo(at + ".old").isSymLink(), child.output.constData());
  if (kept)
    QVERIFY2(child.output.contains(QFile::encodeName(link)), child.output.constData());
  if (link != TRunPaths::Lock_Name)
    QVERIFY(!QFile::exists(project.filePath(TRunPaths::Lock_Name)));
}

// Sixteen runs at once, each adding its own class to one project file:
// they take turns, and every class is listed.
void TestFaults::Parallel_Runs_On_One_Project()
{
  constexpr int Runs = 16;
  QTemporaryDir project;
  QVERIFY(Write_File(project.filePath("app.pro"), User_Pro));
  QStringList forms;
  for (int i = 0; i < Runs; ++i) {
    forms.append(scratch.filePath(QString("parallel/form%1.ui").arg(i)));
    QVERIFY(Write_File(forms.last(), Form_Text(QString("Form%1").arg(i), 20)));
  }
  std::vector<std::unique_ptr<TChild>> children;
  for (const QString &form : qAsConst(forms))
    children.push_back(std::make_unique<TChild>(QStringList{"--update-project", "--project", project.path(), form}, home));
  for (auto &child : children) {
    child->Finish();
    QVERIFY2(child->Exit_Code() == 0, child->output.constData());
  }
  const QByteArray text = Read_File(project.filePath("app.pro"));
  QVERIFY(text.startsWith(User_Pro.left(User_Pro.indexOf("SOURCES"))));
  for (int i = 0; i < Runs; ++i) {
    QVERIFY2(text.contains(QString("src/form%1.cpp").arg(i).toUtf8()), text.constData());
    QVERIFY2(text.contains(QString("src/form%1.h").arg(i).toUtf8()), text.constData());
  }
  QVERIFY(!QFile::exists(project.filePath(TRunPaths::Lock_Name)));
}

// The dialog's save of its settings file, in forked children: under a
// sweep of limits the previous file survives byte for byte or the new one
// is complete, and a failed save says so; killed at random moments, the
// file is one of the two as well.
void TestFaults::Settings_File_Under_Faults()
{
  const QString path = scratch.filePath("settings/Settings.ini");
  QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
  TRunSettings earlier;
  earlier.Output_Project_Path = "/home/user/project";
  earlier.Input_UI_File = "/home/user/project/forms/main.ui";
  TRunSettings later = earlier;
  later.Output_Project_Path = "/home/user/another/project/with/a/longer/path";
  later.Option_Class_Prefix = "Q";
  later.Option_Update_Project_Check = true;
  const auto save = [&path](const TRunSettings &values) {
    QSettings settings(path, QSettings::IniFormat);
    return TSettingsFile::Save(settings, values);
  };
  QVERIFY(save(later));
  const QByteArray complete = Read_File(path);
  QVERIFY(save(earlier));
  const QByteArray previous = Read_File(path);
  QVERIFY(previous != complete);

  // In a child: 0 saved, 1 refused with a message on standard error.
  const auto child_save = [&](rlim_t limit, qint64 kill_after_us) {
    int fds[2];
    if (pipe(fds) != 0)
      return QPair<int, QByteArray>(-1, QByteArray());
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      dup2(fds[1], 2);
      Limit_File_Size(limit);
      QSettings settings(path, QSettings::IniFormat);
      QString error;
      const bool saved = TSettingsFile::Save(settings, later, &error);
      if (!saved) {
        const QByteArray line = "ERR:  " + error.toLocal8Bit() + '\n';
        (void)!write(2, line.constData(), size_t(line.size()));
      }
      _exit(saved ? 0 : 1);
    }
    close(fds[1]);
    if (kill_after_us >= 0) {
      usleep(useconds_t(kill_after_us));
      kill(pid, SIGKILL);
    }
    QByteArray err;
    char buffer[1024];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
      err.append(buffer, int(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return QPair<int, QByteArray>(WIFEXITED(status) ? WEXITSTATUS(status) : -1, err);
  };

  QList<qint64> limits = {0, 1, 16, 4095, 4096, complete.size() - 1, complete.size()};
  for (int i = 0; i < 4 * Rounds(); ++i)
    limits.append(Random().bounded(complete.size() + 1));
  for (qint64 limit : qAsConst(limits)) {
    QVERIFY(Write_File(path, previous));
    const auto result = child_save(rlim_t(limit), -1);
    const QByteArray now = Read_File(path);
    QVERIFY2(now == previous || now == complete, qPrintable(QString("limit %1").arg(limit)));
    QCOMPARE(result.first, now == complete ? 0 : 1);
    if (result.first == 1)
      QVERIFY2(result.second.startsWith("ERR:  Cannot write settings file: " + QFile::encodeName(path)),
               result.second.constData());
  }
  for (int i = 0; i < 16 * Rounds(); ++i) {
    QVERIFY(Write_File(path, previous));
    const qint64 moment = Random().bounded(3000);
    child_save(No_Limit, moment);
    const QByteArray now = Read_File(path);
    QVERIFY2(now == previous || now == complete, qPrintable(QString("killed after %1 us").arg(moment)));
  }
  // A settings file left from a failed save still gives a run.
  QVERIFY(Write_File(path, previous));
  child_save(0, -1);
  QSettings settings(path, QSettings::IniFormat);
  QCOMPARE(TSettingsFile::Load(settings).Output_Project_Path, QString("/home/user/project"));
}

QTEST_GUILESS_MAIN(TestFaults)
#include "test_faults.moc"
