// The drag-and-drop filters, fed real drag-enter and drop events: what they
// take, what they write, what they leave to the line edit, Drop_Complete,
// and where the dialog installs them.

#include "dialogfixture.h"

#include "gui/tdragdropfilters.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace {

// A line edit that counts the drag-and-drop events that reach it.
class TRecordingLineEdit : public QLineEdit
{
public:
  int drag_enters = 0;
  int drops = 0;

protected:
  void dragEnterEvent(QDragEnterEvent *event) override
  {
    ++drag_enters;
    QLineEdit::dragEnterEvent(event);
  }
  void dropEvent(QDropEvent *event) override
  {
    ++drops;
    QLineEdit::dropEvent(event);
  }
};

// A drag that enters the widget and ends in a drop, delivered as the window
// system delivers it: the drop goes to the widget that took the drag enter.
// Returns whether the drop was accepted.
bool Drag_And_Drop(QWidget *target, const QMimeData &data)
{
  QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

// The filter of either kind, with its signal.
struct TAnyFilter
{
  explicit TAnyFilter(const QString &kind)
  {
    if (kind == "file")
      filter.reset(new TDragDropFileEventFilter);
    else
      filter.reset(new TDragDropDirEventFilter);
  }
  QSignalSpy Spy() const { return QSignalSpy(filter.get(), SIGNAL(Drop_Complete())); }
  std::unique_ptr<QObject> filter;
};

}

class TestDragDrop : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void init() { home.reset(new THomeFolder); }
  void cleanup() { home.reset(); }

  void Takes_Every_Drag_Enter_data();
  void Takes_Every_Drag_Enter();
  void Drops_data();
  void Drops();
  void Drop_Complete_Once_For_Quick_Drops_data();
  void Drop_Complete_Once_For_Quick_Drops();
  void Dialog_Filters_Path_Fields_data();
  void Dialog_Filters_Path_Fields();
  void Signal_Is_Only_Method_data();
  void Signal_Is_Only_Method();

private:
  // "file a.ui", "dir project", "missing gone", "web", "text hello":
  // fills the mime data with the item named so.
  void Add_Item(QMimeData &data, const QString &item) const;
  QString Local(const QString &relative) const { return fixture.filePath(relative); }

  QTemporaryDir fixture;
  std::unique_ptr<THomeFolder> home;
};

