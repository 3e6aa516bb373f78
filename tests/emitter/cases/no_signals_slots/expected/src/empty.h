
#ifndef EMPTYHEADERFILE
#define EMPTYHEADERFILE

#include <QWidget>


class TEmpty : public QWidget
{
Q_OBJECT

public:

// CREATORS
	TEmpty(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TEmpty(void);

// ACCESSORS

// MANIPULATORS

signals:

private slots:

private:

// NOT IMPLEMENTED
	TEmpty(const TEmpty&);
	TEmpty& operator=(const TEmpty&);
};

#endif
