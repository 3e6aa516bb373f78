#ifndef MYBASE_H
#define MYBASE_H

// A custom widget base class with a parent-only constructor.
#include <QWidget>

class MyBase : public QWidget
{
public:
  explicit MyBase(QWidget *parent = nullptr) : QWidget(parent) {}
};

#endif