void TestDragDrop::initTestCase()
{
  QVERIFY(QDir(fixture.path()).mkpath("project/src") && QDir(fixture.path()).mkpath("other"));
  for (const char *name : {"a.ui", "b.ui", "banner.txt"}) {
    QFile file(Local(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
}

void TestDragDrop::Add_Item(QMimeData &data, const QString &item) const
{
  const QString kind = item.section(' ', 0, 0);
  const QString name = item.section(' ', 1);
  if (kind == "text") {
    data.setText(name);
    return;
  }
  QList<QUrl> urls = data.urls();
  urls << (kind == "web" ? QUrl("https://example.org/form.ui") : QUrl::fromLocalFile(Local(name)));
  data.setUrls(urls);
}

void TestDragDrop::Takes_Every_Drag_Enter_data()
{
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QStringList>("items");
  for (const char *kind : {"file", "dir"}) {
    QTest::addRow("%s: nothing", kind) << kind << QStringList();
    QTest::addRow("%s: text", kind) << kind << QStringList({"text hello"});
    QTest::addRow("%s: a file", kind) << kind << QStringList({"file a.ui"});
    QTest::addRow("%s: a web link", kind) << kind << QStringList({"web"});
  }
}

void TestDragDrop::Takes_Every_Drag_Enter()
{
  QFETCH(QString, kind);
  QFETCH(QStringList, items);
  TAnyFilter any(kind);
  TRecordingLineEdit field;
  field.installEventFilter(any.filter.get());
  QMimeData data;
  for (const QString &item : items)
    Add_Item(data, item);
  QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  enter.ignore();
  QApplication::sendEvent(&field, &enter);
  QVERIFY(enter.isAccepted());
  QCOMPARE(field.drag_enters, 0);
  QDragLeaveEvent leave;
  QApplication::sendEvent(&field, &leave);
}

void TestDragDrop::Drops_data()
{
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QStringList>("items");
  QTest::addColumn<bool>("on_line_edit");
  QTest::addColumn<QString>("written");  // relative path written; empty: field unchanged
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<int>("completes");

  QTest::newRow("file: two files give the first") << "file" << QStringList({"file a.ui", "file b.ui"}) << true
                                                  << "a.ui" << true << 1;
  QTest::newRow("file: a folder is written too") << "file" << QStringList({"dir project/src"}) << true
                                                 << "project/src" << true << 1;
  QTest::newRow("file: a missing file is written") << "file" << QStringList({"missing gone.ui"}) << true
                                                   << "gone.ui" << true << 1;
  QTest::newRow("file: a web link is refused") << "file" << QStringList({"web"}) << true << "" << false << 0;
  QTest::newRow("file: a web link is passed over") << "file" << QStringList({"web", "file b.ui"}) << true << "b.ui"
                                                   << true << 1;
  QTest::newRow("file: not on a line edit") << "file" << QStringList({"file a.ui"}) << false << "" << false << 0;
  QTest::newRow("dir: a file is refused") << "dir" << QStringList({"file a.ui"}) << true << "" << false << 0;
  QTest::newRow("dir: a folder is written") << "dir" << QStringList({"dir project"}) << true << "project" << true
                                            << 1;
  QTest::newRow("dir: first folder after files") << "dir" << QStringList({"file a.ui", "dir other", "dir project"})
                                                 << true << "other" << true << 1;
  QTest::newRow("dir: a missing folder is refused") << "dir" << QStringList({"missing gone"}) << true << "" << false
                                                    << 0;
  QTest::newRow("dir: a web link is refused") << "dir" << QStringList({"web"}) << true << "" << false << 0;
  QTest::newRow("dir: a web link is passed over") << "dir" << QStringList({"web", "dir project"}) << true
                                                  << "project" << true << 1;
  QTest::newRow("dir: not on a line edit") << "dir" << QStringList({"dir project"}) << false << "" << false << 0;
}

// Every drop of URLs is consumed: the line edit never sees it.
void TestDragDrop::Drops()
{
  QFETCH(QString, kind);
  QFETCH(QStringList, items);
  QFETCH(bool, on_line_edit);
  QFETCH(QString, written);
  QFETCH(bool, accepted);
  QFETCH(int, completes);

  TAnyFilter any(kind);
  QSignalSpy completed = any.Spy();
  TRecordingLineEdit field;
  field.setText("kept as it was");
  QLabel label("kept as it was");
  label.setAcceptDrops(true);
  QWidget *target = on_line_edit ? static_cast<QWidget *>(&field) : &label;
  target->installEventFilter(any.filter.get());
  QMimeData data;
  for (const QString &item : items)
    Add_Item(data, item);

  QCOMPARE(Drag_And_Drop(target, data), accepted);
  QCOMPARE(field.drops, 0);
  QCOMPARE(field.text(), written.isEmpty() ? QString("kept as it was") : QDir::toNativeSeparators(Local(written)));
  QCOMPARE(label.text(), QString("kept as it was"));
  if (completes > 0)
    QVERIFY(completed.wait(2000));
  else
    QTest::qWait(50);
  QCOMPARE(completed.count(), completes);
}

void TestDragDrop::Drop_Complete_Once_For_Quick_Drops_data()
{
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("item");
  QTest::newRow("file") << "file" << "file a.ui";
  QTest::newRow("dir") << "dir" << "dir project";
}

void TestDragDrop::Drop_Complete_Once_For_Quick_Drops()
{
  QFETCH(QString, kind);
  QFETCH(QString, item);
  TAnyFilter any(kind);
  QSignalSpy completed = any.Spy();
  QLineEdit field;
  field.installEventFilter(any.filter.get());
  QMimeData data;
  Add_Item(data, item);
  QVERIFY(Drag_And_Drop(&field, data));
  QVERIFY(Drag_And_Drop(&field, data));
  // Never within the drop itself: the timer sends it.
  QCOMPARE(completed.count(), 0);
  QVERIFY(completed.wait(2000));
  QTest::qWait(50);
  QCOMPARE(completed.count(), 1);

  // Plain text falls through to the line edit, which inserts it; no signal.
  field.clear();
  QMimeData text;
  text.setText("typed by hand");
  QVERIFY(Drag_And_Drop(&field, text));
  QCOMPARE(field.text(), QString("typed by hand"));
  QTest::qWait(50);
  QCOMPARE(completed.count(), 1);
}

void TestDragDrop::Dialog_Filters_Path_Fields_data()
{
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("item");
  QTest::addColumn<bool>("written");
  QTest::newRow("form file") << "Input_UI_File" << "file a.ui" << true;
  QTest::newRow("header data file") << "Input_Header_Data_File" << "file banner.txt" << true;
  QTest::newRow("project path, a folder") << "Output_Project_Path" << "dir project" << true;
  QTest::newRow("project path, a file") << "Output_Project_Path" << "file a.ui" << false;
  for (const char *field : {"Option_Class_Prefix", "Option_Object_Prefix", "Output_Source_Path",
                            "Output_Resource_Path"})
    QTest::addRow("%s has no filter", field) << field << "dir project" << false;
}

void TestDragDrop::Dialog_Filters_Path_Fields()
{
  QFETCH(QString, field);
  QFETCH(QString, item);
  QFETCH(bool, written);
  TFormwrightDialog dialog;
  QCOMPARE(dialog.findChildren<TDragDropFileEventFilter *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
  QCOMPARE(dialog.findChildren<TDragDropDirEventFilter *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
  QLineEdit *line = Dialog_Widget<QLineEdit>(dialog, field.toLatin1().constData());
  line->setText("before");
  QMimeData data;
  Add_Item(data, item);
  Drag_And_Drop(line, data);
  QCOMPARE(line->text(), written ? QDir::toNativeSeparators(Local(item.section(' ', 1))) : QString("before"));
}

void TestDragDrop::Signal_Is_Only_Method_data()
{
  QTest::addColumn<QString>("kind");
  QTest::newRow("file") << "file";
  QTest::newRow("dir") << "dir";
}

void TestDragDrop::Signal_Is_Only_Method()
{
  QFETCH(QString, kind);
  const QMetaObject *meta = TAnyFilter(kind).filter->metaObject();
  QCOMPARE(meta->superClass(), &QObject::staticMetaObject);
  QCOMPARE(meta->methodCount() - meta->methodOffset(), 1);
  const QMetaMethod method = meta->method(meta->methodOffset());
  QCOMPARE(method.methodSignature(), QByteArray("Drop_Complete()"));
  QCOMPARE(method.methodType(), QMetaMethod::Signal);
  QCOMPARE(method.access(), QMetaMethod::Public);
}

FW_DIALOG_TEST_MAIN(TestDragDrop)
#include "test_dragdrop.moc"
