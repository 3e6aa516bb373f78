#include "emit/tslotcheck.h"
#include "tests/support/ttestpaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// A slot named on_<object>_<signal> that the user adds to an edited class
// is connected by Qt's form compiler and never by the default output: the
// run says so, unless the class connects it itself.
class TestSlotCheck : public QObject
{
  Q_OBJECT

private slots:
  void Unconnected_Slots_data();
  void Unconnected_Slots();
  void Warned_By_The_Merging_Run_data();
  void Warned_By_The_Merging_Run();
};

void TestSlotCheck::Unconnected_Slots_data()
{
  QTest::addColumn<QByteArray>("header");
  QTest::addColumn<QByteArray>("source");
  QTest::addColumn<QStringList>("unconnected");

  const QByteArray head = "class TEditor : public QDialog\n{\nQ_OBJECT\npublic:\n\tTEditor();\n";
  QTest::newRow("private slot") << head + "private slots:\n\tvoid on_d_button_clicked();\n};\n" << QByteArray()
                                << QStringList{"'on_d_button_clicked()'"};
  QTest::newRow("Q_SLOTS, parameters, object with underscores")
      << head + "public Q_SLOTS:\n\tvoid on_d_name_edit_textChanged(const QString &text);\n};\n" << QByteArray()
      << QStringList{"'on_d_name_edit_textChanged(const QString &text)'"};
  QTest::newRow("defined in the source only") << head + "private slots:\n\tvoid on_d_button_clicked();\n};\n"
                                              << QByteArray("void TEditor::on_d_button_clicked()\n{\n}\n")
                                              << QStringList{"'on_d_button_clicked()'"};
  QTest::newRow("connected by the user")
      << head + "private slots:\n\tvoid on_d_button_clicked();\n};\n"
      << QByteArray("\tconnect(d_button,SIGNAL(clicked()),this,SLOT(on_d_button_clicked()));\n") << QStringList();
  QTest::newRow("no object of the form") << head + "private slots:\n\tvoid on_other_clicked();\n};\n" << QByteArray()
                                         << QStringList();
  QTest::newRow("not in a slots section") << head + "private:\n\tvoid on_d_button_clicked();\n};\n" << QByteArray()
                                          << QStringList();
}

void TestSlotCheck::Unconnected_Slots()
{
  QFETCH(QByteArray, header);
  QFETCH(QByteArray, source);
  QFETCH(QStringList, unconnected);
  QCOMPARE(TSlotCheck::Unconnected_Slots(header, source, QString(), {"d_button", "d_name_edit", "label"}), unconnected);
}

namespace {

QString Run(const QStringList &arguments)
{
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(Test_Paths::Cli, arguments);
  process.waitForFinished(60000);
  return QString::fromLocal8Bit(process.readAll());
}

void Append_After(const QString &path, const QByteArray &anchor, const QByteArray &text)
{
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  const int at = bytes.indexOf(anchor);
  QVERIFY2(at >= 0, anchor.constData());
  bytes.insert(at + anchor.size(), text);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

} // namespace

void TestSlotCheck::Warned_By_The_Merging_Run_data()
{
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<QByteArray>("connect");  // the user's own connect, at the constructor's end
  QTest::addColumn<bool>("warned");
  QTest::newRow("default output") << QStringList() << QByteArray() << true;
  QTest::newRow("connected by the user")
      << QStringList()
      << QByteArray("\tconnect(d_label,SIGNAL(linkActivated(QString)),this,SLOT(on_d_label_linkActivated(QString)));\n")
      << false;
  QTest::newRow("complete output") << QStringList{"--complete"} << QByteArray() << false;
}

void TestSlotCheck::Warned_By_The_Merging_Run()
{
  QFETCH(QStringList, options);
  QFETCH(QByteArray, connect);
  QFETCH(bool, warned);
  QTemporaryDir project;
  const QStringList run = QStringList{"--project", project.path()} + options + QStringList{Test_Paths::Form("mydialog.ui")};
  QVERIFY(!Run(run).contains("ERR:"));
  Append_After(project.filePath("src/mydialog.h"), options.isEmpty() ? "slots:\n" : "Q_SLOTS:\n",
               "\tvoid on_d_label_linkActivated(const QString &link);\n");
  Append_After(project.filePath("src/mydialog.cpp"), "this->setObjectName(QStringLiteral(\"MyDialog\"));\n", connect);
  const QString log = Run(run);
  QVERIFY2(!log.contains("ERR:"), qPrintable(log));
  QCOMPARE(log.contains("WRN:  Slot 'on_d_label_linkActivated(const QString &link)' is not connected automatically: "
                        "connect it in the "
                        "class, or write the class with --complete, which connects slots named on_<object>_<signal>"),
           warned);
}

QTEST_GUILESS_MAIN(TestSlotCheck)
#include "test_slot_check.moc"
