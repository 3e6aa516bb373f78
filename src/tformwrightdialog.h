#ifndef FORMWRIGHT_TFORMWRIGHTDIALOG_H
#define FORMWRIGHT_TFORMWRIGHTDIALOG_H

#include <QDialog>

class TFormwrightDialog : public QDialog
{
  Q_OBJECT

public:
  explicit TFormwrightDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};

#endif
