
#ifndef GAUGESHEADERFILE
#define GAUGESHEADERFILE

#include <QGroupBox>

namespace ns { class Panel; }

class TGauges : public QGroupBox
{
Q_OBJECT

public:

// CREATORS
	TGauges(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TGauges(void);

// ACCESSORS

// MANIPULATORS

signals:

private slots:

private:
	ns::Panel							*d_panel;

// NOT IMPLEMENTED
	TGauges(const TGauges&);
	TGauges& operator=(const TGauges&);
};

#endif
