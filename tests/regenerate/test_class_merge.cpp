#include "emit/tclassmerge.h"

#include <QtTest>

namespace {

// The merge of the three texts, which the library must not refuse.
bool Merged(const QByteArray &base, const QByteArray &mine, const QByteArray &generated, TClassMerge::TResult *result)
{
  QString error;
  const bool merged = TClassMerge::Merge(base, mine, generated, "x.cpp", result, &error);
  if (!merged)
    qWarning("%s", qPrintable(error));
  return merged;
}

} // namespace

// Lines that look like conflict markers in the texts themselves (a banner
// of "=" in a comment block, a header data file) must not be taken for the
// markers of the merge's answer: a region read at the wrong line is a
// conflict reported as merged, or a merged text reported as a conflict.
class TestClassMerge : public QObject
{
  Q_OBJECT

private slots:
  void Marker_Lines_In_Texts_data();
  void Marker_Lines_In_Texts();
  void Changes_Sharing_No_Line_data();
  void Changes_Sharing_No_Line();
  void Ends_Shared_By_All_Three_data();
  void Ends_Shared_By_All_Three();
  void Holds_Markers_data();
  void Holds_Markers();
};

void TestClassMerge::Marker_Lines_In_Texts_data()
{
  QTest::addColumn<QByteArray>("base");
  QTest::addColumn<QByteArray>("mine");
  QTest::addColumn<QByteArray>("generated");
  QTest::addColumn<bool>("clean");
  QTest::addColumn<QByteArray>("merged");

  // Both sides replaced the banner line: a conflict, whose base is the
  // banner.
  QTest::newRow("banner replaced on both sides")
      << QByteArray("/*\n=======\n*/\n") << QByteArray("/*\nmine\n*/\n") << QByteArray("/*\nform\n*/\n") << false
      << QByteArray();
  // Both sides changed the line after a banner of "|": the banner stays.
  QTest::newRow("banner before a conflict")
      << QByteArray("/*\n|||||||\n*/\nint a;\n") << QByteArray("/*\n|||||||\n*/\nint mine;\n")
      << QByteArray("/*\n|||||||\n*/\nint form;\n") << false << QByteArray();
  // Changes that share no line, next to a line of eight "=".
  QTest::newRow("disjoint around a banner")
      << QByteArray("a\n========\nb\n") << QByteArray("a\n========\nb\nmine\n")
      << QByteArray("a\n========\nform\nb\n") << true << QByteArray("a\n========\nform\nb\nmine\n");
  QTest::newRow("user's banner added beside the form's change")
      << QByteArray("a\nb\n") << QByteArray("a\nb\n=======\n") << QByteArray("a\nb\nc\n") << true
      << QByteArray("a\nb\nc\n=======\n");
}

void TestClassMerge::Marker_Lines_In_Texts()
{
  QFETCH(QByteArray, base);
  QFETCH(QByteArray, mine);
  QFETCH(QByteArray, generated);
  QFETCH(bool, clean);
  QFETCH(QByteArray, merged);

  TClassMerge::TResult result;
  QVERIFY(Merged(base, mine, generated, &result));
  QCOMPARE(result.clean, clean);
  if (clean) {
    QCOMPARE(result.text, merged);
    QVERIFY(!TClassMerge::Holds_Markers(result.text));
    return;
  }
  // One region, holding both sides and the base, found again by the check
  // that refuses a file with markers left.
  QCOMPARE(result.conflicts.size(), 1);
  QVERIFY(TClassMerge::Holds_Markers(result.text));
  const QList<QByteArray> lines = result.text.split('\n');
  const auto [first, last] = result.conflicts.first();
  QVERIFY(lines.at(first - 1).startsWith("<<<<<<<"));
  QVERIFY(lines.at(last - 1).startsWith(">>>>>>>"));
  const QByteArray region = lines.mid(first - 1, last - first + 1).join('\n') + '\n';
  for (const QByteArray *side : {&base, &mine, &generated})
    for (const QByteArray &line : side->split('\n'))
      if (!base.split('\n').contains(line) || !mine.split('\n').contains(line) ||
          !generated.split('\n').contains(line))
        QVERIFY2(region.contains('\n' + line + '\n'), line.constData());
}

