
#include <QApplication>
#include <QLabel>

#include "table.h"

TTable::TTable(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QWidget(const_cast<QWidget*>(parent),flags)
{


	this->setObjectName(QStringLiteral("Table"));

	d_label = new QLabel(this);
	d_label->setObjectName(QStringLiteral("d_label"));

}

TTable::~TTable(void)
{
}

void TTable::Named(
	QHash<QString,int>					v1)
{
}

void TTable::Opened(
	QList<QUrl>							v1)
{
}

void TTable::Ordered(
	std::map<int,std::string>			v1)
{
}

