#ifndef FORMWRIGHT_TPROJECTSYNTAX_H
#define FORMWRIGHT_TPROJECTSYNTAX_H

// The rules of qmake's own reading that the project record relies on: where
// a line's comment begins, whether the line continues, how braces nest and
// how a value splits into entries. They follow qmake rather than a simpler
// idea of the syntax: a '#' begins a comment even inside quotes, a line that
// holds only a comment neither ends nor continues a value, an empty line
// ends one, and a quoted text or a $$ expression is one entry however many
// spaces it holds.
//
// Promises: Split_Value refuses (returns false) rather than guesses for any
// value whose entries it cannot delimit for certain.

#include <QString>
#include <QStringList>

namespace TProjectSyntax {

// White space as qmake's reader knows it: spaces and tabs only. Other
// white space characters (a no-break space, a form feed) are part of a
// name to qmake.
bool Is_Blank(QChar c);
QString Trimmed(const QString &text);

// One physical line as qmake reads it.
struct TLine
{
  QString code;          // before the comment, trimmed, without the continuation backslash
  QString comment;       // from the '#' on; empty when the line has none
  bool blank = false;    // white space only
  bool comment_only = false;
  bool continues = false;
};

TLine Split_Line(const QString &raw_line);

// Whether the last line of code among the lines continues on the line
// after them; comment lines between do not end the value, an empty line
// does. An empty last entry (the end of a text split at line ends) does not
// count.
bool Ends_In_Continuation(const QStringList &lines);

// How the braces of a statement change the nesting: the net change and the
// lowest point reached on the way (relative to the start). Braces inside
// quotes and inside $${...} do not count.
struct TBraces
{
  int net = 0;
  int lowest = 0;
};

TBraces Count_Braces(const QString &code);

// The entries of a value, each as written (quotes and $$ expressions kept).
bool Split_Value(const QString &value, QStringList *entries);

// Whether an entry's value depends on where in the file it is evaluated:
// it reads a variable, or calls a function that may. Properties ($$[...]),
// the environment ($$(...)), make variables, the file's own folders and
// qmake's literal characters read the same everywhere, and so do $$files
// and the path and text functions when their arguments do.
bool Reads_Variables(const QString &entry);

// Whether code names the variable: the name as a whole word, as a key, a
// $$ reference or a function argument, but not as part of a longer name.
bool Mentions(const QString &code, const QString &name);

// A file name as a value entry: quoted when it holds white space, with the
// characters qmake would read as syntax spelled through its literal
// variables. Empty when the name cannot be written (a quote character).
QString Entry_Text(const QString &file_name);

} // namespace TProjectSyntax

#endif
