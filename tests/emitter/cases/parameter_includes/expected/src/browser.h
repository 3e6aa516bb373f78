
#ifndef BROWSERHEADERFILE
#define BROWSERHEADERFILE

#include <QWidget>
#include <QAbstractItemView>
#include <QItemSelection>
#include <QModelIndex>
#include <QTreeWidgetItem>


class TBrowser : public QWidget
{
Q_OBJECT

public:

// CREATORS
	TBrowser(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TBrowser(void);

// ACCESSORS

// MANIPULATORS

signals:

	void Selection_Changed(QItemSelection,QItemSelection);

private slots:

	void Item_Selected(QModelIndex);

	void Item_Changed(QTreeWidgetItem*,int);

	void Name_Changed(const QString &);

	void Scroll_To(QAbstractItemView::ScrollHint);

private:

// NOT IMPLEMENTED
	TBrowser(const TBrowser&);
	TBrowser& operator=(const TBrowser&);
};

#endif
