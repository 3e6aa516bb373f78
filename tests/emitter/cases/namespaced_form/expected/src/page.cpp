
#include <QApplication>
#include <QPushButton>

#include "page.h"

namespace app {
namespace prefs {

TPage::TPage(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QWidget(const_cast<QWidget*>(parent),flags)
{
	QPushButton							*applyButton;


	this->setObjectName(QStringLiteral("app__prefs__Page"));

	applyButton = new QPushButton(this);
	applyButton->setObjectName(QStringLiteral("applyButton"));

	this->setWindowTitle(QApplication::translate("app::prefs::TPage","Page",0));

	connect(applyButton,SIGNAL(clicked(void)),this,SLOT(Apply_Changes(void)));
}

TPage::~TPage(void)
{
}

void TPage::Apply_Changes(void)
{
}

}
}
