
#include <QApplication>

#include "greeting.h"

TGreeting::TGreeting(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QLabel(const_cast<QWidget*>(parent),flags)
{


	setText(QStringLiteral("Caf\u00e9 \u4e2d \U0001f600"));
	setToolTip(QApplication::translate("TGreeting","Gr\u00fc\u00dfe",0));

}

TGreeting::~TGreeting(void)
{
}

