
#ifndef OPTIONSHEADERFILE
#define OPTIONSHEADERFILE

#include <QGroupBox>


class TOptions : public QGroupBox
{
Q_OBJECT

public:

// CREATORS
	TOptions(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TOptions(void);

// ACCESSORS

// MANIPULATORS

signals:

private slots:

private:

// NOT IMPLEMENTED
	TOptions(const TOptions&);
	TOptions& operator=(const TOptions&);
};

#endif
