
#ifndef MAINFORMHEADERFILE
#define MAINFORMHEADERFILE

#include <QWidget>


class MainForm : public QWidget
{
Q_OBJECT

public:

// CREATORS
	MainForm(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~MainForm(void);

// ACCESSORS

// MANIPULATORS

signals:

private slots:

private:

// NOT IMPLEMENTED
	MainForm(const MainForm&);
	MainForm& operator=(const MainForm&);
};

#endif
