#include "project/tprojectsyntax.h"

#include <QRegularExpression>

namespace TProjectSyntax {

namespace {

bool Is_Name_Char(QChar c)
{
  return c.isLetterOrNumber() || c == '_' || c == '.';
}

// A carriage return is white space only where the line ends, as in a line
// of CRLF among plain line feeds.
QString Trimmed_Right(const QString &text)
{
  int end = text.size();
  while (end > 0 && (Is_Blank(text.at(end - 1)) || text.at(end - 1) == '\r'))
    --end;
  return text.left(end);
}

// The index after the quoted text that starts at start, or -1 when the
// quote is not closed.
int Quote_End(const QString &text, int start)
{
  const QChar quote = text.at(start);
  for (int i = start + 1; i < text.size(); ++i) {
    if (text.at(i) == '\\')
      ++i;
    else if (text.at(i) == quote)
      return i + 1;
  }
  return -1;
}

int Closing(const QString &text, int start, QChar closing)
{
  const int found = text.indexOf(closing, start);
  return found < 0 ? -1 : found + 1;
}

// The index after the argument list that opens at start, nested lists and
// quoted texts included, or -1 when it is not closed.
int Arguments_End(const QString &text, int start)
{
  int depth = 0;
  for (int i = start; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == '\\') {
      ++i;
    } else if (c == '"' || c == '\'') {
      const int end = Quote_End(text, i);
      if (end < 0)
        return -1;
      i = end - 1;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return i + 1;
    }
  }
  return -1;
}

// The index after the expression that starts with the '$' at start: a
// variable, a property, an environment or make variable, or a function
// call with all its arguments; -1 when it has no recognisable end.
int Expression_End(const QString &text, int start)
{
  const int size = text.size();
  if (start + 1 >= size || (text.at(start + 1) != '$' && text.at(start + 1) != '('))
    return start + 1; // a lone dollar is an ordinary character
  if (text.at(start + 1) == '(')
    return Closing(text, start + 2, ')');
  const int next = start + 2;
  if (next >= size)
    return -1;
  const QChar c = text.at(next);
  if (c == '{')
    return Closing(text, next + 1, '}');
  if (c == '[')
    return Closing(text, next + 1, ']');
  if (c == '(')
    return Closing(text, next + 1, ')');
  int end = next;
  while (end < size && Is_Name_Char(text.at(end)))
    ++end;
  if (end == next)
    return -1;
  if (end < size && text.at(end) == '(')
    return Arguments_End(text, end);
  return end;
}

// Variables whose value is the same on every line of the project file.
bool Is_Constant_Variable(const QString &name)
{
  static const QStringList constants = {"PWD", "OUT_PWD", "_PRO_FILE_", "_PRO_FILE_PWD_", "LITERAL_HASH",
                                        "LITERAL_DOLLAR", "LITERAL_WHITESPACE"};
  return constants.contains(name);
}

// Functions that take texts rather than variable names as arguments.
bool Is_Text_Function(const QString &name)
{
  static const QStringList functions = {"files",       "clean_path", "absolute_path", "relative_path",
                                        "shell_path",  "system_path", "quote",        "escape_expand",
                                        "upper",       "lower",       "replace"};
  return functions.contains(name);
}

} // namespace

bool Is_Blank(QChar c)
{
  return c == ' ' || c == '\t';
}

QString Trimmed(const QString &text)
{
  int start = 0;
  while (start < text.size() && Is_Blank(text.at(start)))
    ++start;
  return Trimmed_Right(text.mid(start));
}

TLine Split_Line(const QString &raw_line)
{
  TLine line;
  const int hash = raw_line.indexOf('#');
  const QString before = hash < 0 ? raw_line : raw_line.left(hash);
  if (hash >= 0)
    line.comment = raw_line.mid(hash);
  QString code = Trimmed_Right(before);
  if (code.endsWith('\\')) {
    line.continues = true;
    code.chop(1);
  }
  line.code = Trimmed(code);
  line.blank = Trimmed_Right(raw_line).isEmpty();
  line.comment_only = hash >= 0 && Trimmed_Right(before).isEmpty();
  return line;
}

