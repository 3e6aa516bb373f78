#ifndef FORMWRIGHT_TEST_TFORMPAIR_H
#define FORMWRIGHT_TEST_TFORMPAIR_H

// One fixture form built two ways: by the class that formwright-cli wrote
// for it and by the setupUi code that Qt's uic wrote for it. Both builders
// return a new top-level widget that the caller owns.

#include <QVector>
#include <QWidget>

#include <functional>

struct TFormPair
{
  QString name;       // the test row
  QString form_file;  // the fixture's file name without ".ui"
  bool complete;      // built from the complete output
  std::function<QWidget *()> build_generated;
  std::function<QWidget *()> build_uic;
};

// Every fixture of the suite, in the order the build lists them.
const QVector<TFormPair> &Form_Pairs();

template <class TGenerated>
QWidget *Build_Generated()
{
  return new TGenerated;
}

// The widget class that setupUi takes is the form's base class.
template <class TUi, class TBase>
QWidget *Build_With(void (TUi::*)(TBase *))
{
  TBase *form = new TBase;
  TUi ui;
  ui.setupUi(form);
  return form;
}

template <class TUi>
QWidget *Build_Uic()
{
  return Build_With(&TUi::setupUi);
}

#endif
