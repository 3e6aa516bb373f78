
#include <QApplication>

#include "mainform.h"

MainForm::MainForm(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QWidget(const_cast<QWidget*>(parent),flags)
{



}

MainForm::~MainForm(void)
{
}

