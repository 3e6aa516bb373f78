
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "settingsdialog.h"

TSettingsDialog::TSettingsDialog(
	const QWidget						*parent,
	const Qt::WindowFlags				flags)
:QDialog(const_cast<QWidget*>(parent),flags)
{
	QDialogButtonBox					*buttonBox;
	QGridLayout							*gridLayout;
	QLabel								*nameLabel;


	this->setObjectName(QStringLiteral("SettingsDialog"));
	this->resize(320,160);

	gridLayout = new QGridLayout(this);
	gridLayout->setObjectName(QStringLiteral("gridLayout"));

	nameLabel = new QLabel(this);
	nameLabel->setObjectName(QStringLiteral("nameLabel"));
	gridLayout->addWidget(nameLabel,0,0,1,1);

	d_name = new QLineEdit(this);
	d_name->setObjectName(QStringLiteral("d_name"));
	gridLayout->addWidget(d_name,0,1,1,1);

	d_remember = new QCheckBox(this);
	d_remember->setObjectName(QStringLiteral("d_remember"));
	d_remember->setChecked(true);
	gridLayout->addWidget(d_remember,1,0,1,2);

	buttonBox = new QDialogButtonBox(this);
	buttonBox->setObjectName(QStringLiteral("buttonBox"));
	buttonBox->setStandardButtons(QDialogButtonBox::Cancel|QDialogButtonBox::Ok);
	gridLayout->addWidget(buttonBox,2,0,1,2);

	QWidget::setTabOrder(d_name,d_remember);

	this->setWindowTitle(QApplication::translate("TSettingsDialog","Settings",0));
	nameLabel->setText(QApplication::translate("TSettingsDialog","Name:",0));
	d_remember->setText(QApplication::translate("TSettingsDialog","Remember me",0));

	connect(buttonBox,SIGNAL(accepted(void)),this,SLOT(accept(void)));
	connect(buttonBox,SIGNAL(rejected(void)),this,SLOT(reject(void)));
	connect(d_name,SIGNAL(textChanged(QString)),this,SLOT(onNameChanged(QString)));
}

TSettingsDialog::~TSettingsDialog(void)
{
}

void TSettingsDialog::onNameChanged(
	QString								v1)
{
}

