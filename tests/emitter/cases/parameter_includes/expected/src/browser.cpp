
#include <QApplication>
#include <QTreeView>

#include "browser.h"

TBrowser::TBrowser(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QWidget(const_cast<QWidget*>(parent),flags)
{
	QTreeView							*view;


	this->setObjectName(QStringLiteral("Browser"));

	view = new QTreeView(this);
	view->setObjectName(QStringLiteral("view"));

}

TBrowser::~TBrowser(void)
{
}

void TBrowser::Item_Selected(
	QModelIndex							v1)
{
}

void TBrowser::Item_Changed(
	QTreeWidgetItem*					v1,
	int									v2)
{
}

void TBrowser::Name_Changed(
	const QString &						v1)
{
}

void TBrowser::Scroll_To(
	QAbstractItemView::ScrollHint		v1)
{
}

