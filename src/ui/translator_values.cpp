// Property values: the typed value element of a property turned into what the
// statement writers paste, and the one rule by which a text of the form
// becomes a C++ string literal.

#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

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

QVector<int> Part_Numbers(const TXmlReader &xml, const TXmlElement &parent, std::initializer_list<const char *> tags)
{
  QVector<int> numbers;
  for (const QString &text : Part_Texts(xml, parent, tags, false))
    numbers.append(text.toInt(nullptr, 10));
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

QVariant Read_Rect(TFormTranslator &t, const TXmlElement &value)
{
  const QVector<int> r = Part_Numbers(t.xml, value, {"x", "y", "width", "height"});
  return QRect(r[0], r[1], r[2], r[3]);
}

QVariant Read_Size(TFormTranslator &t, const TXmlElement &value)
{
  const QVector<int> s = Part_Numbers(t.xml, value, {"width", "height"});
  return QSize(s[0], s[1]);
}

QVariant Read_Number(TFormTranslator &t, const TXmlElement &value)
{
  return t.xml.Read_Node_Text(value).toInt(nullptr, 10);
}

QVariant Read_Double(TFormTranslator &t, const TXmlElement &value)
{
  const double number = t.xml.Read_Node_Text(value).toDouble();
  return qIsFinite(number) ? number : 0.0;  // inf and nan are no numbers in C++ source
}

// In the complete output an enum value Qt 6 removed is replaced, or
// dropped; a value with nothing left sets nothing.
QVariant Modern_Value(TFormTranslator &t, const QString &text)
{
  if (!text.isEmpty())
    return text;
  ++t.dropped_values;
  return QVariant();
}

QVariant Read_Enum(TFormTranslator &t, const TXmlElement &value)
{
  const QString text = Scoped_Name(t.xml.Read_Node_Text(value), value);
  return t.Complete() ? Modern_Value(t, t.Modern_Enum(text)) : text;
}

QVariant Read_Locale(TFormTranslator &t, const TXmlElement &value)
{
  const QString language = TTextCheck::Identifier(t.xml.Read_Attribute(value, "language"), value);
  const QString country = TTextCheck::Identifier(t.xml.Read_Attribute(value, "country"), value);
  return "QLocale::" + language + ",QLocale::" + country;
}

QVariant Read_String(TFormTranslator &t, const TXmlElement &value)
{
  const QString escaped = TFormTranslator::Escape_Literal(t.xml.Read_Node_Text(value, true));
  if (t.xml.Read_Attribute(value, "notr", true) == QLatin1String("true"))
    return "QStringLiteral(\"" + escaped + "\")";
  if (t.Complete())
    return t.Render_String(escaped, t.xml.Read_Attribute(value, "comment", true),
                           t.xml.Read_Attribute(value, "extracomment", true));
  return t.Render_String(escaped);
}

QVariant Read_Bool(TFormTranslator &t, const TXmlElement &value)
{
  return TTextCheck::Identifier(t.xml.Read_Node_Text(value), value);
}

QVariant Read_Set(TFormTranslator &t, const TXmlElement &value)
{
  QStringList parts = t.xml.Read_Node_Text(value).split('|');
  for (QString &part : parts)
    part = Scoped_Name(part, value);
  return t.Complete() ? Modern_Value(t, t.Modern_Set(parts.join('|'))) : parts.join('|');
}

QVariant Read_Color(TFormTranslator &t, const TXmlElement &brush)
{
  const TXmlElement color = t.xml.Get_Child_Element(brush, "color");
  QStringList parts = Raw_Numbers(t.xml, color, {"red", "green", "blue"});
  parts.append(TTextCheck::Number(t.xml.Read_Attribute(color, "alpha"), color));
  return "QColor(" + parts.join(',') + ")";
}

QVariant Read_Date_Time(TFormTranslator &t, const TXmlElement &value)
{
  const QStringList parts = Raw_Numbers(t.xml, value, {"year", "month", "day", "hour", "minute", "second"});
  return "QDateTime(QDate(" + parts.mid(0, 3).join(',') + "), QTime(" + parts.mid(3).join(',') + "))";
}

QVariant Read_Time(TFormTranslator &t, const TXmlElement &value)
{
  return "QTime(" + Raw_Numbers(t.xml, value, {"hour", "minute", "second"}).join(',') + ")";
}

QVariant Read_Icon_Files(TFormTranslator &t, const TXmlElement &iconset)
{
  return Icon_Files(t.xml, iconset);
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

QString TFormTranslator::Render_String(const QString &escaped_text) const
{
  return Render_String(escaped_text, QString(), QString());
}

QString TFormTranslator::Render_String(const QString &escaped_text, const QString &comment,
                                       const QString &extra_comment) const
{
  if (!result.translate_strings && !escaped_text.isEmpty())
    return "QStringLiteral(\"" + escaped_text + "\")";
  const QString context = Escape_Literal(result.Qualified_Class_Name(result.class_prefix + result.form_name));
  if (!result.complete_output)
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

QVariant TFormTranslator::Read_Property_Value(const TXmlElement &element)
{
  using TReader = QVariant (*)(TFormTranslator &, const TXmlElement &);
  // The value elements in the order they are looked for; the first one
  // present decides, whatever the order in the file.
  static const std::pair<QLatin1String, TReader> readers[] = {
    {QLatin1String("rect"), Read_Rect},          {QLatin1String("size"), Read_Size},
    {QLatin1String("number"), Read_Number},      {QLatin1String("double"), Read_Double},
    {QLatin1String("cursorShape"), Read_Enum},   {QLatin1String("locale"), Read_Locale},
    {QLatin1String("string"), Read_String},      {QLatin1String("enum"), Read_Enum},
    {QLatin1String("bool"), Read_Bool},          {QLatin1String("set"), Read_Set},
    {QLatin1String("brush"), Read_Color},        {QLatin1String("datetime"), Read_Date_Time},
    {QLatin1String("time"), Read_Time},          {QLatin1String("iconset"), Read_Icon_Files}};
  const int count = int(sizeof(readers) / sizeof(readers[0]));
  if (element.isNull())
    xml.Get_Child_Element(element, readers[0].first, true);  // raises the null-node error
  // One pass over the children finds the first element of the best rank.
  int best = count;
  TXmlElement value;
  bool brush_seen = false;
  for (const TXmlElement &child : element.childElements()) {
    if (best == 0)
      break;  // nothing outranks the first reader
    const QString tag = child.tagName();
    int rank = 0;
    while (rank < best && tag != readers[rank].first)
      ++rank;
    if (rank >= best)
      continue;
    // Only the first brush counts, and only with a colour (not a gradient).
    if (readers[rank].second == Read_Color) {
      const bool first = !brush_seen;
      brush_seen = true;
      if (!first || child.firstChildElement("color").isNull())
        continue;
    }
    best = rank;
    value = child;
  }
  if (best < count)
    return readers[best].second(*this, value);
  return result.complete_output ? Read_Complete_Value(element) : QVariant();
}
