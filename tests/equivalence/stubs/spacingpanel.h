#ifndef FORMWRIGHT_TEST_SPACINGPANEL_H
#define FORMWRIGHT_TEST_SPACINGPANEL_H

// A custom widget whose header also gives the functions a form names for
// its layout spacing and margins.

#include <QFrame>

class SpacingPanel : public QFrame
{
  Q_OBJECT

public:
  explicit SpacingPanel(QWidget *parent = nullptr) : QFrame(parent) {}
};

inline int panelSpacing()
{
  return 5;
}

inline int panelMargin()
{
  return 3;
}

#endif
