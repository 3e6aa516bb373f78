
#include <QApplication>
#include <ns/panel.h>

#include "dashboard.h"

TDashboard::TDashboard(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:MyBase(const_cast<QWidget*>(parent))
{
	setWindowFlags(windowFlags()|flags);


	d_panel = new ns::Panel(this);
	d_gauge = new ns::Gauge(this);

}

TDashboard::~TDashboard(void)
{
}

