
#include "mybase.h"
#include <QApplication>
#include <QHBoxLayout>
#include <ns/panel.h>

#include "gauges.h"

TGauges::TGauges(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QGroupBox(const_cast<QWidget*>(parent))
{
	MyBase								*extra;
	QHBoxLayout							*row;
	setWindowFlags(windowFlags()|flags);


	this->setObjectName(QStringLiteral("Gauges"));

	row = new QHBoxLayout(this);
	row->setObjectName(QStringLiteral("row"));

	d_panel = new ns::Panel(this);
	d_panel->setObjectName(QStringLiteral("d_panel"));
	row->addWidget(d_panel);

	extra = new MyBase(this);
	extra->setObjectName(QStringLiteral("extra"));
	row->addWidget(extra);

	this->setTitle(QStringLiteral("Gauges"));

}

TGauges::~TGauges(void)
{
}

