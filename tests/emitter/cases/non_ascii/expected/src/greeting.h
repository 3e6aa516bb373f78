
#ifndef GREETINGHEADERFILE
#define GREETINGHEADERFILE

#include <QLabel>


class TGreeting : public QLabel
{
Q_OBJECT

public:

// CREATORS
	TGreeting(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TGreeting(void);

// ACCESSORS

// MANIPULATORS

signals:

private slots:

private:

// NOT IMPLEMENTED
	TGreeting(const TGreeting&);
	TGreeting& operator=(const TGreeting&);
};

#endif
