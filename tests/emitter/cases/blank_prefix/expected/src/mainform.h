
#ifndef MAINFORMHEADERFILE
#define MAINFORMHEADERFILE

#include <QMainWindow>


class MainForm : public QMainWindow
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
