
#ifndef DASHBOARDHEADERFILE
#define DASHBOARDHEADERFILE

#include "mybase.h"

namespace ns { class Gauge; }
namespace ns { class Panel; }

class TDashboard : public MyBase
{
Q_OBJECT

public:

// CREATORS
	TDashboard(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TDashboard(void);

// ACCESSORS

// MANIPULATORS

signals:

private slots:

private:
	ns::Gauge							*d_gauge;
	ns::Panel							*d_panel;

// NOT IMPLEMENTED
	TDashboard(const TDashboard&);
	TDashboard& operator=(const TDashboard&);
};

#endif
