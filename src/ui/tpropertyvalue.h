#ifndef FORMWRIGHT_TPROPERTYVALUE_H
#define FORMWRIGHT_TPROPERTYVALUE_H

// The typed value of one property: which value element the form gave and
// what was read from it, before any output spelling. The reader table in
// translator_values.cpp fills it; TValueSpelling adds the expression text;
// the statement writers switch on the kind.
//
// Promises: every text in it has passed the text checks its kind needs
// (numbers are digits, names are identifiers); kind None holds nothing.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

enum class TValueKind {
  None,         // no value element the run reads
  Dropped,      // an enum or set whose every value Qt 6 removed
  Rect,         // rect
  Size,         // size
  Number,       // number
  Double,       // double
  Cursor_Shape, // cursorShape: text is the scoped name
  Locale,       // locale: parts are the language and the country
  String,       // string: text is the escaped text
  Enum,         // enum: text is the scoped name
  Bool,         // bool: text is the word
  Set,          // set: text is the scoped names joined by '|'
  Brush_Color,  // brush with a colour: parts are red, green, blue, alpha
  Date_Time,    // datetime: parts are year, month, day, hour, minute, second
  Time,         // time: parts are hour, minute, second
  Icon,         // iconset: parts are the addFile argument lists
  // The value classes only the complete output reads.
  Date,         // parts are year, month, day
  String_List,  // parts are the escaped texts
  Url,          // text is the escaped address
  Char,         // text is the code number
  Point,        // parts are x, y
  Point_F,      // parts are x, y
  Rect_F,       // parts are x, y, width, height
  Size_F,       // parts are width, height
  Pixmap,       // text is the path (trimmed)
  Color,        // a bare color: parts are red, green, blue, alpha
  Byte_Array,   // cstring: text is the escaped text
  Unsigned,     // UInt: text is the number
  Long_Long,    // longLong: text is the number
  Unsigned_Long_Long  // uLongLong: text is the number
};

struct TPropertyValue
{
  TValueKind kind = TValueKind::None;
  QRect rect;
  QSize size;
  int number = 0;
  double real = 0.0;
  QString text;
  QStringList parts;
  // Of a string or string list: notr="true", the disambiguation and the
  // comment for translators.
  bool untranslated = false;
  QString comment;
  QString extra_comment;
  // The expression pasted into a call as written, as the output mode spells
  // it; null for a value the writer formats itself (or none).
  QString code;

  bool Is_Text() const { return !code.isNull(); }
};

#endif
