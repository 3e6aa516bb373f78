// Tests of the form translation result record: the routing rule, the read
// operations, the reset, unique local names, and the declaration sort
// (number order, stability, termination on orders that form cycles).

#include "ui/tformresult.h"

#include <QtTest>

#include <algorithm>

namespace {

TObjectDeclaration Declaration(const QString &text)
{
  TObjectDeclaration declaration;
  declaration.type = text.section(' ', 0, 0);
  declaration.name = text.section(' ', 1);
  return declaration;
}

QStringList Sorted(const QStringList &declarations)
{
  TFormResult result;
  for (const QString &text : declarations) {
    result.Add_Local_Object(Declaration(text));
    result.member_objects.append(Declaration(text));
  }
  result.Sort_Declarations();
  QStringList locals, members;
  for (const TObjectDeclaration &declaration : result.Local_Objects())
    locals.append(declaration.type + " " + declaration.name);
  for (const TObjectDeclaration &declaration : result.member_objects)
    members.append(declaration.type + " " + declaration.name);
  return locals == members ? locals : QStringList{"local and member lists differ"};
}

} // namespace

class TTestFormResult : public QObject
{
  Q_OBJECT

private slots:
  void Routing();
  void Read_Operations();
  void Reset();
  void Unique_Local_Name();
  void Sort_data();
  void Sort();
  void Sort_Of_Cycles_data();
  void Sort_Of_Cycles();
  void Statement_Lists();
};

// The statement lists hold their texts in blocks: order, truncation and
// statements beyond one block must read back as a list of strings would.
void TTestFormResult::Statement_Lists()
{
  TStatements statements;
  QStringList expected;
  const QString long_statement(1 << 21, QChar('x'));  // larger than a block
  for (int i = 0; i < 40000; ++i) {
    const QString statement = i == 20000 ? long_statement : QString("\tw%1->show();").arg(i);
    statements.append(statement);
    expected.append(statement);
  }
  statements.append(QString());
  expected.append(QString());
  QCOMPARE(statements.size(), expected.size());
  QVERIFY(statements == expected);
  QCOMPARE(statements.at(20000), long_statement);
  QCOMPARE(statements.last(), QString());

  QCOMPARE(statements.indexOf("\tw1->show();"), 1);

  statements.Truncate(3);
  statements.append("\tafter();");
  QCOMPARE(statements.toList(), (QStringList{"\tw0->show();", "\tw1->show();", "\tw2->show();", "\tafter();"}));
  QCOMPARE(statements.mid(2), (QStringList{"\tw2->show();", "\tafter();"}));
  const TStatements copy = statements;
  QVERIFY(copy == statements);
  statements.clear();
  QVERIFY(statements.isEmpty() && !copy.isEmpty());
}

void TTestFormResult::Routing()
{
  TFormResult result;
  result.Add_Routed_Object("QLabel", "d_title", "d_");
  result.Add_Routed_Object("QPushButton", "D_ok", "d_");
  result.Add_Routed_Object("QLineEdit", "edit", "d_");
  QCOMPARE(result.member_objects.size(), 1);
  QCOMPARE(result.member_objects.at(0).name, QString("d_title"));
  QCOMPARE(result.Local_Objects().size(), 2);
  QCOMPARE(result.Member_Classes(), QStringList{"QLabel"});
  QCOMPARE(result.Source_Classes(), (QStringList{"QLabel", "QLineEdit", "QPushButton"}));
}

void TTestFormResult::Read_Operations()
{
  TFormResult result;
  result.Add_Local_Object(Declaration("QLabel label"));
  TObjectDeclaration policy = Declaration("QSizePolicy size_policy");
  policy.pointer = 0;
  policy.suffix = "(QSizePolicy::Fixed,QSizePolicy::Fixed)";
  result.Add_Local_Object(policy);
  result.signal_list.append(TFunctionSignature{"changed", {"int", " bool"}});
  QString type, name;
  QStringList parameters;
  QVERIFY(result.Get_Local_Object(0, &type, &name));
  QCOMPARE(type + " " + name, QString("QLabel *label"));
  QVERIFY(result.Get_Local_Object(1, &type, &name));
  QCOMPARE(type + " " + name, QString("QSizePolicy size_policy(QSizePolicy::Fixed,QSizePolicy::Fixed)"));
  QVERIFY(!result.Get_Local_Object(2, &type, &name));
  QVERIFY(!result.Get_Local_Object(-1, &type, &name));
  QVERIFY(!result.Get_Member_Object(0, &type, &name));
  QVERIFY(result.Get_Signal(0, &name, &parameters));
  QCOMPARE(name, QString("changed"));
  QCOMPARE(parameters, (QStringList{"int", " bool"}));
  QVERIFY(!result.Get_Signal(1, &name, &parameters));
  QVERIFY(!result.Get_Slot(0, &name, &parameters));
}

