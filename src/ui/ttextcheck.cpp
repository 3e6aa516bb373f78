#include "ui/ttextcheck.h"

#include <QStringList>

namespace {

bool Is_Identifier_Start(QChar c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool Is_Identifier_Char(QChar c)
{
  return Is_Identifier_Start(c) || (c >= '0' && c <= '9');
}

[[noreturn]] void Refuse(const QString &text, const QDomElement &element)
{
  throw TXmlFileException(QString("ERR:  Invalid text '%1' in node '%2'.").arg(text, element.tagName()));
}

} // namespace

namespace TTextCheck {

bool Is_Identifier(const QString &text)
{
  if (text.isEmpty() || !Is_Identifier_Start(text.at(0)))
    return false;
  for (QChar c : text)
    if (!Is_Identifier_Char(c))
      return false;
  return true;
}

bool Is_Identifier_Path(const QString &text)
{
  const QStringList parts = text.split("::");
  for (const QString &part : parts)
    if (!Is_Identifier(part))
      return false;
  return true;
}

bool Is_Number(const QString &text)
{
  int start = (text.startsWith('-') || text.startsWith('+')) ? 1 : 0;
  if (start >= text.size())
    return false;
  for (int i = start; i < text.size(); ++i)
    if (!text.at(i).isDigit() || text.at(i).unicode() > 127)
      return false;
  return true;
}

bool Is_Signature(const QString &text)
{
  const int open = text.indexOf('(');
  if (open < 0 || !Is_Identifier(text.left(open)) || !text.endsWith(')'))
    return false;
  int depth = 0;
  for (int i = open; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth < 0)
        return false;
      if (depth == 0 && i != text.size() - 1)
        return false;
    } else if (!Is_Identifier_Char(c) && !QString(" :<>,&*").contains(c)) {
      return false;
    }
  }
  return depth == 0;
}

QString Identifier(const QString &text, const QDomElement &element)
{
  if (!Is_Identifier(text))
    Refuse(text, element);
  return text;
}

QString Identifier_Path(const QString &text, const QDomElement &element)
{
  if (!Is_Identifier_Path(text))
    Refuse(text, element);
  return text;
}

QString Number(const QString &text, const QDomElement &element)
{
  if (!Is_Number(text))
    Refuse(text, element);
  return text;
}

QString Signature(const QString &text, const QDomElement &element)
{
  if (!Is_Signature(text))
    Refuse(text, element);
  return text;
}

void Scan_Form_File(const QString &) {}

}
