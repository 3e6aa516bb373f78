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

class QTimer;

// For the form and header data fields: any local file or folder qualifies.
class TDragDropFileEventFilter : public QObject
{
  Q_OBJECT

public:
  explicit TDragDropFileEventFilter(QObject *parent = nullptr);
  ~TDragDropFileEventFilter() override;

  bool eventFilter(QObject *watched, QEvent *event) override;

signals:
  void Drop_Complete();

private:
  QTimer *timer;
};

// For the project path field: only existing local folders qualify.
class TDragDropDirEventFilter : public QObject
{
  Q_OBJECT

public:
  explicit TDragDropDirEventFilter(QObject *parent = nullptr);
  ~TDragDropDirEventFilter() override;

  bool eventFilter(QObject *watched, QEvent *event) override;

signals:
  void Drop_Complete();

private:
  QTimer *timer;
};

#endif
