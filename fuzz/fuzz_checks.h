#ifndef FORMWRIGHT_FUZZ_CHECKS_H
#define FORMWRIGHT_FUZZ_CHECKS_H

// The promises the fuzz targets hold a translation result and its generated
// texts to, beyond what the sanitizers see. Each check returns an empty
// text when the promise holds and otherwise one line that says what broke
// and where; the fuzz targets abort on it, the replay test fails on it.

#include "ui/tformresult.h"

#include <QSet>
#include <QString>

namespace TFuzzCheck {

// The code of a generated text outside its string and character literals,
// read as a compiler in strict ISO mode would (the trigraph of two question
// marks and a slash is a backslash there); null when the text holds a
// comment, an unterminated literal or a backslash that splices no line.
QString Code_Of(const QString &text);

// Every statement is one call or assignment, and no declaration, signal,
// slot or class name holds code of its own.
QString Check_Generated(const TFormResult &result);

// No declared object, signal or slot takes a name that the generated
// constructor already uses for its parameters ("parent", "flags") or that
// the included headers define as a macro. FW_FUZZ_NAME_CHECK=0 turns the
// check off.
QString Check_Names(const TFormResult &result);

// A whole generated file: literals terminated, braces and parentheses
// balanced outside literals and the file's own comments.
QString Check_Balanced(const QString &text, const QString &what);

// The macro names of the headers the generated code includes, one per line
// in the file that FW_FUZZ_MACROS names (fuzz/macro_names.sh writes it);
// a short list of the well-known ones when there is none.
const QSet<QString> &Macro_Names();

}

#endif
