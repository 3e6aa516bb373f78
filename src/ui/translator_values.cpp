// Property values: the one table of value elements, whose readers turn the
// value element of a property into a TPropertyValue, and the one rule by
// which a text of the form becomes a C++ string literal.

#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

#include <QLocale>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVector>

#include <initializer_list>
#include <utility>

namespace {

// The icon states in the order their addFile calls are written.
struct TIconState
{
  const char *tag;
  const char *mode_and_state;
};

const TIconState icon_states[] = {
  {"normaloff", "QIcon::Normal,QIcon::Off"},     {"normalon", "QIcon::Normal,QIcon::On"},
  {"disabledoff", "QIcon::Disabled,QIcon::Off"}, {"disabledon", "QIcon::Disabled,QIcon::On"},
  {"activeoff", "QIcon::Active,QIcon::Off"},     {"activeon", "QIcon::Active,QIcon::On"},
  {"selectedoff", "QIcon::Selected,QIcon::Off"}, {"selectedon", "QIcon::Selected,QIcon::On"},
};

// An enum-like text: checked, then given the Qt:: scope unless it has one.
QString Scoped_Name(const QString &text, const TXmlElement &element)
{
  TTextCheck::Identifier_Path(text, element);
  return text.contains("::") ? text : "Qt::" + text;
}

void Append_Hex(QString &out, uint value, int digits)
{
  out += QString::number(value, 16).toUpper().rightJustified(digits, '0');
}

// One UTF-16 code point (or a joined surrogate pair) starting at index i;
// advances i past what it used.
uint Code_Point_At(const QString &text, int &i)
{
  const ushort unit = text.at(i).unicode();
  ++i;
  if (QChar::isHighSurrogate(unit) && i < text.size() && QChar::isLowSurrogate(text.at(i).unicode()))
    return QChar::surrogateToUcs4(unit, text.at(i++).unicode());
  if (QChar::isSurrogate(unit))
    return 0xFFFD;  // a lone half of a pair names no character
  return unit;
}

void Append_Escaped(QString &out, uint code, QChar previous)
{
  switch (code) {
  case '\\': out += "\\\\"; return;
  case '"': out += "\\\""; return;
  // The literal is split after each line feed so that the source keeps one
  // line of text per line.
  case '\n': out += "\\n\" \\\n\t\t\""; return;
  case '\r': out += "\\r"; return;
  case '\t': out += QChar('\t'); return;
  // "??" followed by some characters would be read as a trigraph by older
  // compilers.
  case '?': out += previous == '?' ? "\\?" : "?"; return;
  default: break;
  }
  if (code < 0x20 || code == 0x7F) {
    out += '\\' + QString::number(code, 8).rightJustified(3, '0');
  } else if (code < 0x80) {
    out += QChar(ushort(code));
  } else if (code <= 0xFFFF) {
    out += "\\u";
    Append_Hex(out, code, 4);
  } else {
    out += "\\U";
    Append_Hex(out, code, 8);
  }
}

// The required texts of the named sub-elements, read in the order given.
QStringList Part_Texts(const TXmlReader &xml, const TXmlElement &parent, std::initializer_list<const char *> tags,
                       bool pasted)
{
  QStringList texts;
  for (const char *tag : tags) {
    const TXmlElement part = xml.Get_Child_Element(parent, tag);
    const QString text = xml.Read_Node_Text(part);
    // A part pasted into the code as written must be a plain number.
    texts.append(pasted ? TTextCheck::Number(text, part) : text);
  }
  return texts;
}

QStringList Raw_Numbers(const TXmlReader &xml, const TXmlElement &parent, std::initializer_list<const char *> tags)
{
  return Part_Texts(xml, parent, tags, true);
}

// A part that is missing or empty is 0, as Qt's form compiler reads it (a
// spacer's size hint that gives only its width): the number is converted,
// never pasted.
QVector<int> Part_Numbers(const TXmlReader &xml, const TXmlElement &parent, std::initializer_list<const char *> tags)
{
  QVector<int> numbers;
  for (const char *tag : tags) {
    const TXmlElement part = xml.Get_Child_Element(parent, tag, true);
    numbers.append(part.isNull() ? 0 : xml.Read_Node_Text(part, true).toInt(nullptr, 10));
  }
  return numbers;
}

// The argument list of one addFile call.
QString Icon_Entry(const QString &path, const char *mode_and_state)
{
  return "QStringLiteral(\"" + TFormTranslator::Escape_Literal(path) + "\"),QSize()," + mode_and_state;
}

QStringList Icon_Files(const TXmlReader &xml, const TXmlElement &iconset)
{
  QStringList files;
  for (const TIconState &state : icon_states) {
    const TXmlElement file = xml.Get_Child_Element(iconset, state.tag, true);
    if (file.isNull())
      continue;
    // An empty state element (<normaloff/>) names no file.
    const QString path = xml.Read_Node_Text(file, true);
    if (!path.isEmpty())
      files.append(Icon_Entry(path, state.mode_and_state));
  }
  // Forms of the first Designer versions give the file as the iconset's own
  // text, without state elements.
  if (files.isEmpty()) {
    const QString path = xml.Read_Node_Text(iconset, true).trimmed();
    if (!path.isEmpty())
      files.append(Icon_Entry(path, icon_states[0].mode_and_state));
  }
  return files;
}

void Read_Rect(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  const QVector<int> r = Part_Numbers(t.xml, value, {"x", "y", "width", "height"});
  out.rect = QRect(r[0], r[1], r[2], r[3]);
}

void Read_Size(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  const QVector<int> s = Part_Numbers(t.xml, value, {"width", "height"});
  out.size = QSize(s[0], s[1]);
}

void Read_Number(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.number = t.xml.Read_Node_Text(value).toInt(nullptr, 10);
}

void Read_Double(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  const double number = t.xml.Read_Node_Text(value).toDouble();
  out.real = qIsFinite(number) ? number : 0.0;  // inf and nan are no numbers in C++ source
}

void Read_Enum(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.text = Scoped_Name(t.xml.Read_Node_Text(value), value);
}

void Read_Locale(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.parts = QStringList{TTextCheck::Identifier(t.xml.Read_Attribute(value, "language"), value),
                          TTextCheck::Identifier(t.xml.Read_Attribute(value, "country"), value)};
}

void Read_String(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.text = TFormTranslator::Escape_Literal(t.xml.Read_Node_Text(value, true));
  out.untranslated = t.xml.Read_Attribute(value, "notr", true) == QLatin1String("true");
  if (out.untranslated || !t.Mode().Writes_Translator_Comments())
    return;
  out.comment = t.xml.Read_Attribute(value, "comment", true);
  out.extra_comment = t.xml.Read_Attribute(value, "extracomment", true);
}

void Read_Bool(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.text = TTextCheck::Identifier(t.xml.Read_Node_Text(value), value);
}

void Read_Set(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  QStringList parts = t.xml.Read_Node_Text(value).split('|');
  for (QString &part : parts)
    part = Scoped_Name(part, value);
  out.text = parts.join('|');
}

void Read_Brush_Color(TFormTranslator &t, const TXmlElement &brush, TPropertyValue &out)
{
  const TXmlElement color = t.xml.Get_Child_Element(brush, "color");
  out.parts = Raw_Numbers(t.xml, color, {"red", "green", "blue"});
  out.parts.append(TTextCheck::Number(t.xml.Read_Attribute(color, "alpha"), color));
}

void Read_Date_Time(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.parts = Raw_Numbers(t.xml, value, {"year", "month", "day", "hour", "minute", "second"});
}

void Read_Time(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.parts = Raw_Numbers(t.xml, value, {"hour", "minute", "second"});
}

void Read_Icon_Files(TFormTranslator &t, const TXmlElement &iconset, TPropertyValue &out)
{
  out.parts = Icon_Files(t.xml, iconset);
}

// The value classes only the complete output reads.

// The shortest text that reads back as the same double; inf and nan give 0.
QString Double_Text(const QString &text)
{
  const double number = text.toDouble();
  return QString::number(qIsFinite(number) ? number : 0.0, 'g', QLocale::FloatingPointShortest);
}

QStringList Double_Parts(const TXmlReader &xml, const TXmlElement &parent, std::initializer_list<const char *> tags)
{
  QStringList parts;
  for (const char *tag : tags)
    parts.append(Double_Text(xml.Read_Node_Text(xml.Get_Child_Element(parent, tag))));
  return parts;
}

void Read_Date(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.parts = Raw_Numbers(t.xml, value, {"year", "month", "day"});
}

void Read_String_List(TFormTranslator &t, const TXmlElement &list, TPropertyValue &out)
{
  out.untranslated = t.xml.Read_Attribute(list, "notr", true) == QLatin1String("true");
  for (const TXmlElement &item : t.xml.Child_Elements(list, QStringLiteral("string"))) {
    out.parts.append(TFormTranslator::Escape_Literal(t.xml.Read_Node_Text(item, true)));
    if (out.untranslated)
      continue;
    out.comment = t.xml.Read_Attribute(list, "comment", true);
    out.extra_comment = t.xml.Read_Attribute(list, "extracomment", true);
  }
}

void Read_Url(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  const TXmlElement text = t.xml.Get_Child_Element(value, "string");
  out.text = TFormTranslator::Escape_Literal(t.xml.Read_Node_Text(text, true));
}

void Read_Char(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.parts = Raw_Numbers(t.xml, value, {"unicode"});
  out.text = out.parts.first();
}

void Read_Point(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.parts = Raw_Numbers(t.xml, value, {"x", "y"});
}

void Read_Point_F(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.parts = Double_Parts(t.xml, value, {"x", "y"});
}

void Read_Rect_F(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.parts = Double_Parts(t.xml, value, {"x", "y", "width", "height"});
}

void Read_Size_F(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.parts = Double_Parts(t.xml, value, {"width", "height"});
}

void Read_Pixmap(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.text = TFormTranslator::Escape_Literal(t.xml.Read_Node_Text(value, true).trimmed());
}

void Read_Color(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.parts = Raw_Numbers(t.xml, value, {"red", "green", "blue"});
  const QString alpha = t.xml.Read_Attribute(value, "alpha", true);
  out.parts.append(alpha.isEmpty() ? QString("255") : TTextCheck::Number(alpha, value));
}

void Read_Byte_Array(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.text = TFormTranslator::Escape_Literal(t.xml.Read_Node_Text(value, true));
}

void Read_Integer_Text(TFormTranslator &t, const TXmlElement &value, TPropertyValue &out)
{
  out.text = TTextCheck::Number(t.xml.Read_Node_Text(value), value);
}

using TReader = void (*)(TFormTranslator &, const TXmlElement &, TPropertyValue &);

struct TValueReader
{
  QLatin1String tag;
  TValueKind kind;
  TReader read;
  // Ranked readers are looked for in table order, the first one present
  // deciding whatever the order in the file; the value classes after them
  // count only when no ranked element is there, the first in the file
  // deciding.
  bool ranked;
};

// The one table of value elements.
const TValueReader value_readers[] = {
  {QLatin1String("rect"), TValueKind::Rect, Read_Rect, true},
  {QLatin1String("size"), TValueKind::Size, Read_Size, true},
  {QLatin1String("number"), TValueKind::Number, Read_Number, true},
  {QLatin1String("double"), TValueKind::Double, Read_Double, true},
  {QLatin1String("cursorShape"), TValueKind::Cursor_Shape, Read_Enum, true},
  {QLatin1String("locale"), TValueKind::Locale, Read_Locale, true},
  {QLatin1String("string"), TValueKind::String, Read_String, true},
  {QLatin1String("enum"), TValueKind::Enum, Read_Enum, true},
  {QLatin1String("bool"), TValueKind::Bool, Read_Bool, true},
  {QLatin1String("set"), TValueKind::Set, Read_Set, true},
  {QLatin1String("brush"), TValueKind::Brush_Color, Read_Brush_Color, true},
  {QLatin1String("datetime"), TValueKind::Date_Time, Read_Date_Time, true},
  {QLatin1String("time"), TValueKind::Time, Read_Time, true},
  {QLatin1String("iconset"), TValueKind::Icon, Read_Icon_Files, true},
  {QLatin1String("date"), TValueKind::Date, Read_Date, false},
  {QLatin1String("stringlist"), TValueKind::String_List, Read_String_List, false},
  {QLatin1String("url"), TValueKind::Url, Read_Url, false},
  {QLatin1String("char"), TValueKind::Char, Read_Char, false},
  {QLatin1String("point"), TValueKind::Point, Read_Point, false},
  {QLatin1String("pointf"), TValueKind::Point_F, Read_Point_F, false},
  {QLatin1String("rectf"), TValueKind::Rect_F, Read_Rect_F, false},
  {QLatin1String("sizef"), TValueKind::Size_F, Read_Size_F, false},
  {QLatin1String("pixmap"), TValueKind::Pixmap, Read_Pixmap, false},
  {QLatin1String("color"), TValueKind::Color, Read_Color, false},
  {QLatin1String("cstring"), TValueKind::Byte_Array, Read_Byte_Array, false},
  {QLatin1String("UInt"), TValueKind::Unsigned, Read_Integer_Text, false},
  {QLatin1String("longLong"), TValueKind::Long_Long, Read_Integer_Text, false},
  {QLatin1String("longlong"), TValueKind::Long_Long, Read_Integer_Text, false},
  {QLatin1String("uLongLong"), TValueKind::Unsigned_Long_Long, Read_Integer_Text, false}};

const int reader_count = int(sizeof(value_readers) / sizeof(value_readers[0]));

// The reader of the value element of element, or nullptr.
const TValueReader *Find_Reader(const TXmlElement &element, bool value_classes, TXmlElement *value)
{
  const TValueReader *best = nullptr;
  const TValueReader *first_class = nullptr;
  bool brush_seen = false;
  for (const TXmlElement &child : element.childElements()) {
    if (best == value_readers)
      break;  // nothing outranks the first reader
    const QString tag = child.tagName();
    const TValueReader *reader = value_readers;
    const TValueReader *end = best ? best : value_readers + reader_count;
    while (reader < end && tag != reader->tag)
      ++reader;
    if (reader >= end)
      continue;
    if (!reader->ranked) {
      if (value_classes && !first_class && !best) {
        first_class = reader;
        *value = child;
      }
      continue;
    }
    // Only the first brush counts, and only with a colour (not a gradient).
    if (reader->kind == TValueKind::Brush_Color) {
      const bool first = !brush_seen;
      brush_seen = true;
      if (!first || child.firstChildElement("color").isNull())
        continue;
    }
    best = reader;
    *value = child;
  }
  return best ? best : first_class;
}

} // namespace

