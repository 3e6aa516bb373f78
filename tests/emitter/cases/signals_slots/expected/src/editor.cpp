
#include <QApplication>

#include "editor.h"

TEditor::TEditor(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QWidget(const_cast<QWidget*>(parent),flags)
{



}

TEditor::~TEditor(void)
{
}

void TEditor::onApply(void)
{
}

void TEditor::onValue(
	int									v1,
	bool								v2)
{
}

void TEditor::onText(
	const QString&						v1)
{
}

void TEditor::onRange(
	int									low,
	int									high,
	const QString &						label,
	unsigned long						v4,
	Qt::Orientation						v5,
	QList<int>							v6)
{
}

