
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "page.h"

int main(int argc, char *argv[])
{
	int									ret_value;

	QApplication app(argc, argv);

#ifndef Q_OS_MAC
	QApplication::setStyle(QStyleFactory::create("fusion"));
#endif

	app.setWindowIcon(QIcon(QStringLiteral(":/icons/page.png")));

	app::prefs::TPage *w = new app::prefs::TPage;

	w->show();
	ret_value = app.exec();

	delete w;
	return ret_value;
}
