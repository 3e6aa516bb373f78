
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog.h"

My_AppDialog::My_AppDialog(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QDialog(const_cast<QWidget*>(parent),flags)
{
	QVBoxLayout							*layout;


	layout = new QVBoxLayout(this);
	d_ok = new QPushButton(this);
	layout->addWidget(d_ok);

	d_ok->setText(QApplication::translate("My_AppDialog","OK",0));
}

My_AppDialog::~My_AppDialog(void)
{
}

