#ifndef FORMWRIGHT_TEST_TASKTREE_H
#define FORMWRIGHT_TEST_TASKTREE_H

// A promoted tree widget: its items must be written as for a QTreeWidget.

#include <QTreeWidget>

class TaskTree : public QTreeWidget
{
  Q_OBJECT

public:
  explicit TaskTree(QWidget *parent = nullptr) : QTreeWidget(parent) {}
};

#endif
