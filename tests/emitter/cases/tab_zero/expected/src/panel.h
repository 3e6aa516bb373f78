
#ifndef PANELHEADERFILE
#define PANELHEADERFILE

#include <QFrame>

class QLabel;

class TPanel : public QFrame
{
Q_OBJECT

public:

// CREATORS
	TPanel(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TPanel(void);

// ACCESSORS

// MANIPULATORS

signals:

private slots:

	void onValue(int);

private:
	QLabel					*d_label;

// NOT IMPLEMENTED
	TPanel(const TPanel&);
	TPanel& operator=(const TPanel&);
};

#endif