void TestClassMerge::Changes_Sharing_No_Line_data()
{
  QTest::addColumn<QByteArray>("base");
  QTest::addColumn<QByteArray>("mine");
  QTest::addColumn<QByteArray>("generated");
  QTest::addColumn<QByteArray>("merged");  // empty: a conflict

  const QByteArray head = "ctor\n{\n\ta = new A(this);\n";
  // The form dropped the last widget; the user's code stood after it,
  // before the constructor's blank last line.
  QTest::newRow("last widget removed before the user's code")
      << head + "\tw = new W(this);\n\tl->addWidget(w);\n\n}\n"
      << head + "\tw = new W(this);\n\tl->addWidget(w);\n\tmine();\n\n}\n" << head + "\n}\n"
      << head + "\tmine();\n\n}\n";
  // The same with the blank line between the widgets: the form's run of
  // dropped lines ends with the blank line after the user's code, which
  // goes with them.
  QTest::newRow("last widget and its blank line removed")
      << head + "\tl->addWidget(v);\n\n\tw = new W(this);\n\tl->addWidget(w);\n\n}\n"
      << head + "\tl->addWidget(v);\n\n\tw = new W(this);\n\tl->addWidget(w);\n\tmine();\n\n}\n"
      << head + "\tl->addWidget(v);\n\n}\n" << head + "\tl->addWidget(v);\n\n\tmine();\n}\n";
  QTest::newRow("last text changed, the user's code after it and a blank line")
      << head + "\tb->setText(\"Apply\");\n\n}\n" << head + "\tb->setText(\"Apply\");\n\tmine();\n\n}\n"
      << head + "\tb->setText(\"Apply now\");\n\n}\n" << head + "\tb->setText(\"Apply now\");\n\tmine();\n\n}\n";
  QTest::newRow("both added at one place: the form's lines first")
      << head + "}\n" << head + "\tmine();\n}\n" << head + "\tform();\n}\n" << head + "\tform();\n\tmine();\n}\n";
  QTest::newRow("the user removed a line beside the form's new line")
      << head + "\tb();\n}\n" << head + "}\n" << head + "\tb();\n\tform();\n}\n" << head + "\tform();\n}\n";
  // The user's line stands between two lines the form changes: its place
  // in the new lines is unknown.
  QTest::newRow("user's line inside the form's change")
      << head + "\tb();\n\tc();\n}\n" << head + "\tb();\n\tmine();\n\tc();\n}\n"
      << head + "\tB();\n\tC();\n}\n" << QByteArray();
  QTest::newRow("both changed one line") << head + "\tb();\n}\n" << head + "\tmine();\n}\n"
                                         << head + "\tform();\n}\n" << QByteArray();
}

// Changes that merely touch (the library calls them one conflict) merge,
// with every line of both sides; changes of one line stay a conflict.
void TestClassMerge::Changes_Sharing_No_Line()
{
  QFETCH(QByteArray, base);
  QFETCH(QByteArray, mine);
  QFETCH(QByteArray, generated);
  QFETCH(QByteArray, merged);

  TClassMerge::TResult result;
  QVERIFY(Merged(base, mine, generated, &result));
  QCOMPARE(result.clean, !merged.isEmpty());
  if (!merged.isEmpty())
    QCOMPARE(result.text, merged);
  else
    QCOMPARE(result.conflicts.size(), 1);
}

