// The two output spellings of property values.

#include "ui/tvaluespelling.h"

#include "ui/tformtranslator.h"

namespace {

QString Literal(const QString &escaped)
{
  return "QStringLiteral(\"" + escaped + "\")";
}

// A value class of Qt built from the value's parts.
QString Construct(TFormTranslator &t, const char *type, const QStringList &parts)
{
  t.result.source_classes.insert(type);
  return QString(type) + "(" + parts.join(',') + ")";
}

} // namespace

void TValueSpelling::Spell(TPropertyValue &value)
{
  QString &code = value.code;
  switch (value.kind) {
  case TValueKind::None:
  case TValueKind::Dropped:
  case TValueKind::Rect:
  case TValueKind::Size:
  case TValueKind::Number:
  case TValueKind::Double:
  case TValueKind::Icon:
    code = QString();
    return;
  case TValueKind::Cursor_Shape:
  case TValueKind::Enum: code = Enum_Text(value.text); break;
  case TValueKind::Set: code = Set_Text(value.text); break;
  case TValueKind::Locale: code = "QLocale::" + value.parts.value(0) + ",QLocale::" + value.parts.value(1); break;
  case TValueKind::String:
    code = value.untranslated ? Literal(value.text) : String_Text(value.text, value);
    break;
  case TValueKind::Bool: code = value.text; break;
  case TValueKind::Brush_Color: code = "QColor(" + value.parts.join(',') + ")"; break;
  case TValueKind::Date_Time:
    code = "QDateTime(QDate(" + value.parts.mid(0, 3).join(',') + "), QTime(" + value.parts.mid(3).join(',') + "))";
    break;
  case TValueKind::Time: code = "QTime(" + value.parts.join(',') + ")"; break;
  case TValueKind::Date: code = Construct(t, "QDate", value.parts); break;
  case TValueKind::String_List: code = String_List_Text(value); break;
  case TValueKind::Url: code = Construct(t, "QUrl", {Literal(value.text)}); break;
  case TValueKind::Char: code = Construct(t, "QChar", {value.text}); break;
  case TValueKind::Point: code = Construct(t, "QPoint", value.parts); break;
  case TValueKind::Point_F: code = Construct(t, "QPointF", value.parts); break;
  case TValueKind::Rect_F: code = Construct(t, "QRectF", value.parts); break;
  case TValueKind::Size_F: code = Construct(t, "QSizeF", value.parts); break;
  case TValueKind::Pixmap:
    code = Construct(t, "QPixmap", value.text.isEmpty() ? QStringList() : QStringList{Literal(value.text)});
    break;
  case TValueKind::Color: code = Construct(t, "QColor", value.parts); break;
  case TValueKind::Byte_Array: code = Construct(t, "QByteArray", {"\"" + value.text + "\""}); break;
  case TValueKind::Unsigned: code = value.text + "u"; break;
  case TValueKind::Long_Long: code = "qlonglong(" + value.text + ")"; break;
  case TValueKind::Unsigned_Long_Long: code = "qulonglong(" + value.text + ")"; break;
  }
  // A removed enum value with nothing in its place sets nothing.
  if (code.isEmpty() && (value.kind == TValueKind::Enum || value.kind == TValueKind::Cursor_Shape ||
                         value.kind == TValueKind::Set)) {
    value.kind = TValueKind::Dropped;
    code = QString();
  }
}

QString TValueSpelling::String_List_Text(const TPropertyValue &value)
{
  t.result.source_classes.insert("QStringList");
  QString text = "QStringList()";
  for (const QString &escaped : value.parts)
    text += " << " + (value.untranslated ? Literal(escaped) : String_Text(escaped, value));
  return text;
}

QString TQt5Spelling::String_Text(const QString &escaped, const TPropertyValue &)
{
  return t.Render_String(escaped);
}

QString TCompleteSpelling::String_Text(const QString &escaped, const TPropertyValue &value)
{
  return t.Render_String(escaped, value.comment, value.extra_comment);
}

QString TCompleteSpelling::Enum_Text(const QString &scoped)
{
  return t.Modern_Enum(scoped);
}

QString TCompleteSpelling::Set_Text(const QString &scoped)
{
  return t.Modern_Set(scoped);
}
