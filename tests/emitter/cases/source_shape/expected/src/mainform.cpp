
#include <QApplication>
#include <QLabel>

#include "mainform.h"

TMainForm::TMainForm(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QWidget(const_cast<QWidget*>(parent),flags)
{
	QVBoxLayout							*layout;



	layout = new QVBoxLayout(this);
	layout->setObjectName(QStringLiteral("layout"));


	connect(this,SIGNAL(destroyed()),this,SLOT(onValue()));
}

TMainForm::~TMainForm(void)
{
}

void TMainForm::onValue(
	int									v1)
{
}

