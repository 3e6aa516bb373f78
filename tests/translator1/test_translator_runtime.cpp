// The generated statements of fixture forms, compiled and run, build the
// same objects with the same property values as Qt's own form loader
// builds from the form file: the oracle for property statements, string
// literals, auxiliary objects and the top-level walk.

#include "property_dump.h"
#include "translator_fixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUiLoader>

namespace {

QString Declaration_Lines(const TFormResult &result, bool members)
{
  QString text;
  QString type, name;
  for (int i = 0; members ? result.Get_Member_Object(i, &type, &name) : result.Get_Local_Object(i, &type, &name); ++i)
    text += "\t" + type + " " + name + ";\n";
  return text;
}

// A whole program: the form's class built from the statement lists, and a
// main that prints the dump of one instance.
QString Program(const TFormResult &result)
{
  const QString class_name = Test_Run::Options().Class_Name(result.Form_Name());
  QString text = "#include <QtWidgets>\n#include \"property_dump.h\"\n\n";
  text += "class " + class_name + " : public " + result.Base_Class() + "\n{\npublic:\n\t" + class_name + "();\n";
  text += Declaration_Lines(result, true) + "};\n\n";
  text += class_name + "::" + class_name + "()\n{\n" + Declaration_Lines(result, false);
  for (const QStringList &list : {result.setup_statements.toList(), result.construction_statements.toList(),
                                  result.connection_statements.toList()})
    text += list.join('\n') + "\n";
  // The test's own application runs with 96 dpi, as every QtTest program.
  text += "}\n\nint main(int argc, char **argv)\n{\n\tQApplication::setAttribute(Qt::AA_Use96Dpi, true);\n";
  text += "\tQApplication application(argc, argv);\n";
  text += "\tQApplication::setStyle(\"fusion\");\n";
  text += "\t" + class_name + " form;\n\tfor (const QString &line : TPropertyDump::Dump(&form))\n";
  text += "\t\tstd::printf(\"%s\\n\", line.toUtf8().constData());\n\treturn 0;\n}\n";
  return text;
}

QStringList Compile_Arguments(const QString &source, const QString &program)
{
  QStringList arguments = {"-std=c++17", "-fPIC", "-w", "-I" FW_TEST_DATA "/translator1"};
  for (const QString &folder : QString(FW_QT_INCLUDES).split('|', Qt::SkipEmptyParts))
    arguments << "-I" + folder;
  arguments << source << "-o" << program;
  arguments << QString(FW_QT_LIBRARIES).split('|', Qt::SkipEmptyParts);
  return arguments;
}

// The loader keeps properties that a class does not have as dynamic
// properties; the generated code writes layout margins in one call (dumped
// as contentsMargins) and tabSpacing through the widget's layout.
bool Loader_Only(const QString &line)
{
  static const QRegularExpression names("\\.(left|top|right|bottom)Margin \\(dynamic\\)|\\.tabSpacing \\(dynamic\\)");
  return names.match(line).hasMatch();
}

// Lines of one list missing in the other, marked with the list they are in.
QStringList Differences(const QStringList &generated, const QStringList &loaded)
{
  QStringList differences;
  for (const QString &line : generated)
    if (!loaded.contains(line))
      differences << "generated only: " + line;
  for (const QString &line : loaded)
    if (!generated.contains(line) && !Loader_Only(line))
      differences << "loaded only:    " + line;
  return differences;
}

} // namespace

class TTestTranslatorRuntime : public QObject
{
  Q_OBJECT

private slots:
  // Both sides build their forms under the same style.
  void initTestCase() { QApplication::setStyle("fusion"); }
  void Same_Form_As_The_Loader_data();
  void Same_Form_As_The_Loader();
};

void TTestTranslatorRuntime::Same_Form_As_The_Loader_data()
{
  QTest::addColumn<QString>("form");
  QTest::newRow("property kinds") << "property_kinds.ui";
  QTest::newRow("main window") << "main_window.ui";
}

void TTestTranslatorRuntime::Same_Form_As_The_Loader()
{
  QFETCH(QString, form);
  const QString compiler = QStandardPaths::findExecutable("c++");
  if (compiler.isEmpty())
    QSKIP("no C++ compiler on this machine");
  const QString path = QString(FW_TEST_DATA "/translator1/forms/") + form;
  TFormResult result;
  QVERIFY2(TFormTranslator(result, Test_Run::Options()).Translate_Form(path), qPrintable(result.error_message));

  QTemporaryDir folder;
  folder.setAutoRemove(qgetenv("FW_KEEP_BUILD").isEmpty());
  QFile source(folder.filePath("form.cpp"));
  QVERIFY(source.open(QIODevice::WriteOnly));
  source.write(Program(result).toLatin1());
  source.close();
  QProcess build;
  build.setProcessChannelMode(QProcess::MergedChannels);
  build.start(compiler, Compile_Arguments(source.fileName(), folder.filePath("form")));
  QVERIFY(build.waitForFinished(180000));
  QVERIFY2(build.exitCode() == 0, build.readAll().left(4000).constData());
  QProcess run;
  run.start(folder.filePath("form"), QStringList());
  QVERIFY(run.waitForFinished(60000));
  QVERIFY2(run.exitCode() == 0, qPrintable(folder.path()));
  const QStringList generated = QString::fromUtf8(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);

  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QUiLoader loader;
  QScopedPointer<QWidget> loaded(loader.load(&file));
  QVERIFY(loaded);
  QVERIFY(generated.size() > 100);
  const QStringList differences = Differences(generated, TPropertyDump::Dump(loaded.data()));
  for (const QString &difference : differences)
    qWarning("%s", qPrintable(difference));
  QCOMPARE(differences, QStringList());
}

QTEST_MAIN(TTestTranslatorRuntime)
#include "test_translator_runtime.moc"