// The lines the three texts share at both ends go round the library; the
// answer is the whole text and its conflicts are counted in it.
void TestClassMerge::Ends_Shared_By_All_Three_data()
{
  QTest::addColumn<QByteArray>("base");
  QTest::addColumn<QByteArray>("mine");
  QTest::addColumn<QByteArray>("generated");
  QTest::addColumn<QByteArray>("merged");  // empty: a conflict
  QTest::addColumn<QString>("conflicts");

  // Texts of a size that is cut, with more shared lines than the library
  // is shown around the changes.
  QByteArray lots;
  for (int line = 0; line < 8000; ++line)
    lots += line % 3 == 0 ? QByteArray("}\n") : "\tw" + QByteArray::number(line % 7) + "->show();\n";
  const QByteArray head = lots + "a\nb\nc\n";
  const QByteArray tail = "x\ny\nz\n" + lots;
  QTest::newRow("first and last lines changed")
      << "a\n" + lots + "m\n" + lots + "z\n" << "A\n" + lots + "m\n" + lots + "z\n"
      << "a\n" + lots + "m\n" + lots + "Z\n" << "A\n" + lots + "m\n" + lots + "Z\n" << QString();
  // Changes on neighbouring lines are one conflict, as the library has it.
  QTest::newRow("no line end at the end, last line changed")
      << head + "m\nlast" << head + "m\nmine" << head + "M\nlast" << QByteArray() << QString("8004-8013");
  QTest::newRow("the user removed the middle")
      << head + "m\n" + tail << head + tail << head + "m\nn\n" + tail << head + "n\n" + tail << QString();
  QTest::newRow("shared bytes inside a line")
      << lots + "a\nxy\nq\n" + lots << lots + "a\nzy\nq\n" + lots << lots + "A\nxy\nq\n" + lots << QByteArray()
      << QString("8001-8010");
  QTest::newRow("a conflict between shared ends")
      << head + "m\n" + tail << head + "mine\n" + tail << head + "form\n" + tail << QByteArray()
      << QString("8004-8010");
  QTest::newRow("the form appended, the user kept it all")
      << head << head << head + "more\n" << head + "more\n" << QString();
  QTest::newRow("the user cut the end off")
      << head + tail << head << head + "new\n" + tail << head + "new\n" << QString();
}

void TestClassMerge::Ends_Shared_By_All_Three()
{
  QFETCH(QByteArray, base);
  QFETCH(QByteArray, mine);
  QFETCH(QByteArray, generated);
  QFETCH(QByteArray, merged);
  QFETCH(QString, conflicts);

  TClassMerge::TResult result;
  QVERIFY(Merged(base, mine, generated, &result));
  QCOMPARE(result.clean, !merged.isEmpty());
  if (!merged.isEmpty())
    QCOMPARE(result.text, merged);
  QCOMPARE(TClassMerge::Ranges_Text(result.conflicts), conflicts);
}

void TestClassMerge::Holds_Markers_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("holds");

  QTest::newRow("plain code") << QByteArray("int a;\n// <<<<<<< quoted\n") << false;
  QTest::newRow("seven") << QByteArray("a\n<<<<<<< x (yours)\nb\n=======\nc\n>>>>>>> x (from the form)\n") << true;
  QTest::newRow("eight, at the start")
      << QByteArray("<<<<<<<< x (yours)\nb\n========\nc\n>>>>>>>> x (from the form)\n") << true;
  QTest::newRow("start marker only") << QByteArray("<<<<<<< x\nb\n") << false;
  QTest::newRow("end before start") << QByteArray(">>>>>>> x\nb\n<<<<<<< y\n") << false;
  QTest::newRow("six") << QByteArray("<<<<<< x\nb\n>>>>>> y\n") << false;
}

void TestClassMerge::Holds_Markers()
{
  QFETCH(QByteArray, text);
  QFETCH(bool, holds);
  QCOMPARE(TClassMerge::Holds_Markers(text), holds);
}

QTEST_GUILESS_MAIN(TestClassMerge)
#include "test_class_merge.moc"
