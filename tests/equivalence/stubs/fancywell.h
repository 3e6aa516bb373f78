#ifndef FORMWRIGHT_TEST_FANCYWELL_H
#define FORMWRIGHT_TEST_FANCYWELL_H

// A promoted widget that extends another promoted widget.

#include "colorwell.h"

class FancyWell : public ColorWell
{
  Q_OBJECT

public:
  explicit FancyWell(QWidget *parent = nullptr) : ColorWell(parent) {}
};

#endif
