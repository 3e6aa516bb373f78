#ifndef FORMWRIGHT_TTEXTCHECK_H
#define FORMWRIGHT_TTEXTCHECK_H

// Checks on form texts that are pasted into generated code outside string
// literals. Forms come from other people; a text that is not of the expected
// shape could otherwise inject code or reach outside the project folder.
// Each check returns the text unchanged or throws TXmlFileException with
// "ERR:  Invalid text '%1' in node '%2'." (the element's tag name).

#include "core/xmlfile.h"

#include <QDomElement>
#include <QString>

namespace TTextCheck {

// [A-Za-z_][A-Za-z0-9_]*  (object names, form name, tab stops, senders ...)
QString Identifier(const QString &text, const QDomElement &element);
// Identifiers joined by "::" (class names, enums, set parts, cursor shapes).
QString Identifier_Path(const QString &text, const QDomElement &element);
// An optional sign and digits (colour components, date parts, raw numbers).
QString Number(const QString &text, const QDomElement &element);
// An identifier and a balanced parameter list of identifier characters,
// blanks, ':', '<', '>', ',', '&', '*'.
QString Signature(const QString &text, const QDomElement &element);

bool Is_Identifier(const QString &text);
bool Is_Identifier_Path(const QString &text);
bool Is_Number(const QString &text);
bool Is_Signature(const QString &text);

// Reads the file once as a stream before the DOM sees it: refuses forms
// nested deeper than 1000 element levels and files the stream cannot read
// to the end, with the loader's own messages.
void Scan_Form_File(const QString &path);

}

#endif
