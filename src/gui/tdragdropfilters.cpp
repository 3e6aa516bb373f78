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
QString First_Qualifying_Path(const QList<QUrl> &urls, TDragDropHandler::TQualifies qualifies)
{
  for (const QUrl &url : urls) {
    const QString path = url.toLocalFile();
    if (!path.isEmpty() && qualifies(path))
      return path;
  }
  return QString();
}

}

TDragDropHandler::TDragDropHandler(TQualifies qualifies) : qualifies(qualifies)
{
  timer.setSingleShot(true);
}

// Everything not consumed here goes on to the watched widget.
bool TDragDropHandler::Filter(QObject *watched, QEvent *event)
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
  timer.start(Drop_Complete_Delay_Ms);
  return true;
}

TDragDropFileEventFilter::TDragDropFileEventFilter(QObject *parent) : QObject(parent), handler(Any_Local_Path)
{
  connect(handler.Timer(), &QTimer::timeout, this, &TDragDropFileEventFilter::Drop_Complete);
}

bool TDragDropFileEventFilter::eventFilter(QObject *watched, QEvent *event)
{
  return handler.Filter(watched, event) || QObject::eventFilter(watched, event);
}

TDragDropDirEventFilter::TDragDropDirEventFilter(QObject *parent) : QObject(parent), handler(Existing_Folder)
{
  connect(handler.Timer(), &QTimer::timeout, this, &TDragDropDirEventFilter::Drop_Complete);
}

bool TDragDropDirEventFilter::eventFilter(QObject *watched, QEvent *event)
{
  return handler.Filter(watched, event) || QObject::eventFilter(watched, event);
}
