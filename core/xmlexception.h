#ifndef FORMWRIGHT_XMLEXCEPTION_H
#define FORMWRIGHT_XMLEXCEPTION_H

// The one failure of the XML file support, for the form reading path
// (core/formloader.h, core/xmlreader.h) and the DOM documents
// (core/xmldom.h) alike. Its message is the finished text of an error log
// line, without the tag the log sink puts in front.

#include <QString>

class TXmlFileException
{
public:
  explicit TXmlFileException(const QString &message) : message(message) {}
  QString message;
};

#endif
