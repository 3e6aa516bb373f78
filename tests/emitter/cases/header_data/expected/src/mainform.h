// Demo project, generated code.
// Copyright the demo authors.

#ifndef MAINFORMHEADERFILE
#define MAINFORMHEADERFILE

#include <QWidget>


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

private slots:

private:

// NOT IMPLEMENTED
	TMainForm(const TMainForm&);
	TMainForm& operator=(const TMainForm&);
};

#endif
