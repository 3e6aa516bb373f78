
#ifndef MAINFORMHEADERFILE
#define MAINFORMHEADERFILE

#include <QWidget>

class QLabel;

class TMainForm : public QWidget
{
Q_OBJECT

public:

// CREATORS
	TMainForm(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TMainForm(void);

// ACCESSORS

// MANIPULATORS

signals:

	void valueChanged(int);

private slots:

	void onApply(void);

private:
	QLabel								*d_label;

// NOT IMPLEMENTED
	TMainForm(const TMainForm&);
	TMainForm& operator=(const TMainForm&);
};

#endif
