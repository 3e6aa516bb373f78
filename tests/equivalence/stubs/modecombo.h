#ifndef FORMWRIGHT_TEST_MODECOMBO_H
#define FORMWRIGHT_TEST_MODECOMBO_H

// A promoted combo box: its items must be written as for a QComboBox.

#include <QComboBox>

class ModeCombo : public QComboBox
{
  Q_OBJECT

public:
  explicit ModeCombo(QWidget *parent = nullptr) : QComboBox(parent) {}
};

#endif
