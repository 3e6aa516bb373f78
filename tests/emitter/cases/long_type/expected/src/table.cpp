
#include <QApplication>
#include <QHash>
#include <QPair>
#include <QStringList>

#include "table.h"

TTable::TTable(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QWidget(const_cast<QWidget*>(parent),flags)
{
	QHash<QString,QPair<QString,QStringList>>table;


	table.insert(QStringLiteral("key"),qMakePair(QString(),QStringList()));

}

TTable::~TTable(void)
{
}

