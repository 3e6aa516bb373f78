
#ifndef EDITORHEADERFILE
#define EDITORHEADERFILE

#include <QWidget>


class TEditor : public QWidget
{
Q_OBJECT

public:

// CREATORS
	TEditor(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TEditor(void);

// ACCESSORS

// MANIPULATORS

signals:

	void valueChanged(int,const QString&);

	void finished(void);

private slots:

	void onApply(void);

	void onValue(int,bool);

	void onText(const QString&);

	void onRange(int low, int high,const QString &label,unsigned long,Qt::Orientation,QList<int>);

private:

// NOT IMPLEMENTED
	TEditor(const TEditor&);
	TEditor& operator=(const TEditor&);
};

#endif
