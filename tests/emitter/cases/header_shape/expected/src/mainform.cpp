
#include <QApplication>
#include <QLabel>

#include "mainform.h"

TMainForm::TMainForm(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QWidget(const_cast<QWidget*>(parent),flags)
{


	d_label = new QLabel(this);

}

TMainForm::~TMainForm(void)
{
}

void TMainForm::onApply(void)
{
}

