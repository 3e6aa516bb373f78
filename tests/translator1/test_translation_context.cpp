// The context a generated class translates its texts in: the class name,
// whatever blanks the class prefix was typed with, so that a translation
// file made for the class (lupdate takes the class as the context) loads.
// Each case is a whole run of the driver; the context is read back from the
// written source.

#include "driver/tprocessdriver.h"
#include "run/tlogsink.h"
#include "run/trunsettings.h"
#include "ttestfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

using Test_Files::Read_File;

// A dialog with a translated title and label text.
QByteArray Form_Text(const QString &form_name)
{
  return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
                 "<class>%1</class>\n<widget class=\"QDialog\" name=\"%1\">\n"
                 " <property name=\"windowTitle\"><string>Find</string></property>\n"
                 " <widget class=\"QLabel\" name=\"d_label\">\n"
                 "  <property name=\"text\"><string>Name:</string></property>\n"
                 " </widget>\n</widget>\n</ui>\n")
      .arg(form_name)
      .toUtf8();
}

// A translation file for one context, made into a .qm file by lrelease.
bool Make_Translation(const QString &folder, const QString &context, QString *qm_path)
{
  const QString ts_path = folder + "/class.ts";
  QFile ts(ts_path);
  if (!ts.open(QIODevice::WriteOnly))
    return false;
  ts.write(QString("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de\">\n"
                   "<context>\n<name>%1</name>\n"
                   "<message><source>Find</source><translation>Suchen</translation></message>\n"
                   "<message><source>Name:</source><translation>Name (de):</translation></message>\n"
                   "</context>\n</TS>\n")
               .arg(context.toHtmlEscaped())
               .toUtf8());
  ts.close();
  *qm_path = folder + "/class.qm";
  QProcess lrelease;
  lrelease.start(FW_LRELEASE, {"-silent", ts_path, "-qm", *qm_path});
  return lrelease.waitForFinished(60000) && lrelease.exitCode() == 0 && QFile::exists(*qm_path);
}

} // namespace

class TestTranslationContext : public QObject
{
  Q_OBJECT

private slots:
  void Context_Is_Class_Name_data();
  void Context_Is_Class_Name();
};

void TestTranslationContext::Context_Is_Class_Name_data()
{
  QTest::addColumn<QString>("class_prefix");
  QTest::addColumn<QString>("form_name");
  QTest::addColumn<QString>("class_name");  // as the translation tools name the class
  QTest::newRow("plain prefix") << "T" << "Find" << "TFind";
  QTest::newRow("blank inside") << "My App" << "Find" << "My_AppFind";
  QTest::newRow("leading blank") << " T" << "Find" << "TFind";
  QTest::newRow("blanks around") << "  C " << "Find" << "CFind";
  QTest::newRow("empty") << "" << "Find" << "Find";
  QTest::newRow("namespaced form") << "My App" << "ui::Find" << "ui::My_AppFind";
}

void TestTranslationContext::Context_Is_Class_Name()
{
  QFETCH(QString, class_prefix);
  QFETCH(QString, form_name);
  QFETCH(QString, class_name);

  QTemporaryDir project;
  QFile form(project.filePath("find.ui"));
  QVERIFY(form.open(QIODevice::WriteOnly));
  form.write(Form_Text(form_name));
  form.close();
  TRunSettings settings;
  settings.Input_UI_File = form.fileName();
  settings.Output_Project_Path = project.path();
  settings.Output_Source_Path.clear();
  settings.Option_Class_Prefix = class_prefix;
  TStringLogSink log;
  TProcessDriver(log).Process(settings);
  QCOMPARE(log.lines.last(), QString("INF:  All tasks completed"));

  // The class the header declares, and every context the source uses.
  const QString bare_class = class_name.section("::", -1);
  QVERIFY(QString::fromLatin1(Read_File(project.filePath("find.h"))).contains("class " + bare_class + " : public QDialog"));
  const QString source = QString::fromLatin1(Read_File(project.filePath("find.cpp")));
  static const QRegularExpression call(R"re(QApplication::translate\("([^"]*)","([^"]*)",0\))re");
  QSet<QString> contexts;
  QStringList texts;
  for (auto it = call.globalMatch(source); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    contexts.insert(match.captured(1));
    texts.append(match.captured(2));
  }
  QCOMPARE(contexts, QSet<QString>{class_name});
  QCOMPARE(texts, QStringList({"Find", "Name:"}));

  // A translation made for the class is found in that context.
  QString qm_path;
  QVERIFY(Make_Translation(project.path(), class_name, &qm_path));
  QTranslator translator;
  QVERIFY(translator.load(qm_path));
  QVERIFY(QCoreApplication::installTranslator(&translator));
  const QByteArray context = contexts.values().constFirst().toLatin1();
  QCOMPARE(QCoreApplication::translate(context.constData(), "Find"), QString("Suchen"));
  QCOMPARE(QCoreApplication::translate(context.constData(), "Name:"), QString("Name (de):"));
  QVERIFY(QCoreApplication::removeTranslator(&translator));
}

QTEST_GUILESS_MAIN(TestTranslationContext)
#include "test_translation_context.moc"
