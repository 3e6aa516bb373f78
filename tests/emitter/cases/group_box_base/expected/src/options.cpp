
#include <QApplication>
#include <QCheckBox>
#include <QVBoxLayout>

#include "options.h"

TOptions::TOptions(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QGroupBox(const_cast<QWidget*>(parent))
{
	QCheckBox							*check;
	QVBoxLayout							*layout;
	setWindowFlags(windowFlags()|flags);

	check = new QCheckBox(this);

	layout = new QVBoxLayout(this);
	layout->addWidget(check);

}

TOptions::~TOptions(void)
{
}

