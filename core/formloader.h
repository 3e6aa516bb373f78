#ifndef FORMWRIGHT_FORMLOADER_H
#define FORMWRIGHT_FORMLOADER_H

// The form loader: reads a form from a file or from memory into a form tree
// (core/xmltree.h) in one guarded pass, straight from the bytes for a form
// of the common shape (core/xmlfastread.h), else by Qt's stream reader;
// both make the same tree. The translator loads forms only this way.
//
// Promises: the tree is handed over, never copied; every failure is a
// TXmlFileException with the messages of the DOM's Load_File and Load_Data
// (core/xmldom.h), and besides those the loader refuses a form nested
// deeper than TXmlFormGuard::Max_Form_Depth ("Form nesting deeper than
// 1000 levels."), one that declares entities (as a parse error) and one
// whose code would be many times its own size ("Form would generate too
// much code."). It changes no process-wide setting.

#include "core/xmlexception.h"
#include "core/xmltree.h"

#include <QByteArray>
#include <QString>

class QXmlStreamReader;

class TFormLoader
{
public:
  // Stream_Only: every form takes the stream pass, to compare the two.
  enum class TReading { Direct_Where_Possible, Stream_Only };

  explicit TFormLoader(TReading reading = TReading::Direct_Where_Possible) : reading(reading) {}

  // The form at path, whose root element must be named identification.
  TXmlTree Load_Form_File(const QString &path, const QString &identification) const;
  // The same for a form in memory.
  TXmlTree Load_Form_Data(const QByteArray &data, const QString &identification) const;

private:
  static TXmlTree Read_Stream(QXmlStreamReader &reader, qint64 size, const QString &source);
  static TXmlTree Identified(TXmlTree tree, const QString &identification);

  TReading reading;
};

#endif
