// Demo project, generated code.
// Copyright the demo authors.

#include <QApplication>

#include "mainform.h"

TMainForm::TMainForm(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QWidget(const_cast<QWidget*>(parent),flags)
{



}

TMainForm::~TMainForm(void)
{
}

