
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "panel.h"

TPanel::TPanel(
	const QWidget*parent,
	const Qt::WindowFlags	flags)
:QFrame(const_cast<QWidget*>(parent),flags)
{
	QPushButton*button;


	button = new QPushButton(this);
	d_label = new QLabel(this);
	button->setDefault(true);

}

TPanel::~TPanel(void)
{
}

void TPanel::onValue(
	int								v1)
{
}

