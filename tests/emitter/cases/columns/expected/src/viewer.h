
#ifndef VIEWERHEADERFILE
#define VIEWERHEADERFILE

#include <QWidget>

class QLabel;
class QStyledItemDelegate;

class TViewer : public QWidget
{
Q_OBJECT

public:

// CREATORS
	TViewer(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TViewer(void);

// ACCESSORS

// MANIPULATORS

signals:

private slots:

	void onValue(int,const QString&);

private:
	QLabel						*d_label;
	QStyledItemDelegate*d_delegate;

// NOT IMPLEMENTED
	TViewer(const TViewer&);
	TViewer& operator=(const TViewer&);
};

#endif