// Lists are emptied; base class, form name, error
// message and the margin scratch survive.
void TTestFormResult::Reset()
{
  TFormResult result;
  result.Add_Routed_Object("QLabel", "d_label", "d_");
  result.Add_Local_Object(Declaration("QIcon icon"));
  result.setup_statements << "s";
  result.construction_statements << "c";
  result.connection_statements << "n";
  result.slot_list.append(TFunctionSignature{"refresh", {}});
  result.menu_names << "menu";
  result.warnings << "w";
  result.base_class = "QDialog";
  result.form_name = "Form";
  result.error_message = "x";
  result.pending_margins[0] = 4;
  result.Reset_Result();
  QVERIFY(result.Local_Objects().isEmpty() && result.member_objects.isEmpty());
  QVERIFY(result.setup_statements.isEmpty() && result.construction_statements.isEmpty());
  QVERIFY(result.connection_statements.isEmpty() && result.slot_list.isEmpty());
  QVERIFY(result.Source_Classes().isEmpty() && result.Member_Classes().isEmpty());
  QVERIFY(result.menu_names.isEmpty() && result.warnings.isEmpty());
  QCOMPARE(result.Base_Class() + result.Form_Name() + result.error_message, QString("QDialogFormx"));
  QCOMPARE(result.pending_margins[0], 4);
  QCOMPARE(result.Unique_Local_Name("icon"), QString("icon"));
}

void TTestFormResult::Unique_Local_Name()
{
  TFormResult result;
  QCOMPARE(result.Unique_Local_Name("icon"), QString("icon"));
  QCOMPARE(result.Unique_Local_Name("icon"), QString("icon"));  // asking takes nothing
  result.Add_Local_Object(Declaration("QIcon icon"));
  result.Add_Local_Object(Declaration("QIcon Icon_2"));
  QCOMPARE(result.Unique_Local_Name("icon"), QString("icon_2"));
  result.Add_Local_Object(Declaration("QIcon icon_2"));
  result.Add_Local_Object(Declaration("QLabel icon_3"));  // any local object counts
  QCOMPARE(result.Unique_Local_Name("icon"), QString("icon_4"));
  result.Add_Routed_Object("QLabel", "d_x", "d_");
  QCOMPARE(result.Unique_Local_Name("d_x"), QString("d_x"));  // members are not consulted
  result.Add_Local_Object(Declaration("QIcon icon_5"));
  QCOMPARE(result.Unique_Local_Name("icon"), QString("icon_4"));
  result.Add_Local_Object(Declaration("QIcon icon_4"));
  QCOMPARE(result.Unique_Local_Name("icon"), QString("icon_6"));
}

void TTestFormResult::Sort_data()
{
  QTest::addColumn<QStringList>("declarations");
  QTest::addColumn<QStringList>("expected");

  QTest::newRow("numbers") << QStringList{"QLabel label10", "QLabel label9", "QLabel label2"}
                           << QStringList{"QLabel label2", "QLabel label9", "QLabel label10"};
  QTest::newRow("types first") << QStringList{"QPushButton a1", "QLabel b2", "QFrame c3"}
                               << QStringList{"QFrame c3", "QLabel b2", "QPushButton a1"};
  QTest::newRow("first number only") << QStringList{"QLabel title7", "QLabel label_3"}
                                     << QStringList{"QLabel label_3", "QLabel title7"};
  QTest::newRow("four digits at most") << QStringList{"QLabel a1235", "QLabel a12345"}
                                       << QStringList{"QLabel a12345", "QLabel a1235"};
  QTest::newRow("names without digits") << QStringList{"QLabel labelB", "QLabel label1", "QLabel labelA"}
                                        << QStringList{"QLabel label1", "QLabel labelA", "QLabel labelB"};
  QTest::newRow("equal numbers keep their order") << QStringList{"QLabel z3", "QLabel a3", "QLabel m03"}
                                                  << QStringList{"QLabel z3", "QLabel a3", "QLabel m03"};
  QTest::newRow("empty") << QStringList() << QStringList();
}

void TTestFormResult::Sort()
{
  QFETCH(QStringList, declarations);
  QFETCH(QStringList, expected);
  QCOMPARE(Sorted(declarations), expected);
}

// z1 < a2 by number, a2 < m and m < z1 by text: a cycle. The sort ends with
// every declaration once, the same on every run, and keeps the types apart.
void TTestFormResult::Sort_Of_Cycles_data()
{
  QTest::addColumn<QStringList>("declarations");

  QTest::newRow("three") << QStringList{"QLabel z1", "QLabel a2", "QLabel m"};
  QTest::newRow("three reversed") << QStringList{"QLabel m", "QLabel a2", "QLabel z1"};
  QStringList many;
  for (int i = 0; i < 3000; ++i)
    many << QString("Q%1 %2%3").arg(i % 3).arg(QChar('a' + (i * 7) % 26)).arg(i % 5 ? QString::number(i * 31 % 997) : "");
  QTest::newRow("thousands mixed") << many;
}

void TTestFormResult::Sort_Of_Cycles()
{
  QFETCH(QStringList, declarations);
  const QStringList sorted = Sorted(declarations);
  QCOMPARE(Sorted(declarations), sorted);
  QStringList a = sorted, b = declarations;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  QCOMPARE(a, b);
  for (int i = 1; i < sorted.size(); ++i)
    QVERIFY(sorted.at(i - 1).section(' ', 0, 0) <= sorted.at(i).section(' ', 0, 0));
}

QTEST_GUILESS_MAIN(TTestFormResult)
#include "test_form_result.moc"
