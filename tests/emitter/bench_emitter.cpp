// Writing the header and source of a form with 100,000 widgets: each one a
// declaration and three statements, one in ten a data member.

#include "emit/temitter.h"
#include "ttestrun.h"

#include <QTemporaryDir>
#include <QtTest>

class BenchEmitter : public QObject
{
  Q_OBJECT

private slots:
  void Write_Large_Form();
};

void BenchEmitter::Write_Large_Form()
{
  TFormResult result;
  result.form_name = "LargeForm";
  result.base_class = "QWidget";
  result.source_classes = {"QApplication", "QLabel", "QVBoxLayout"};
  result.member_classes = {"QLabel"};
  for (int i = 0; i < 100000; ++i) {
    const QString name = QString(i % 10 == 0 ? "d_label%1" : "label%1").arg(i);
    TObjectDeclaration declaration{"QLabel", name, 1, QString()};
    if (i % 10 == 0)
      result.member_objects.append(declaration);
    else
      result.Add_Local_Object(declaration);
    result.construction_statements += {"\t" + name + " = new QLabel(this);",
                                       "\t" + name + "->setObjectName(QStringLiteral(\"" + name + "\"));",
                                       "\tlayout->addWidget(" + name + ");"};
    result.connection_statements += "\t" + name + "->setText(QApplication::translate(\"TLargeForm\",\"Label\",0));";
  }
  QTemporaryDir project;
  TRunSettings settings;
  settings.Output_Project_Path = project.path();
  TStringLogSink log;
  TEmitter emitter = Test_Run::Emitter(settings, result, log);
  QBENCHMARK {
    QVERIFY(emitter.Write_Header());
    QVERIFY(emitter.Write_Source());
  }
  QVERIFY(QFileInfo(project.path() + "/src/largeform.cpp").size() > 10000000);
}

QTEST_GUILESS_MAIN(BenchEmitter)
#include "bench_emitter.moc"
