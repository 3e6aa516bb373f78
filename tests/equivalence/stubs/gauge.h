#ifndef FORMWRIGHT_TEST_GAUGE_H
#define FORMWRIGHT_TEST_GAUGE_H

// A promoted widget in a namespace: the generated header must declare it
// inside that namespace.

#include <QWidget>

namespace gauge {

class Dial : public QWidget
{
  Q_OBJECT

public:
  explicit Dial(QWidget *parent = nullptr) : QWidget(parent) {}
};

}

#endif
