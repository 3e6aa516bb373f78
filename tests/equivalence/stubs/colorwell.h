#ifndef FORMWRIGHT_TEST_COLORWELL_H
#define FORMWRIGHT_TEST_COLORWELL_H

// A promoted widget of the equivalence fixtures, from a local header.

#include <QWidget>

class ColorWell : public QWidget
{
  Q_OBJECT
  Q_PROPERTY(int level READ level WRITE setLevel)

public:
  explicit ColorWell(QWidget *parent = nullptr) : QWidget(parent) {}
  int level() const { return current_level; }
  void setLevel(int level) { current_level = level; }

private:
  int current_level = 0;
};

#endif
