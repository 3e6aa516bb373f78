// The code-size guard at the sizes it exists for, which a fuzz target
// never reaches: a form that would make code many times its own size is
// refused while it is read ("ERR:  Form would generate too much code.")
// and no file is written, while a large form of ordinary shape still
// translates. Each hostile form would make at least 100 MB of code, from
// a form of at most 16 MB.

#include "driver/tprocessdriver.h"
#include "run/tlogsink.h"
#include "run/trunsettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TSizeGuardTest : public QObject
{
  Q_OBJECT

private slots:
  void Guard_data();
  void Guard();
};

namespace {

const char *const Too_Much_Code = "ERR:  Form would generate too much code.";

QByteArray Form(const QByteArray &name, const QByteArray &children)
{
  return "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"" + name + "\">" + children + "</widget></ui>\n";
}

QByteArray Repeated(const QByteArray &element, int count)
{
  QByteArray out;
  out.reserve(element.size() * count + count * 8);
  for (int i = 0; i < count; ++i)
    out += QByteArray(element).replace("%n", QByteArray::number(i));
  return out;
}

} // namespace

void TSizeGuardTest::Guard_data()
{
  QTest::addColumn<QByteArray>("form");
  QTest::addColumn<bool>("refused");

  // The class name is the context of every translated text, also of the
  // texts of widgets deep below the top one.
  const QByteArray long_name(100 * 1000, 'F');
  QTest::newRow("form name in every translate context")
      << Form(long_name, "<widget class=\"QFrame\" name=\"frame\">" +
                             Repeated("<widget class=\"QLabel\" name=\"l%n\"><property name=\"text\">"
                                      "<string>t</string></property></widget>", 1000) +
                             "</widget>")
      << true;
  // A line feed is written as "\n" and ends the literal's line: nine
  // characters of code for one byte of the form.
  QTest::newRow("line feeds in a literal")
      << Form("Form", "<property name=\"toolTip\"><string>x" + QByteArray(16 * 1000 * 1000, '\n') +
                          "x</string></property>")
      << true;
  // Near their own size: thousands of widgets, a long but real name, line
  // feeds written as references (five bytes of form for nine of code).
  QTest::newRow("line feed references in a literal")
      << Form("Form", "<property name=\"toolTip\"><string>x" + Repeated("&#10;", 1000 * 1000) +
                          "x</string></property>")
      << false;
  QTest::newRow("many ordinary widgets")
      << Form("Form", Repeated("<widget class=\"QLabel\" name=\"label_%n\"><property name=\"text\">"
                               "<string>Label %n</string></property></widget>", 20000))
      << false;
  QTest::newRow("long form name, many texts")
      << Form(QByteArray(200, 'N'), Repeated("<widget class=\"QLabel\" name=\"l%n\"><property name=\"text\">"
                                             "<string>t</string></property></widget>", 5000))
      << false;
}

void TSizeGuardTest::Guard()
{
  QFETCH(QByteArray, form);
  QFETCH(bool, refused);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  const QString form_path = root.path() + "/form.ui";
  QFile file(form_path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(form), qint64(form.size()));
  file.close();
  QVERIFY(QDir().mkpath(root.path() + "/project"));

  TRunSettings settings;
  settings.Input_UI_File = form_path;
  settings.Output_Project_Path = root.path() + "/project";
  TStringLogSink log;
  TProcessDriver(log).Process(settings);

  if (refused) {
    QVERIFY2(log.lines.contains(Too_Much_Code), qPrintable(log.lines.join('\n').left(2000)));
    QCOMPARE(QDir(root.path() + "/project").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  } else {
    QVERIFY2(!log.lines.contains(Too_Much_Code), qPrintable(log.lines.join('\n').left(2000)));
    QCOMPARE(log.lines.last(), QString("INF:  All tasks completed"));
  }
}

QTEST_MAIN(TSizeGuardTest)
#include "test_size_guard.moc"
