// The direct reader works on the bytes of the form: a run of character data
// is found with memchr and checked with one table lookup per byte, and only
// a run that holds references, carriage returns or characters beyond ASCII
// is decoded by hand; names and short values are decoded once and shared
// through caches keyed by their bytes. Whatever XML allows but this reader
// does not know, and whatever XML forbids, ends the reading with a decline
// (TDecline), never with a guess.

#include "core/xmlfastread.h"

#include "core/xmlexception.h"
#include "core/xmltreebuilder.h"

#include <QHashFunctions>

#include <climits>
#include <cstring>
#include <vector>

namespace {

struct TDecline
{
};

[[noreturn]] void Decline()
{
  throw TDecline();
}

// What a byte is in character data and attribute values.
enum TByte : unsigned char {
  Plain,     // printable ASCII other than those below
  Space,     // space or tab
  Line_Feed,
  Return,    // carriage return: a line end to normalise
  Amp,       // a reference
  Less,      // markup
  Bracket,   // ']', maybe the start of "]]>"
  High,      // the lead or continuation byte of a UTF-8 sequence
  Forbidden  // a control character, DEL
};

struct TByteTable
{
  TByte kind[256];
  constexpr TByteTable() : kind()
  {
    for (int c = 0; c < 256; ++c)
      kind[c] = c >= 0x80 ? High : c < 0x20 || c == 0x7f ? Forbidden : Plain;
    kind[int(' ')] = Space;
    kind[int('\t')] = Space;
    kind[int('\n')] = Line_Feed;
    kind[int('\r')] = Return;
    kind[int('&')] = Amp;
    kind[int('<')] = Less;
    kind[int(']')] = Bracket;
  }
};

constexpr TByteTable Bytes;

bool Is_Blank(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool Is_Name_Start(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool Is_Name_Char(char c)
{
  return Is_Name_Start(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

// The characters this reader takes; the stream reader refuses some of the
// others (noncharacters, U+0000) and keeps or drops others in ways this
// reader does not copy (C1 controls, a byte order mark inside the text).
bool Is_Taken_Char(uint c)
{
  if (c < 0x20)
    return c == '\t' || c == '\n' || c == '\r';
  if (c >= 0x7f && c < 0xa0)
    return false;
  if (c >= 0xd800 && c < 0xe000)
    return false;
  if (c >= 0xfdd0 && c < 0xfdf0)
    return false;
  if ((c & 0xfffe) == 0xfffe || c == 0xfeff)
    return false;
  return c <= 0x10ffff;
}

// The code point of the UTF-8 sequence at p, strictly decoded (no overlong
// forms, no surrogates); *length is its size in bytes.
uint Utf8_Char(const char *p, const char *end, int *length)
{
  const auto byte = [&](int i) { return uint(static_cast<unsigned char>(p[i])); };
  const uint lead = byte(0);
  int size = 0;
  uint c = 0;
  uint least = 0;
  if (lead >= 0xc2 && lead <= 0xdf)
    size = 2, c = lead & 0x1f, least = 0x80;
  else if (lead >= 0xe0 && lead <= 0xef)
    size = 3, c = lead & 0x0f, least = 0x800;
  else if (lead >= 0xf0 && lead <= 0xf4)
    size = 4, c = lead & 0x07, least = 0x10000;
  else
    Decline();
  if (end - p < size)
    Decline();
  for (int i = 1; i < size; ++i) {
    if ((byte(i) & 0xc0) != 0x80)
      Decline();
    c = (c << 6) | (byte(i) & 0x3f);
  }
  if (c < least || !Is_Taken_Char(c))
    Decline();
  *length = size;
  return c;
}

void Put(QChar *&out, uint c)
{
  if (c >= 0x10000) {
    *out++ = QChar::highSurrogate(c);
    *out++ = QChar::lowSurrogate(c);
  } else {
    *out++ = QChar(ushort(c));
  }
}

// The character of the reference at p ('&'), with *length its size.
uint Reference(const char *p, const char *end, int *length)
{
  const char *semicolon = static_cast<const char *>(std::memchr(p, ';', size_t(qMin<qint64>(end - p, 12))));
  if (semicolon == nullptr)
    Decline();
  *length = int(semicolon - p) + 1;
  const QLatin1String name(p + 1, int(semicolon - p) - 1);
  if (name == QLatin1String("lt"))
    return '<';
  if (name == QLatin1String("gt"))
    return '>';
  if (name == QLatin1String("amp"))
    return '&';
  if (name == QLatin1String("quot"))
    return '"';
  if (name == QLatin1String("apos"))
    return '\'';
  if (name.size() < 2 || name[0] != '#')
    Decline();
  const bool hex = name[1] == 'x';
  const int first = hex ? 2 : 1;
  if (name.size() <= first || name.size() - first > 7)
    Decline();
  uint c = 0;
  for (int i = first; i < name.size(); ++i) {
    const char digit = name[i].toLatin1();
    uint value;
    if (digit >= '0' && digit <= '9')
      value = uint(digit - '0');
    else if (hex && digit >= 'a' && digit <= 'f')
      value = uint(digit - 'a' + 10);
    else if (hex && digit >= 'A' && digit <= 'F')
      value = uint(digit - 'A' + 10);
    else
      Decline();
    c = c * (hex ? 16 : 10) + value;
  }
  if (!Is_Taken_Char(c))
    Decline();
  return c;
}

// Where a run of raw bytes is decoded: character data keeps its white
// space, an attribute value reads every literal white space character as a
// blank (XML's attribute value normalisation).
enum TContext { Character_Data, Attribute_Value };

// The text of a checked run; see Check_Run for what it may hold.
QString Decode(const char *begin, const char *end, TContext context, bool simple)
{
  if (simple)
    return QString::fromUtf8(begin, int(end - begin));
  QString text(int(end - begin), Qt::Uninitialized);
  QChar *out = text.data();
  for (const char *p = begin; p < end;) {
    const char c = *p;
    int length = 1;
    switch (Bytes.kind[static_cast<unsigned char>(c)]) {
    case High:
      Put(out, Utf8_Char(p, end, &length));
      break;
    case Amp:
      Put(out, Reference(p, end, &length));
      break;
    case Return:
      // A CR LF pair, or a CR alone, is one line end.
      if (p + 1 < end && p[1] == '\n')
        length = 2;
      *out++ = QChar(context == Attribute_Value ? ' ' : '\n');
      break;
    case Line_Feed:
    case Space:
      *out++ = QChar(context == Attribute_Value ? ' ' : c);
      break;
    default:
      *out++ = QChar(ushort(static_cast<unsigned char>(c)));
    }
    p += length;
  }
  text.resize(int(out - text.constData()));
  return text;
}

// What a run of character data or an attribute value holds.
struct TRun
{
  qint64 line_feeds = 0;
  bool simple = true;  // neither references nor line ends to normalise
  bool blank = true;   // nothing but XML white space (no references)
  bool ascii = true;
};

// Checks every byte of a run up to its end; a byte that XML forbids there,
// or that this reader does not take, declines.
TRun Check_Run(const char *begin, const char *end, TContext context)
{
  TRun run;
  for (const char *p = begin; p < end; ++p) {
    switch (Bytes.kind[static_cast<unsigned char>(*p)]) {
    case Plain:
      // Most bytes of a form are plain: past them in a loop of their own.
      run.blank = false;
      while (p + 1 < end && Bytes.kind[static_cast<unsigned char>(p[1])] == Plain)
        ++p;
      break;
    case Space:
      run.simple = run.simple && (context == Character_Data || *p == ' ');
      break;
    case Line_Feed:
      ++run.line_feeds;
      run.simple = run.simple && context == Character_Data;
      break;
    case Return:
      run.simple = false;
      ++run.line_feeds;
      if (p + 1 < end && p[1] == '\n')
        ++p;
      break;
    case Amp:
      run.simple = run.blank = false;
      break;
    case Bracket:
      run.blank = false;
      if (end - p >= 3 && p[1] == ']' && p[2] == '>')
        Decline();
      break;
    case High: {
      int length = 0;
      Utf8_Char(p, end, &length);
      p += length - 1;
      run.blank = run.ascii = false;
      break;
    }
    case Less:
    case Forbidden:
      Decline();
    }
  }
  return run;
}

// The shared copy of a run of plain ASCII, whose bytes are its text, so
// that a cached entry is compared without a copy of the bytes.
const QString &Cached(TTextCache &cache, const char *begin, const char *end)
{
  const QLatin1String text(begin, int(end - begin));
  return cache.Get(
    qHashBits(begin, size_t(text.size())), [text](const QString &cached) { return cached == text; },
    [text] { return QString(text); });
}

class TFastReader
{
public:
  TFastReader(const char *data, qint64 size, TXmlTree &tree)
      : p(data), end(data + size), builder(tree, size), names(size, 10), attribute_values(size, 14), texts(size, 14)
  {
  }

  void Read()
  {
    Prolog();
    Element();
    while (!open.empty())
      Content();
    Misc();
    if (p != end)
      Decline();
  }

private:
  struct TName
  {
    const char *begin;
    int size;
  };

  bool Next_Is(const char *text) const
  {
    const size_t size = std::strlen(text);
    return size_t(end - p) >= size && std::memcmp(p, text, size) == 0;
  }

  void Expect(const char *text)
  {
    if (!Next_Is(text))
      Decline();
    p += std::strlen(text);
  }

  bool Skip_Blanks()
  {
    const char *start = p;
    while (p < end && Is_Blank(*p))
      ++p;
    return p != start;
  }

  // The byte order mark and the declaration are read only where XML has
  // them, at the very start; only UTF-8 is read here.
  void Prolog()
  {
    if (Next_Is("\xef\xbb\xbf"))
      p += 3;
    if (Next_Is("<?xml") && end - p > 5 && Is_Blank(p[5]))
      Declaration();
    Misc();
    if (p == end || *p != '<')
      Decline();
  }

  void Declaration()
  {
    p += 5;
    Pseudo_Attribute("version", {"1.0"});
    Pseudo_Attribute("encoding", {"UTF-8", "utf-8"}, true);
    Pseudo_Attribute("standalone", {"yes", "no"}, true);
    Skip_Blanks();
    Expect("?>");
  }

  bool Pseudo_Attribute(const char *name, std::initializer_list<const char *> values, bool optional = false)
  {
    const char *start = p;
    Skip_Blanks();
    if (!Next_Is(name)) {
      if (!optional)
        Decline();
      p = start;
      return false;
    }
    if (start == p)
      Decline();
    p += std::strlen(name);
    const char quote = Open_Value();
    for (const char *value : values) {
      if (Next_Is(value) && end - p > qint64(std::strlen(value)) && p[std::strlen(value)] == quote) {
        p += std::strlen(value) + 1;
        return true;
      }
    }
    Decline();
  }

  // The "=" after an attribute's name and the quote that opens its value,
  // which is returned; p is then at the value's first character.
  char Open_Value()
  {
    Skip_Blanks();
    Expect("=");
    Skip_Blanks();
    if (p == end || (*p != '"' && *p != '\''))
      Decline();
    return *p++;
  }

  // White space and comments outside the root element; neither is part of
  // the tree.
  void Misc()
  {
    for (;;) {
      Skip_Blanks();
      if (!Next_Is("<!--"))
        return;
      Comment();
    }
  }

  void Comment()
  {
    p += 4;
    const char *start = p;
    const char *dashes = Find("--");
    if (dashes + 2 >= end || dashes[2] != '>')
      Decline();
    p = dashes + 3;
    // A comment's own line ends are left to the stream reader.
    if (Check_Literal(start, dashes))
      Decline();
    builder.Add_Node(TXmlNodeData::Comment, QString(), Literal_Value(start, dashes));
  }

  void Cdata()
  {
    p += 9;
    const char *start = p;
    const char *close = Find("]]>");
    p = close + 3;
    const QString text = Check_Literal(start, close) ? Cdata_Text(start, close) : Literal_Value(start, close);
    builder.guard.Text(text);
    builder.Add_Node(TXmlNodeData::Cdata, QString(), text);
  }

  // Checks the characters of a comment or a CDATA section, which hold no
  // references and no markup; true when they hold a carriage return.
  static bool Check_Literal(const char *begin, const char *stop)
  {
    bool carriage_return = false;
    for (const char *q = begin; q < stop; ++q) {
      const TByte kind = Bytes.kind[static_cast<unsigned char>(*q)];
      if (kind == Forbidden) {
        Decline();
      } else if (kind == High) {
        int length = 0;
        Utf8_Char(q, stop, &length);
        q += length - 1;
      } else if (kind == Return) {
        carriage_return = true;
      }
    }
    return carriage_return;
  }

  QString Literal_Value(const char *begin, const char *stop)
  {
    return QString::fromUtf8(begin, int(stop - begin));
  }

  static QString Cdata_Text(const char *begin, const char *end)
  {
    QString text = QString::fromUtf8(begin, int(end - begin));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
  }

  const char *Find(const char *text) const
  {
    const size_t size = std::strlen(text);
    for (const char *q = p; size_t(end - q) >= size; ++q) {
      q = static_cast<const char *>(std::memchr(q, text[0], size_t(end - q)));
      if (q == nullptr || size_t(end - q) < size)
        break;
      if (std::memcmp(q, text, size) == 0)
        return q;
    }
    Decline();
  }

  TName Name()
  {
    const char *start = p;
    if (p == end || !Is_Name_Start(*p))
      Decline();
    while (p < end && Is_Name_Char(*p))
      ++p;
    if (p == end || (!Is_Blank(*p) && *p != '/' && *p != '>' && *p != '='))
      Decline();
    return {start, int(p - start)};
  }

  const QString &Name_Text(TName name)
  {
    return Cached(names, name.begin, name.begin + name.size);
  }

  // A start tag at p ('<').
  void Element()
  {
    ++p;
    const TName tag = Name();
    attributes.clear();
    for (;;) {
      const bool blank = Skip_Blanks();
      if (p == end)
        Decline();
      if (*p == '/' || *p == '>')
        break;
      if (!blank)
        Decline();
      Attribute();
    }
    int name_size = 0;
    for (const auto &attribute : attributes)
      if (attribute.first == QLatin1String("name"))
        name_size = attribute.second.size();
    builder.Start_Element(Name_Text(tag), name_size, int(attributes.size()));
    for (const auto &attribute : attributes)
      builder.Add_Attribute(attribute.first, attribute.second);
    if (*p == '/') {
      ++p;
      Expect(">");
      builder.End_Element();
    } else {
      ++p;
      open.push_back(tag);
    }
  }

  void Attribute()
  {
    const TName name = Name();
    // Namespace declarations are no attributes to the stream reader.
    if (name.size >= 5 && std::memcmp(name.begin, "xmlns", 5) == 0)
      Decline();
    const QString &name_text = Name_Text(name);
    for (const auto &other : attributes)
      if (other.first == name_text)
        Decline();
    const char quote = Open_Value();
    const char *start = p;
    const char *stop = static_cast<const char *>(std::memchr(p, quote, size_t(end - p)));
    if (stop == nullptr)
      Decline();
    p = stop + 1;
    const TRun run = Check_Run(start, stop, Attribute_Value);
    attributes.push_back({name_text, Value(start, stop, Attribute_Value, run)});
  }

  // Plain ASCII attribute values always go through a cache, as in the
  // stream reader's pass, and plain texts short enough to repeat; the rest
  // is decoded where it stands.
  QString Value(const char *begin, const char *stop, TContext context, const TRun &run)
  {
    if (!run.ascii || !run.simple || (context == Character_Data && stop - begin > Interned_Size))
      return Decode(begin, stop, context, run.simple);
    return Cached(context == Attribute_Value ? attribute_values : texts, begin, stop);
  }

  // What follows a start tag: one run of character data and the markup
  // after it.
  void Content()
  {
    const char *start = p;
    const char *less = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
    if (less == nullptr)
      Decline();
    p = less;
    if (less != start)
      Text(start, less);
    if (Next_Is("</"))
      End_Tag();
    else if (Next_Is("<!--"))
      Comment();
    else if (Next_Is("<![CDATA["))
      Cdata();
    else if (end - p > 1 && Is_Name_Start(p[1]))
      Element();
    else
      Decline();
  }

  void Text(const char *begin, const char *stop)
  {
    const TRun run = Check_Run(begin, stop, Character_Data);
    if (run.blank) {
      // What the run becomes: each line end one line feed.
      qint64 size = 0;
      for (const char *q = begin; q < stop; ++q)
        size += *q != '\r' || q + 1 == stop || q[1] != '\n';
      builder.guard.Ascii_Text(size, run.line_feeds);
      return;
    }
    const QString text = Value(begin, stop, Character_Data, run);
    if (run.ascii && run.simple)
      builder.guard.Ascii_Text(text.size(), run.line_feeds);
    else
      builder.guard.Text(text);
    builder.Add_Text(text);
  }

  void End_Tag()
  {
    p += 2;
    const TName name = Name();
    const TName &top = open.back();
    if (name.size != top.size || std::memcmp(name.begin, top.begin, size_t(name.size)) != 0)
      Decline();
    Skip_Blanks();
    Expect(">");
    builder.End_Element();
    open.pop_back();
  }

  static constexpr int Interned_Size = 64;
  const char *p;
  const char *const end;
  TXmlTreeBuilder builder;
  std::vector<TName> open;
  std::vector<std::pair<QString, QString>> attributes;
  // One cache per context: the same bytes read differently in each.
  TTextCache names;
  TTextCache attribute_values;
  TTextCache texts;
};

} // namespace

std::optional<TXmlTree> TXmlFastRead::Read(const char *data, qint64 size)
{
  if (size <= 0 || size > qint64(INT_MAX))
    return std::nullopt;
  TXmlTree tree;
  try {
    TFastReader(data, size, tree).Read();
  } catch (const TDecline &) {
    return std::nullopt;
  } catch (const TXmlFileException &) {
    return std::nullopt;
  }
  return std::optional<TXmlTree>(std::move(tree));
}
