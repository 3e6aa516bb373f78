#ifndef FORMWRIGHT_TEST_PAGESTACK_H
#define FORMWRIGHT_TEST_PAGESTACK_H

// A promoted page container: its pages must be attached as for a
// QStackedWidget.

#include <QStackedWidget>

class PageStack : public QStackedWidget
{
  Q_OBJECT

public:
  explicit PageStack(QWidget *parent = nullptr) : QStackedWidget(parent) {}
};

#endif
