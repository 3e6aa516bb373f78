// What a user of the build recipes gets: a project whose CMakeLists.txt
// finds the installed package and calls formwright_add_forms(), and a qmake
// project with the README's recipe, each built from a fresh checkout (no
// class yet), then edited, then its form changed: the build of the program
// writes nothing into the source tree (CMake: it warns of the old class),
// the forms target regenerates with the edits kept, and after no change
// writes nothing. Qt 5 and Qt 6.

#include "ttestfiles.h"
#include "ttestprocess.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Test_Process::TResult;

const QString Fixtures = QString(FW_TEST_DATA) + "/package/";
const QByteArray User_Line = "// The user's own line, kept by every run.\n";

// Every file of the source tree but the build folder, with its time and
// content, so that a write that left the bytes as they were shows too.
QMap<QString, QString> Tree(const QString &project)
{
  QMap<QString, QString> files;
  QDirIterator walk(project, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    const QString path = walk.next();
    const QString relative = QDir(project).relativeFilePath(path);
    if (relative.startsWith("build/"))
      continue;
    const QByteArray hash = QCryptographicHash::hash(Test_Files::Read_File(path), QCryptographicHash::Sha1);
    files.insert(relative, QString::number(walk.fileInfo().lastModified().toMSecsSinceEpoch()) + ' ' + hash.toHex());
  }
  return files;
}

// The files whose time or content differ, for the failure message.
QString Changes(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
  QStringList changed;
  for (auto file = after.cbegin(); file != after.cend(); ++file)
    if (before.value(file.key()) != file.value())
      changed.append(file.key());
  for (auto file = before.cbegin(); file != before.cend(); ++file)
    if (!after.contains(file.key()))
      changed.append(file.key() + " (gone)");
  return changed.join(", ");
}

#define Compare_Trees(after, before) QVERIFY2((after) == (before), qPrintable(Changes(before, after)))

bool Copy_Tree(const QString &from, const QString &to)
{
  QDirIterator walk(from, QDir::Files, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    const QString path = walk.next();
    const QString target = to + '/' + QDir(from).relativeFilePath(path);
    if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(path, target))
      return false;
  }
  return true;
}

bool Set_Time(const QString &path, const QDateTime &time)
{
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// The user fills in the class, then changes the form; the class is a
// minute older than the form, as after an edit in Designer.
bool Edit_Class_And_Form(const QString &project)
{
  const QString source = project + "/src/mydialog.cpp";
  const QString form = project + "/forms/mydialog.ui";
  QByteArray text = Test_Files::Read_File(form);
  if (!text.contains("<string>Hello</string>"))
    return false;
  text.replace("<string>Hello</string>", "<string>Hello again</string>");
  const QDateTime now = QDateTime::currentDateTime();
  return Test_Files::Write_File(source, Test_Files::Read_File(source) + User_Line) &&
         Test_Files::Write_File(form, text) && Set_Time(source, now.addSecs(-60)) &&
         Set_Time(project + "/src/mydialog.h", now.addSecs(-60)) && Set_Time(form, now);
}

} // namespace

class TestPackage : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void Cmake_Project_Keeps_Its_Forms_data();
  void Cmake_Project_Keeps_Its_Forms();
  void Qmake_Recipe_Keeps_Its_Forms_data();
  void Qmake_Recipe_Keeps_Its_Forms();
  void Readme_Shows_The_Qmake_Recipe();

private:
  TResult Run(const QString &program, const QStringList &arguments, const QString &folder = QString());

  QTemporaryDir prefix;
  QProcessEnvironment environment;
};

// Installed as the README says; the prefix is found through PATH, as
// ~/.local is where ~/.local/bin is on it, and /usr/local always is.
void TestPackage::initTestCase()
{
  QVERIFY(prefix.isValid());
  const TResult install = Test_Process::Run(FW_CMAKE, {"--install", FW_BINARY_DIR, "--prefix", prefix.path()});
  QVERIFY2(install.exit_code == 0, qPrintable(install.output));
  QVERIFY(QFile::exists(prefix.filePath("lib/cmake/Formwright/FormwrightConfig.cmake")));
  environment = QProcessEnvironment::systemEnvironment();
  environment.insert("PATH", prefix.filePath("bin") + ':' + environment.value("PATH"));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  for (const char *name : {"CMAKE_PREFIX_PATH", "Formwright_DIR", "MAKEFLAGS"})
    environment.remove(name);
}

TResult TestPackage::Run(const QString &program, const QStringList &arguments, const QString &folder)
{
  return Test_Process::Run(program, arguments, folder, environment, 600000);
}

void TestPackage::Cmake_Project_Keeps_Its_Forms_data()
{
  QTest::addColumn<int>("qt");
  QTest::newRow("Qt 5") << 5;
  QTest::newRow("Qt 6") << 6;
}

