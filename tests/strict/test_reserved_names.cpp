// Objects named after every word the name table reserves (the macros and Qt
// class names the build collected, the fixed words) and after every member
// function of the base class, QWidget and QObject: each is renamed with the
// reserved-name warning, and the classes are written in complete output for
// the strict compile checks to build against Qt 5 and Qt 6.

#include "emit/temitter.h"
#include "ttestfiles.h"
#include "ttestrun.h"
#include "run/tlogsink.h"
#include "run/trunsettings.h"
#include "ui/tformresult.h"
#include "ui/tformtranslator.h"
#include "ui/tnametable.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A form of that base class with one label per name; a main window holds
// them in its central widget.
QByteArray Form_Text(const QString &base, const QStringList &names)
{
  QString text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>Sweep</class>\n";
  text += " <widget class=\"" + base + "\" name=\"Sweep\">\n";
  const bool central = base == QLatin1String("QMainWindow");
  if (central)
    text += "  <widget class=\"QWidget\" name=\"centralWidget_\">\n";
  for (const QString &name : names)
    text += "   <widget class=\"QLabel\" name=\"" + name + "\"/>\n";
  if (central)
    text += "  </widget>\n";
  text += " </widget>\n</ui>\n";
  return text.toUtf8();
}

} // namespace

class TestReservedNames : public QObject
{
  Q_OBJECT

private slots:
  void Renamed_data();
  void Renamed();
  void Every_Reserved_Name_Renamed_data();
  void Every_Reserved_Name_Renamed();
};

// One object each: the variable it gets.
void TestReservedNames::Renamed_data()
{
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("variable");
  QTest::newRow("macro of Qt") << "d_" << "qApp" << "qApp_2";
  QTest::newRow("macro of the C library") << "d_" << "EACCES" << "EACCES_2";
  QTest::newRow("macro whose next name is a macro") << "d_" << "M_PI" << "M_PI_3";
  QTest::newRow("Qt class") << "d_" << "QVBoxLayout" << "QVBoxLayout_2";
  QTest::newRow("base member, no prefix") << "" << "resize" << "resize_2";
  QTest::newRow("main.cpp's call, no prefix") << "" << "show" << "show_2";
  QTest::newRow("base member, a local") << "d_" << "setWindowTitle" << "setWindowTitle";
  QTest::newRow("plain name, no prefix") << "" << "titleLabel" << "titleLabel";
}

void TestReservedNames::Renamed()
{
  QFETCH(QString, prefix);
  QFETCH(QString, name);
  QFETCH(QString, variable);

  QTemporaryDir folder;
  QFile form(folder.filePath("form.ui"));
  QVERIFY(form.open(QIODevice::WriteOnly));
  form.write(Form_Text("QDialog", {name}));
  form.close();
  TRunSettings settings;
  settings.Option_Object_Prefix = prefix;
  TFormResult result;
  TFormTranslator translator(result, Resolve_Options(settings));
  QVERIFY2(translator.Translate_Form(form.fileName()), qPrintable(result.error_message));
  QStringList expected;
  if (variable != name)
    expected << QString("Object name '%1' is reserved in the generated code, renamed to '%2'").arg(name, variable);
  QCOMPARE(result.warnings, expected);
  settings.Output_Project_Path = folder.path();
  TStringLogSink log;
  TEmitter emitter = Test_Run::Emitter(settings, result, log);
  QVERIFY(emitter.Write_Header() && emitter.Write_Source());
  const TRunPaths paths = Test_Run::Paths(settings, result);
  const QString declared = "*" + variable + ";\n";
  const QByteArray written = Test_Files::Read_File(paths.Header().absolute) + Test_Files::Read_File(paths.Source().absolute);
  QVERIFY(QString::fromLatin1(written).contains(declared));
}

void TestReservedNames::Every_Reserved_Name_Renamed_data()
{
  QTest::addColumn<QString>("base");
  QTest::addColumn<QString>("prefix");
  QTest::newRow("widget, no prefix") << "QWidget" << "";
  QTest::newRow("dialog, no prefix") << "QDialog" << "";
  QTest::newRow("main window, no prefix") << "QMainWindow" << "";
  // Without the prefix an object is a local of the constructor, which may
  // be named like a member function.
  QTest::newRow("widget, prefix d_") << "QWidget" << "d_";
}

void TestReservedNames::Every_Reserved_Name_Renamed()
{
  QFETCH(QString, base);
  QFETCH(QString, prefix);

  // The members come from the table of a form of that base.
  TFormResult probe;
  probe.base_class = base;
  TRunSettings probe_settings;
  probe_settings.Option_Object_Prefix = prefix;
  const TFormOptions probe_options = Resolve_Options(probe_settings);
  TNameTable table(probe, probe_options);
  table.Reset("TSweep", "SWEEPHEADERFILE");
  const QStringList reserved = TNameTable::Reserved_Names();
  QVERIFY(reserved.contains("qApp") && reserved.contains("EACCES") && reserved.contains("QVBoxLayout"));
  QSet<QString> names(reserved.begin(), reserved.end());
  QSet<QString> renamed = names;
  for (const QString &member : table.Base_Members()) {
    names.insert(member);
    if (member.startsWith(prefix) || TNameTable::Is_Reserved_Word(member))
      renamed.insert(member);
  }
  QVERIFY(prefix.isEmpty() ? renamed.contains("resize") && renamed.contains("show") : !renamed.contains("show"));
  names.remove("centralWidget_");
  QStringList sorted = names.values();
  sorted.sort();

  const QString folder = QStringLiteral(FW_BINARY_DIR "/strict/reserved/") + QTest::currentDataTag();
  QDir(folder).removeRecursively();
  QVERIFY(QDir().mkpath(folder));
  QFile form(folder + "/sweep.ui.in");
  QVERIFY(form.open(QIODevice::WriteOnly));
  form.write(Form_Text(base, sorted));
  form.close();

  TRunSettings settings;
  settings.Output_Project_Path = folder;
  settings.Output_Source_Path.clear();
  settings.Option_Object_Prefix = prefix;
  settings.Option_Complete_Output = true;
  TFormResult result;
  TFormTranslator translator(result, Resolve_Options(settings));
  QVERIFY2(translator.Translate_Form(form.fileName()), qPrintable(result.error_message));
  const QStringList warnings = result.warnings.filter("is reserved in the generated code, renamed to");
  QSet<QString> warned;
  for (const QString &warning : warnings)
    warned.insert(warning.section('\'', 1, 1));
  QCOMPARE(warned.size(), warnings.size());
  const QSet<QString> missed = renamed - warned;
  QVERIFY2(missed.isEmpty(), qPrintable(QStringList(missed.values()).join(' ')));
  const QSet<QString> extra = warned - renamed;
  QVERIFY2(extra.isEmpty(), qPrintable(QStringList(extra.values()).join(' ')));

  TStringLogSink log;
  TEmitter emitter = Test_Run::Emitter(settings, result, log);
  QVERIFY(emitter.Write_Header());
  QVERIFY(emitter.Write_Source());
  QVERIFY(emitter.Write_Main(false));
}

QTEST_GUILESS_MAIN(TestReservedNames)
#include "test_reserved_names.moc"
