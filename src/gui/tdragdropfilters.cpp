#include "gui/tdragdropfilters.h"

#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// Long enough for a burst of drops to end in one Drop_Complete().
const int Drop_Complete_Delay_Ms = 10;

// Without a parent: the filter deletes it itself.
QTimer *New_Drop_Timer()
{
  QTimer *timer = new QTimer;
  timer->setSingleShot(true);
  return timer;
}

bool Any_Local_Path(const QString &)
{
  return true;
}

bool Existing_Folder(const QString &path)
{
  return QDir(path).exists();
}

// A URL without a local path (a web link, for one) never qualifies: its
// empty path would wipe the field, and an empty QDir is the current folder.
QString First_Qualifying_Path(const QList<QUrl> &urls, bool (*qualifies)(const QString &))
{
  for (const QUrl &url : urls) {
    const QString path = url.toLocalFile();
    if (!path.isEmpty() && qualifies(path))
      return path;
  }
  return QString();
}

// True when the event is consumed here; everything else goes on to the
// watched widget.
bool Filter_Drag_Drop(QObject *watched, QEvent *event, QTimer *timer, bool (*qualifies)(const QString &))
{
  if (event->type() == QEvent::DragEnter) {
    event->accept();
    return true;
  }
  if (event->type() != QEvent::Drop)
    return false;
  const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData();
  if (data == nullptr || !data->hasUrls())
    return false;

  const QString path = First_Qualifying_Path(data->urls(), qualifies);
  QLineEdit *field = qobject_cast<QLineEdit *>(watched);
  if (path.isEmpty() || field == nullptr) {
    event->ignore();
    return true;
  }
  field->setText(QDir::toNativeSeparators(path));
  event->accept();
  timer->start(Drop_Complete_Delay_Ms);
  return true;
}

}

TDragDropFileEventFilter::TDragDropFileEventFilter(QObject *parent) : QObject(parent), timer(New_Drop_Timer())
{
  connect(timer, &QTimer::timeout, this, [this]() { emit Drop_Complete(); });
}

TDragDropFileEventFilter::~TDragDropFileEventFilter()
{
  delete timer;
}

bool TDragDropFileEventFilter::eventFilter(QObject *watched, QEvent *event)
{
  if (Filter_Drag_Drop(watched, event, timer, Any_Local_Path))
    return true;
  return QObject::eventFilter(watched, event);
}

TDragDropDirEventFilter::TDragDropDirEventFilter(QObject *parent) : QObject(parent), timer(New_Drop_Timer())
{
  connect(timer, &QTimer::timeout, this, [this]() { emit Drop_Complete(); });
}

TDragDropDirEventFilter::~TDragDropDirEventFilter()
{
  delete timer;
}

bool TDragDropDirEventFilter::eventFilter(QObject *watched, QEvent *event)
{
  if (Filter_Drag_Drop(watched, event, timer, Existing_Folder))
    return true;
  return QObject::eventFilter(watched, event);
}
