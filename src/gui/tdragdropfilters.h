#ifndef FORMWRIGHT_TDRAGDROPFILTERS_H
#define FORMWRIGHT_TDRAGDROPFILTERS_H

// The drag-and-drop filters of the dialog's path fields. Installed on a
// QLineEdit, a filter takes every drag that enters, and a drop of URLs writes
// the local path of the first item that qualifies, with native separators,
// into the field. A drop without URLs (plain text) is left to the line edit.
//
// Promises: a drop that writes nothing leaves the field unchanged; after one
// or more accepted drops in quick succession Drop_Complete() is emitted once,
// 10 ms after the last of them.

#include <QObject>
#include <QString>
#include <QTimer>

// What both filters do; they differ only in which dropped paths qualify.
// Not a QObject: each filter stays a plain QObject with its one signal.
class TDragDropHandler
{
public:
  using TQualifies = bool (*)(const QString &local_path);
  explicit TDragDropHandler(TQualifies qualifies);

  // True when the event is consumed here; a drop that writes a path starts
  // the timer, whose timeout is the filter's Drop_Complete().
  bool Filter(QObject *watched, QEvent *event);
  QTimer *Timer() { return &timer; }

private:
  TQualifies qualifies;
  QTimer timer;
};

// For the form and header data fields: any local file or folder qualifies.
class TDragDropFileEventFilter : public QObject
{
  Q_OBJECT

public:
  explicit TDragDropFileEventFilter(QObject *parent = nullptr);

  bool eventFilter(QObject *watched, QEvent *event) override;

signals:
  void Drop_Complete();

private:
  TDragDropHandler handler;
};

// For the project path field: only existing local folders qualify.
class TDragDropDirEventFilter : public QObject
{
  Q_OBJECT

public:
  explicit TDragDropDirEventFilter(QObject *parent = nullptr);

  bool eventFilter(QObject *watched, QEvent *event) override;

signals:
  void Drop_Complete();

private:
  TDragDropHandler handler;
};

#endif
