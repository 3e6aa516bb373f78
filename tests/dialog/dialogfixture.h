#ifndef FORMWRIGHT_TESTS_DIALOGFIXTURE_H
#define FORMWRIGHT_TESTS_DIALOGFIXTURE_H

// Shared by the dialog tests: a home folder of its own for every test
// function (the settings file lives there), and widget look-up by name.

#include "gui/tformwrightdialog.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Points HOME at a fresh empty folder for as long as it lives.
class THomeFolder
{
public:
  THomeFolder() : previous(qgetenv("HOME")) { qputenv("HOME", folder.path().toLocal8Bit()); }
  ~THomeFolder() { qputenv("HOME", previous); }
  QString Path() const { return folder.path(); }
  QString Settings_File() const { return folder.path() + "/.Formwright/Settings.ini"; }

private:
  QTemporaryDir folder;
  QByteArray previous;
};

template <class TWidget>
TWidget *Dialog_Widget(const TFormwrightDialog &dialog, const char *name)
{
  TWidget *widget = dialog.findChild<TWidget *>(name, Qt::FindDirectChildrenOnly);
  if (widget == nullptr)
    qFatal("The dialog has no %s named %s", TWidget::staticMetaObject.className(), name);
  return widget;
}

// HOME is pointed away from the user's own before the application exists,
// so not even a stray read touches the real settings file.
#define FW_DIALOG_TEST_MAIN(TestClass)                  \
  int main(int argc, char *argv[])                      \
  {                                                     \
    THomeFolder home;                                   \
    QApplication application(argc, argv);               \
    TestClass test;                                     \
    return QTest::qExec(&test, argc, argv);             \
  }

#endif