void TestPackage::Cmake_Project_Keeps_Its_Forms()
{
  QFETCH(int, qt);
  QTemporaryDir checkout;
  const QString project = checkout.filePath("formsuser");
  const QString build = project + "/build";
  QVERIFY(Copy_Tree(Fixtures + "formsuser", project));

  // A fresh checkout: the class is written at configure time.
  const TResult configure = Run(FW_CMAKE, {"-S", project, "-B", build, QString("-DFW_QT=%1").arg(qt)});
  if (qt == 6 && configure.output.contains("Could not find a package configuration file provided by \"Qt6\""))
    QSKIP("Qt 6 is not installed");
  QVERIFY2(configure.exit_code == 0, qPrintable(configure.output));
  QVERIFY(QFile::exists(project + "/src/mydialog.h"));
  TResult built = Run(FW_CMAKE, {"--build", build, "-j4"});
  QVERIFY2(built.exit_code == 0, qPrintable(built.output));
  QVERIFY(QFile::exists(build + "/formsuser"));
  QVERIFY2(!built.output.contains("is newer than its class"), qPrintable(built.output));

  // A plain build after a form change warns and writes nothing.
  QVERIFY(Edit_Class_And_Form(project));
  const QMap<QString, QString> edited = Tree(project);
  built = Run(FW_CMAKE, {"--build", build, "-j4"});
  QVERIFY2(built.exit_code == 0, qPrintable(built.output));
  QVERIFY2(built.output.contains("Warning: the form forms/mydialog.ui is newer than its class src/mydialog"), qPrintable(built.output));
  QVERIFY2(built.output.contains("--target formsuser_forms"), qPrintable(built.output));
  Compare_Trees(Tree(project), edited);

  // The forms target regenerates, the edits kept; the build is quiet again.
  const TResult regenerated = Run(FW_CMAKE, {"--build", build, "--target", "formsuser_forms"});
  QVERIFY2(regenerated.exit_code == 0, qPrintable(regenerated.output));
  const QByteArray source = Test_Files::Read_File(project + "/src/mydialog.cpp");
  QVERIFY2(source.contains("\"Hello again\""), source.constData());
  QVERIFY2(source.contains(User_Line), source.constData());
  built = Run(FW_CMAKE, {"--build", build, "-j4"});
  QVERIFY2(built.exit_code == 0, qPrintable(built.output));
  QVERIFY2(!built.output.contains("is newer than its class"), qPrintable(built.output));

  // No form change: the forms target writes nothing.
  const QMap<QString, QString> merged = Tree(project);
  const TResult again = Run(FW_CMAKE, {"--build", build, "--target", "formsuser_forms"});
  QVERIFY2(again.exit_code == 0, qPrintable(again.output));
  Compare_Trees(Tree(project), merged);
}

void TestPackage::Qmake_Recipe_Keeps_Its_Forms_data()
{
  QTest::addColumn<QString>("qmake");
  QTest::newRow("Qt 5") << "qmake";
  QTest::newRow("Qt 6") << "qmake6";
}

void TestPackage::Qmake_Recipe_Keeps_Its_Forms()
{
  QFETCH(QString, qmake);
  const QString program = QStandardPaths::findExecutable(qmake);
  if (program.isEmpty())
    QSKIP("this qmake is not installed");
  QTemporaryDir checkout;
  const QString project = checkout.filePath("qmakeuser");
  const QString build = project + "/build";
  QVERIFY(Copy_Tree(Fixtures + "qmakeuser", project));
  QVERIFY(QDir().mkpath(build));

  const TResult configured = Run(program, {project + "/qmakeuser.pro"}, build);
  QVERIFY2(configured.exit_code == 0, qPrintable(configured.output));
  QVERIFY(QFile::exists(project + "/src/mydialog.cpp"));
  TResult built = Run("make", {"-j4"}, build);
  QVERIFY2(built.exit_code == 0, qPrintable(built.output));
  QVERIFY(QFile::exists(build + "/qmakeuser"));

  QVERIFY(Edit_Class_And_Form(project));
  const QMap<QString, QString> edited = Tree(project);
  built = Run("make", {"-j4"}, build);
  QVERIFY2(built.exit_code == 0, qPrintable(built.output));
  Compare_Trees(Tree(project), edited);

  const TResult regenerated = Run("make", {"formwright_forms"}, build);
  QVERIFY2(regenerated.exit_code == 0, qPrintable(regenerated.output));
  const QByteArray source = Test_Files::Read_File(project + "/src/mydialog.cpp");
  QVERIFY2(source.contains("\"Hello again\""), source.constData());
  QVERIFY2(source.contains(User_Line), source.constData());
  built = Run("make", {"-j4"}, build);
  QVERIFY2(built.exit_code == 0, qPrintable(built.output));

  const QMap<QString, QString> merged = Tree(project);
  QCOMPARE(Run("make", {"formwright_forms"}, build).exit_code, 0);
  Compare_Trees(Tree(project), merged);
}

// The README shows the recipe the test builds, line for line.
void TestPackage::Readme_Shows_The_Qmake_Recipe()
{
  const QByteArray project = Test_Files::Read_File(Fixtures + "qmakeuser/qmakeuser.pro");
  const int start = project.indexOf("# Formwright:");
  QVERIFY(start > 0);
  QByteArray shown;
  for (const QByteArray &line : project.mid(start).split('\n'))
    shown += line.isEmpty() ? QByteArray() : "    " + line + '\n';
  const QByteArray readme = Test_Files::Read_File(QString(FW_SOURCE_DIR) + "/README.md");
  QVERIFY2(readme.contains(shown), shown.constData());
}

QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
