#ifndef FORMWRIGHT_TTEXTCHECK_H
#define FORMWRIGHT_TTEXTCHECK_H

// Checks on form texts that are pasted into generated code outside string
// literals. Forms come from other people; a text that is not of the expected
// shape could otherwise inject code or reach outside the project folder.
// Each check returns the text unchanged or throws TXmlFileException with
// "Invalid text '%1' in node '%2'." (the element's tag name).
//
// Nesting depth, entities and code size are guarded by the form loader
// (TFormLoader, core/formloader.h) while it reads.

#include "core/xmlexception.h"
#include "core/xmltree.h"

#include <QString>

namespace TTextCheck {

// The message every refusal carries, and the refusal itself.
QString Refusal_Message(const QString &text, const QString &tag);
[[noreturn]] void Refuse(const QString &text, const TXmlElement &element);

// [A-Za-z_][A-Za-z0-9_]*  (object names, form name, tab stops, senders ...)
QString Identifier(const QString &text, const TXmlElement &element);
// Identifiers joined by "::" (class names, enums, set parts, cursor shapes),
// none a macro of the generated class's headers, a reserved name (_Pragma)
// or a generated header guard (...HEADERFILE).
QString Identifier_Path(const QString &text, const TXmlElement &element);
// An optional sign and digits (colour components, date parts, raw numbers).
QString Number(const QString &text, const TXmlElement &element);
// An identifier and one parameter list in parentheses made of identifier
// characters, blanks, ':', '<', '>', ',', '&', '*' (no nested parentheses);
// its words are type keywords (const, unsigned, int ...) or names that are
// neither other keywords, true, false, nor what Identifier_Path refuses,
// and no two parameters share a name.
QString Signature(const QString &text, const TXmlElement &element);
// A header file name written between the quotes or angle brackets of an
// #include line: not empty, printable ASCII only, no '"', '<' or '>'.
QString Header_Name(const QString &text, const TXmlElement &element);

// The class and object prefixes stand in front of names in the generated
// code: empty, or the start of an identifier ([A-Za-z_][A-Za-z0-9_]*), and
// not longer than Max_Prefix_Length, as every translated text repeats the
// class name.
constexpr int Max_Prefix_Length = 255;
bool Is_Name_Prefix(const QString &text);

bool Is_Identifier(const QString &text);
// A C++ keyword (true and false are not counted: they are bool values).
bool Is_Keyword(const QString &text);
bool Is_Identifier_Path(const QString &text);
bool Is_Number(const QString &text);
bool Is_Signature(const QString &text);
bool Is_Header_Name(const QString &text);

}

#endif
