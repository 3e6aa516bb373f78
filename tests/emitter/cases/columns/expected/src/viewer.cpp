
#include <QApplication>
#include <QLabel>
#include <QSizePolicy>
#include <QStyledItemDelegate>

#include "viewer.h"

TViewer::TViewer(
	const QWidget			*parent,
	const Qt::WindowFlags	flags)
:QWidget(const_cast<QWidget*>(parent),flags)
{
	QLabel						*label;
	QSizePolicy				policy(QSizePolicy::Preferred,QSizePolicy::Fixed);


	label = new QLabel(this);
	d_label = new QLabel(this);
	d_delegate = new QStyledItemDelegate(this);
	label->setSizePolicy(policy);

}

TViewer::~TViewer(void)
{
}

void TViewer::onValue(
	int								v1,
	const QString&		v2)
{
}

