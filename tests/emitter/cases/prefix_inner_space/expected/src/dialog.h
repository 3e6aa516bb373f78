
#ifndef DIALOGHEADERFILE
#define DIALOGHEADERFILE

#include <QDialog>

class QPushButton;

class My_AppDialog : public QDialog
{
Q_OBJECT

public:

// CREATORS
	My_AppDialog(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~My_AppDialog(void);

// ACCESSORS

// MANIPULATORS

signals:

private slots:

private:
	QPushButton							*d_ok;

// NOT IMPLEMENTED
	My_AppDialog(const My_AppDialog&);
	My_AppDialog& operator=(const My_AppDialog&);
};

#endif
