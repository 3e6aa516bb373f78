
#ifndef PAGEHEADERFILE
#define PAGEHEADERFILE

#include <QWidget>


namespace app {
namespace prefs {

class TPage : public QWidget
{
Q_OBJECT

public:

// CREATORS
	TPage(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TPage(void);

// ACCESSORS

// MANIPULATORS

signals:

	void Changed(void);

private slots:

	void Apply_Changes(void);

private:

// NOT IMPLEMENTED
	TPage(const TPage&);
	TPage& operator=(const TPage&);
};

}
}

#endif
