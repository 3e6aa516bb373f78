
#ifndef TABLEHEADERFILE
#define TABLEHEADERFILE

#include <QWidget>
#include <QHash>
#include <QMap>
#include <QUrl>
#include <map>
#include <string>

class QLabel;

class TTable : public QWidget
{
Q_OBJECT

public:

// CREATORS
	TTable(const QWidget *parent=0, Qt::WindowFlags flags=Qt::WindowFlags());
	~TTable(void);

// ACCESSORS

// MANIPULATORS

signals:

	void Counted(QMap<int,int>);

private slots:

	void Named(QHash<QString,int>);

	void Opened(QList<QUrl>);

	void Ordered(std::map<int,std::string>);

private:
	QLabel								*d_label;

// NOT IMPLEMENTED
	TTable(const TTable&);
	TTable& operator=(const TTable&);
};

#endif