QString TFormTranslator::Escape_Literal(const QString &text)
{
  QString out;
  out.reserve(text.size() + text.size() / 8 + 8);
  QChar previous;
  for (int i = 0; i < text.size();) {
    const QChar current = text.at(i);
    Append_Escaped(out, Code_Point_At(text, i), previous);
    previous = current;
  }
  return out;
}

QString TFormTranslator::Render_String(const QString &escaped_text)
{
  return Render_String(escaped_text, QString(), QString());
}

QString TFormTranslator::Render_String(const QString &escaped_text, const QString &comment,
                                       const QString &extra_comment)
{
  if (!options.Translates_Strings() && !escaped_text.isEmpty())
    return "QStringLiteral(\"" + escaped_text + "\")";
  const QString context = Escape_Literal(result.Qualified_Class_Name(options.Class_Name(result.form_name)));
  if (!Mode().Writes_Translator_Comments())
    return "QApplication::translate(\"" + context + "\",\"" + escaped_text + "\",0)";
  // The disambiguation is the third argument; the comment for translators
  // goes before the call, where the translation tools look for it.
  const QString disambiguation = comment.isEmpty() ? QString("nullptr") : "\"" + Escape_Literal(comment) + "\"";
  QString note;
  if (!extra_comment.isEmpty()) {
    QString text = extra_comment.simplified();
    text.replace("*/", "* /");
    note = "/*: " + text + " */";
  }
  return note + "QApplication::translate(\"" + context + "\",\"" + escaped_text + "\"," + disambiguation + ")";
}

TPropertyValue TFormTranslator::Read_Property_Value(const TXmlElement &element)
{
  if (element.isNull())
    xml.Get_Child_Element(element, value_readers[0].tag, true);  // raises the null-node error
  TValueSpelling &spelling = Spelling();
  TXmlElement value_element;
  const TValueReader *reader = Find_Reader(element, Mode().Reads_Value_Classes(), &value_element);
  TPropertyValue value;
  if (!reader)
    return value;
  value.kind = reader->kind;
  reader->read(*this, value_element, value);
  spelling.Spell(value);
  return value;
}
