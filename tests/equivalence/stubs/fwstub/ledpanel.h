#ifndef FORMWRIGHT_TEST_LEDPANEL_H
#define FORMWRIGHT_TEST_LEDPANEL_H

// A promoted frame of the equivalence fixtures, from a global header.

#include <QFrame>

class LedPanel : public QFrame
{
  Q_OBJECT
  Q_PROPERTY(int count READ count WRITE setCount)

public:
  explicit LedPanel(QWidget *parent = nullptr) : QFrame(parent) {}
  int count() const { return led_count; }
  void setCount(int count) { led_count = count; }

private:
  int led_count = 1;
};

#endif
