
#ifndef TABLEHEADERFILE
#define TABLEHEADERFILE

#include <QWidget>


class TTable : public QWidget
{
Q_OBJECT

public:

// CREATORS
	TTable(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TTable(void);

// ACCESSORS

// MANIPULATORS

signals:

private slots:

private:

// NOT IMPLEMENTED
	TTable(const TTable&);
	TTable& operator=(const TTable&);
};

#endif
