
#include <QApplication>

#include "empty.h"

TEmpty::TEmpty(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QWidget(const_cast<QWidget*>(parent),flags)
{



}

TEmpty::~TEmpty(void)
{
}

