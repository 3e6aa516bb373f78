#include "ui/ttextcheck.h"
#include "core/tsortedwords.h"
#include "ui/tnametable.h"

#include <QSet>
#include <QStringList>

namespace {

bool Is_Identifier_Start(QChar c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool Is_Digit(QChar c)
{
  return c >= '0' && c <= '9';
}

bool Is_Identifier_Char(QChar c)
{
  return Is_Identifier_Start(c) || Is_Digit(c);
}

// What a parameter list may hold besides identifier characters: enough for
// types such as const QMap<int, QString> & or Foo::Bar *, not for calls,
// literals or statements.
bool Is_Parameter_Char(QChar c)
{
  return Is_Identifier_Char(c) || QLatin1String(" :<>,&*").contains(c);
}

// Names that begin with two underscores, or with one and a capital
// (_Pragma), belong to the compiler.
bool Has_Reserved_Start(const QString &text)
{
  return text.size() >= 2 && text.at(0) == '_' && (text.at(1) == '_' || (text.at(1) >= 'A' && text.at(1) <= 'Z'));
}

// A word of pasted code the preprocessor would replace or the compiler
// reads as its own: a macro of the generated class's headers (NULL,
// emit), a reserved name, or the header guard of a generated class (its
// own, or that of another generated class it includes).
bool Is_Preprocessor_Word(const QString &text)
{
  return Has_Reserved_Start(text) || TNameTable::Is_Macro(text) || text.endsWith(QLatin1String("HEADERFILE"));
}

// The keywords a parameter type may hold.
bool Is_Type_Keyword(const QString &text)
{
  static const QSet<QString> words = {"const", "volatile", "unsigned", "signed", "short", "long", "int",
                                      "char", "char8_t", "char16_t", "char32_t", "wchar_t", "bool",
                                      "float", "double", "void"};
  return words.contains(text);
}

// The words of a parameter outside template argument lists ("::" joins
// the parts of one word).
QStringList Parameter_Words(const QString &parameter)
{
  QStringList words;
  QString word;
  int depth = 0;
  for (const QChar c : parameter + ' ') {
    if (c == '<')
      ++depth;
    else if (c == '>' && depth > 0)
      --depth;
    if (depth == 0 && (Is_Identifier_Char(c) || c == ':')) {
      word += c;
      continue;
    }
    if (!word.isEmpty())
      words.append(word);
    word.clear();
  }
  return words;
}

// Each word of a parameter list is a type keyword or a usable name, and no
// two parameters have one name: the header declares the list as it is.
bool Is_Parameter_List(const QString &list)
{
  // Every run of identifier characters, found by hand: a pattern would be
  // compiled anew in every process.
  for (int i = 0; i < list.size();) {
    if (!Is_Identifier_Char(list.at(i))) {
      ++i;
      continue;
    }
    const int start = i;
    while (i < list.size() && Is_Identifier_Char(list.at(i)))
      ++i;
    const QString text = list.mid(start, i - start);
    if ((TTextCheck::Is_Keyword(text) && !Is_Type_Keyword(text)) ||
        text == QLatin1String("true") || text == QLatin1String("false") || Is_Preprocessor_Word(text))
      return false;
  }
  QSet<QString> names;
  int depth = 0;
  int start = 0;
  for (int i = 0; i <= list.size(); ++i) {
    const QChar c = i < list.size() ? list.at(i) : QChar(',');
    if (c == '<')
      ++depth;
    else if (c == '>' && depth > 0)
      --depth;
    if (c != ',' || depth > 0)
      continue;
    QStringList words = Parameter_Words(list.mid(start, i - start));
    start = i + 1;
    words.removeAll("const");
    words.removeAll("volatile");
    // A parameter name follows its type: two words at least, the last no
    // type keyword (unsigned long is a type alone).
    if (words.size() < 2 || Is_Type_Keyword(words.last()))
      continue;
    if (names.contains(words.last()))
      return false;
    names.insert(words.last());
  }
  return true;
}

QString Checked(bool valid, const QString &text, const TXmlElement &element)
{
  if (!valid)
    TTextCheck::Refuse(text, element);
  return text;
}
} // namespace

namespace TTextCheck {

// A name the generated code would read as a keyword does not compile (or,
// for "this", means something else). true and false stay: they are the
// texts of bool values.
bool Is_Keyword(const QString &text)
{
  // Sorted by bytes, for a search by halves.
  static constexpr const char *keywords[] = {
      "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
      "catch", "char", "char16_t", "char32_t", "char8_t", "class", "co_await", "co_return", "co_yield",
      "compl", "concept", "const", "const_cast", "consteval", "constexpr", "constinit", "continue",
      "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export",
      "extern", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace",
      "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected",
      "public", "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
      "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "try",
      "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
      "while", "xor", "xor_eq"};
  static_assert(TSortedWords::Is_Sorted(keywords), "the keywords must be sorted");
  return TSortedWords::Contains(keywords, text);
}

bool Is_Identifier(const QString &text)
{
  if (text.isEmpty() || !Is_Identifier_Start(text.at(0)))
    return false;
  for (QChar c : text)
    if (!Is_Identifier_Char(c))
      return false;
  return !Is_Keyword(text);
}

bool Is_Name_Prefix(const QString &text)
{
  if (text.size() > Max_Prefix_Length || (!text.isEmpty() && !Is_Identifier_Start(text.at(0))))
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
    if (!Is_Identifier(part) || Is_Preprocessor_Word(part))
      return false;
  return true;
}

bool Is_Number(const QString &text)
{
  int start = (text.startsWith('-') || text.startsWith('+')) ? 1 : 0;
  if (start >= text.size())
    return false;
  for (int i = start; i < text.size(); ++i)
    if (!Is_Digit(text.at(i)))
      return false;
  return true;
}

bool Is_Signature(const QString &text)
{
  const int open = text.indexOf('(');
  if (open < 0 || !Is_Identifier(text.left(open)) || !text.endsWith(')'))
    return false;
  for (int i = open + 1; i < text.size() - 1; ++i)
    if (!Is_Parameter_Char(text.at(i)))
      return false;
  return Is_Parameter_List(text.mid(open + 1, text.size() - open - 2));
}

// A quote or bracket would end the #include's file name early, a line end
// the directive itself. Outside ASCII the generated files carry escapes,
// which name no file inside an #include.
bool Is_Header_Name(const QString &text)
{
  if (text.isEmpty())
    return false;
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() >= 0x7f || c == '"' || c == '<' || c == '>')
      return false;
  return true;
}

QString Refusal_Message(const QString &text, const QString &tag)
{
  return QString("Invalid text '%1' in node '%2'.").arg(text, tag);
}

void Refuse(const QString &text, const TXmlElement &element)
{
  throw TXmlFileException(Refusal_Message(text, element.tagName()));
}

QString Identifier(const QString &text, const TXmlElement &element)
{
  return Checked(Is_Identifier(text), text, element);
}

QString Identifier_Path(const QString &text, const TXmlElement &element)
{
  return Checked(Is_Identifier_Path(text), text, element);
}

QString Number(const QString &text, const TXmlElement &element)
{
  return Checked(Is_Number(text), text, element);
}

QString Signature(const QString &text, const TXmlElement &element)
{
  return Checked(Is_Signature(text), text, element);
}

QString Header_Name(const QString &text, const TXmlElement &element)
{
  return Checked(Is_Header_Name(text), text, element);
}

} // namespace TTextCheck
