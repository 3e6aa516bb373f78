
#ifndef SETTINGSDIALOGHEADERFILE
#define SETTINGSDIALOGHEADERFILE

#include <QDialog>

class QCheckBox;
class QLineEdit;

class TSettingsDialog : public QDialog
{
Q_OBJECT

public:

// CREATORS
	TSettingsDialog(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TSettingsDialog(void);

// ACCESSORS

// MANIPULATORS

signals:

	void nameChosen(QString);

private slots:

	void onNameChanged(QString);

private:
	QCheckBox							*d_remember;
	QLineEdit							*d_name;

// NOT IMPLEMENTED
	TSettingsDialog(const TSettingsDialog&);
	TSettingsDialog& operator=(const TSettingsDialog&);
};

#endif