bool Ends_In_Continuation(const QStringList &lines)
{
  for (int i = lines.size() - 1; i >= 0; --i) {
    if (i == lines.size() - 1 && lines.at(i).isEmpty())
      continue;
    const TLine line = Split_Line(lines.at(i));
    if (line.blank)
      return false;
    if (!line.comment_only)
      return line.continues;
  }
  return false;
}

TBraces Count_Braces(const QString &code)
{
  TBraces braces;
  for (int i = 0; i < code.size(); ++i) {
    const QChar c = code.at(i);
    if (c == '\\') {
      ++i;
    } else if (c == '"' || c == '\'') {
      const int end = Quote_End(code, i);
      i = (end < 0 ? code.size() : end) - 1;
    } else if (c == '$' && code.midRef(i, 3) == QLatin1String("$${")) {
      const int end = Closing(code, i + 3, '}');
      i = (end < 0 ? code.size() : end) - 1;
    } else if (c == '{') {
      ++braces.net;
    } else if (c == '}') {
      braces.lowest = qMin(braces.lowest, --braces.net);
    }
  }
  return braces;
}

bool Split_Value(const QString &value, QStringList *entries)
{
  QString entry;
  QChar quote;
  int i = 0;
  while (i < value.size()) {
    const QChar c = value.at(i);
    int end = i + 1;
    if (c == '\\') {
      end = qMin(i + 2, value.size());
    } else if (c == '$') {
      end = Expression_End(value, i);
      if (end < 0)
        return false;
    } else if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (Is_Blank(c)) {
      if (!entry.isEmpty())
        entries->append(entry);
      entry.clear();
      ++i;
      continue;
    } else if (QStringLiteral("(){}").contains(c)) {
      // Whether qmake takes these as part of a name depends on context.
      return false;
    }
    entry += value.midRef(i, end - i);
    i = end;
  }
  if (!quote.isNull())
    return false;
  if (!entry.isEmpty())
    entries->append(entry);
  return true;
}

bool Reads_Variables(const QString &entry)
{
  const int size = entry.size();
  for (int i = 0; i < size; ++i) {
    if (entry.at(i) == '\\') {
      ++i;
      continue;
    }
    if (entry.at(i) != '$' || i + 1 >= size || entry.at(i + 1) != '$')
      continue; // a make variable $(...) or a lone dollar is plain text to qmake
    const int end = Expression_End(entry, i);
    if (end < 0)
      return true;
    const QString expression = entry.mid(i + 2, end - i - 2);
    const QChar first = expression.isEmpty() ? QChar() : expression.at(0);
    if (first == '[' || first == '(') {
      // a property or the environment
    } else if (first == '{') {
      if (!Is_Constant_Variable(expression.mid(1, expression.size() - 2)))
        return true;
    } else {
      const int open = expression.indexOf('(');
      if (open < 0 ? !Is_Constant_Variable(expression)
                   : !Is_Text_Function(expression.left(open)) || Reads_Variables(expression.mid(open)))
        return true;
    }
    i = end - 1;
  }
  return false;
}

bool Mentions(const QString &code, const QString &name)
{
  for (int at = code.indexOf(name); at >= 0; at = code.indexOf(name, at + 1)) {
    const int end = at + name.size();
    if ((at == 0 || !Is_Name_Char(code.at(at - 1))) && (end == code.size() || !Is_Name_Char(code.at(end))))
      return true;
  }
  return false;
}

QString Entry_Text(const QString &file_name)
{
  QString text;
  bool quoted = false;
  for (const QChar c : file_name) {
    if (c == '"' || c == '\'' || c == '\\' || c == '{' || c == '}')
      return QString();
    if (c == '#')
      text += QLatin1String("$${LITERAL_HASH}");
    else if (c == '$')
      text += QLatin1String("$${LITERAL_DOLLAR}");
    else
      text += c;
    quoted = quoted || c.isSpace() || c == '(' || c == ')';
  }
  return quoted ? '"' + text + '"' : text;
}

} // namespace TProjectSyntax
