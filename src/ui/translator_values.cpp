// Property values: the typed value element of a property turned into what the
// statement writers paste, and the one rule by which a text of the form
// becomes a C++ string literal.

#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

#include <QRect>
#include <QSize>
#include <QStringList>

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
QString Scoped_Name(const QString &text, const QDomElement &element)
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

// The argument list of one addFile call.
QString Icon_Entry(const QString &path, const char *mode_and_state)
{
  return "QStringLiteral(\"" + TFormTranslator::Escape_Literal(path) + "\"),QSize()," + mode_and_state;
}

QStringList Icon_Files(const TXmlFile &xml, const QDomElement &iconset)
{
  QStringList files;
  for (const TIconState &state : icon_states) {
    const QDomElement file = xml.Get_Child_Element(iconset, state.tag, true);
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
  if (!result.translate_strings && !escaped_text.isEmpty())
    return "QStringLiteral(\"" + escaped_text + "\")";
  const QString context = Escape_Literal(result.class_prefix + result.form_name);
  return "QApplication::translate(\"" + context + "\",\"" + escaped_text + "\",0)";
}

QVariant TFormTranslator::Read_Property_Value(const QDomElement &element)
{
  QDomElement value;
  auto found = [&](const char *tag) {
    value = xml.Get_Child_Element(element, tag, true);
    return !value.isNull();
  };
  auto text_of = [&](const QDomElement &parent, const char *tag) {
    return xml.Read_Node_Text(xml.Get_Child_Element(parent, tag));
  };
  auto int_of = [&](const QDomElement &parent, const char *tag) {
    return text_of(parent, tag).toInt(nullptr, 10);
  };
  // A part pasted into the code as written must be a plain number.
  auto number_of = [&](const QDomElement &parent, const char *tag) {
    const QDomElement part = xml.Get_Child_Element(parent, tag);
    return TTextCheck::Number(xml.Read_Node_Text(part), part);
  };

  if (found("rect"))
    return QRect(int_of(value, "x"), int_of(value, "y"), int_of(value, "width"), int_of(value, "height"));
  if (found("size"))
    return QSize(int_of(value, "width"), int_of(value, "height"));
  if (found("number"))
    return xml.Read_Node_Text(value).toInt(nullptr, 10);
  if (found("double")) {
    const double number = xml.Read_Node_Text(value).toDouble();
    return qIsFinite(number) ? number : 0.0;
  }
  if (found("cursorShape"))
    return Scoped_Name(xml.Read_Node_Text(value), value);
  if (found("locale")) {
    const QString language = TTextCheck::Identifier(xml.Read_Attribute(value, "language"), value);
    const QString country = TTextCheck::Identifier(xml.Read_Attribute(value, "country"), value);
    return "QLocale::" + language + ",QLocale::" + country;
  }
  if (found("string")) {
    const QString escaped = Escape_Literal(xml.Read_Node_Text(value, true));
    if (xml.Read_Attribute(value, "notr", true) == "true")
      return "QStringLiteral(\"" + escaped + "\")";
    return Render_String(escaped);
  }
  if (found("enum"))
    return Scoped_Name(xml.Read_Node_Text(value), value);
  if (found("bool"))
    return TTextCheck::Identifier(xml.Read_Node_Text(value), value);
  if (found("set")) {
    QStringList parts = xml.Read_Node_Text(value).split('|');
    for (QString &part : parts)
      part = Scoped_Name(part, value);
    return parts.join('|');
  }
  if (found("brush")) {
    const QDomElement color = xml.Get_Child_Element(value, "color", true);
    if (!color.isNull()) {
      QString text = "QColor(" + number_of(color, "red") + "," + number_of(color, "green") + ",";
      text += number_of(color, "blue") + ",";
      return text + TTextCheck::Number(xml.Read_Attribute(color, "alpha"), color) + ")";
    }
  }
  if (found("datetime"))
    return "QDateTime(QDate(" + number_of(value, "year") + "," + number_of(value, "month") + "," +
           number_of(value, "day") + "), QTime(" + number_of(value, "hour") + "," +
           number_of(value, "minute") + "," + number_of(value, "second") + "))";
  if (found("time"))
    return "QTime(" + number_of(value, "hour") + "," + number_of(value, "minute") + "," +
           number_of(value, "second") + ")";
  if (found("iconset"))
    return Icon_Files(xml, value);
  return QVariant();
}
