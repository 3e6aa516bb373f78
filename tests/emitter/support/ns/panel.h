#ifndef NS_PANEL_H
#define NS_PANEL_H

// Two namespaced custom widgets sharing one header.
#include <QWidget>

namespace ns {

class Panel : public QWidget
{
public:
  explicit Panel(QWidget *parent = nullptr) : QWidget(parent) {}
};

class Gauge : public QWidget
{
public:
  explicit Gauge(QWidget *parent = nullptr) : QWidget(parent) {}
};

}

#endif
