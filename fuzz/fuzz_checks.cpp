#include "fuzz_checks.h"

#include <QFile>
#include <QStringList>

namespace {

QString Failure(const char *what, const QString &text)
{
  return QString("%1: %2").arg(QLatin1String(what), text);
}

// A statement is one call or assignment: at most one semicolon, at its
// end, and no braces or preprocessor lines.
QString Check_Statement(const QString &statement)
{
  if (statement.isEmpty())
    return QString();
  const QString code = TFuzzCheck::Code_Of(statement).trimmed();
  if (code.isNull() || code.contains('{') || code.contains('}') || code.contains('#') ||
      code.indexOf(';') != (code.endsWith(';') ? code.size() - 1 : -1) || code.count(';') > 1)
    return Failure("Form text became code", statement);
  return QString();
}

// Declarations, signal and slot texts hold no statement of their own.
QString Check_Part(const QString &part)
{
  const QString code = TFuzzCheck::Code_Of(part);
  if (code.isNull() || code.contains(';') || code.contains('{') || code.contains('}') || code.contains('#'))
    return Failure("Form text became code", part);
  return QString();
}

// The declarator's name: "*d_name[3]" gives "d_name".
QString Declared_Name(const QString &name)
{
  int start = 0;
  while (start < name.size() && (name.at(start) == '*' || name.at(start) == '&' || name.at(start).isSpace()))
    ++start;
  int end = start;
  while (end < name.size() && (name.at(end).isLetterOrNumber() || name.at(end) == '_'))
    ++end;
  return name.mid(start, end - start);
}

// An object's name never stands before "(", so only object-like macros
// expand it; a function's name meets both kinds.
QString Check_Name(const QString &name, bool function)
{
  const QString what = QString("%1 %2").arg(function ? "function" : "object", name);
  if (name == QLatin1String("parent") || name == QLatin1String("flags"))
    return Failure("Name clashes with a constructor parameter", what);
  if (TFuzzCheck::Macro_Names().contains(name) || (function && TFuzzCheck::Macro_Names().contains(name + '(')))
    return Failure("Name clashes with a macro", what);
  return QString();
}

// The ones every generated file meets through <QApplication> and the C
// library; the generated list is far longer.
const char *const Known_Macros[] = {
  "signals", "slots", "emit", "foreach", "forever", "Q_OBJECT", "Q_SIGNALS", "Q_SLOTS", "Q_EMIT",
  "SIGNAL(", "SLOT(", "METHOD(", "qDebug", "qInfo", "qWarning", "qCritical", "qPrintable(",
  "QStringLiteral(", "NULL", "EOF", "errno", "assert(", "stdin", "stdout", "stderr", "unix", "linux",
};

} // namespace

QString TFuzzCheck::Code_Of(const QString &text)
{
  const QString source = QString(text).replace(QLatin1String("?\?/"), QLatin1String("\\"));
  QString code;
  QChar quote;
  for (int i = 0; i < source.size(); ++i) {
    const QChar c = source.at(i);
    if (!quote.isNull()) {
      if (c == '\\')
        ++i;
      else if (c == quote)
        quote = QChar();
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '\\' && i + 1 < source.size() && source.at(i + 1) == '\n') {
      ++i;  // a line splice, as the split of a long literal writes it
    } else if (c == '\\' || (c == '/' && i + 1 < source.size() && (source.at(i + 1) == '/' || source.at(i + 1) == '*'))) {
      return QString();
    } else {
      code += c;
    }
  }
  return quote.isNull() ? code : QString();
}

QString TFuzzCheck::Check_Generated(const TFormResult &result)
{
  QString failure;
  for (const TStatements *list : {&result.setup_statements, &result.construction_statements,
                                  &result.connection_statements})
    for (const QString &statement : *list)
      if (!(failure = Check_Statement(statement)).isEmpty())
        return failure;
  for (const TObjectDeclaration &declaration : result.Local_Objects() + result.member_objects)
    if (!(failure = Check_Part(declaration.type + " " + declaration.name + declaration.suffix)).isEmpty())
      return failure;
  for (const TFunctionSignature &function : result.signal_list + result.slot_list)
    if (!(failure = Check_Part(function.name + "(" + function.parameters.join(',') + ")")).isEmpty())
      return failure;
  for (const QString &name : result.Source_Classes() + result.Member_Classes())
    if (!(failure = Check_Part(name)).isEmpty())
      return failure;
  return QString();
}

QString TFuzzCheck::Check_Names(const TFormResult &result)
{
  // FW_FUZZ_NAME_CHECK=0 lets a long run go on past a known clash.
  static const bool enabled = qgetenv("FW_FUZZ_NAME_CHECK") != "0";
  if (!enabled)
    return QString();
  QString failure;
  for (const TObjectDeclaration &declaration : result.Local_Objects() + result.member_objects)
    if (!(failure = Check_Name(Declared_Name(declaration.name), false)).isEmpty())
      return failure;
  for (const TFunctionSignature &function : result.signal_list + result.slot_list)
    if (!(failure = Check_Name(function.name, true)).isEmpty())
      return failure;
  return QString();
}

QString TFuzzCheck::Check_Balanced(const QString &text, const QString &what)
{
  QString open;  // the brackets still open, innermost last
  QChar quote;
  bool line_start = true;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    const bool at_line_start = line_start;
    line_start = c == '\n';
    if (!quote.isNull()) {
      if (c == '\\')
        ++i;
      else if (c == quote)
        quote = QChar();
      else if (c == '\n')
        return Failure("Literal runs past its line", what);
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '/' && i + 1 < text.size() && (text.at(i + 1) == '/' || text.at(i + 1) == '*')) {
      // The house style writes comments only as whole lines.
      if (!at_line_start || text.at(i + 1) == '*')
        return Failure("Comment inside generated code", what);
      i = text.indexOf('\n', i);
      if (i < 0)
        break;
      line_start = true;
    } else if (c == '{' || c == '(' || c == '[') {
      open += c;
    } else if (c == '}' || c == ')' || c == ']') {
      const QChar expected = c == '}' ? '{' : c == ')' ? '(' : '[';
      if (open.isEmpty() || open.at(open.size() - 1) != expected)
        return Failure("Unbalanced brackets", what);
      open.chop(1);
    }
  }
  if (!quote.isNull())
    return Failure("Unterminated literal", what);
  if (!open.isEmpty())
    return Failure("Unbalanced brackets", what);
  return QString();
}

const QSet<QString> &TFuzzCheck::Macro_Names()
{
  static const QSet<QString> names = [] {
    QSet<QString> loaded;
    QFile list(QString::fromLocal8Bit(qgetenv("FW_FUZZ_MACROS")));
    if (!list.fileName().isEmpty() && list.open(QIODevice::ReadOnly)) {
      for (const QByteArray &line : list.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
          loaded.insert(QString::fromLatin1(line.trimmed()));
    }
    for (const char *name : Known_Macros)
      loaded.insert(QLatin1String(name));
    return loaded;
  }();
  return names;
}
