#include "ui/tnametable.h"
#include "ui/tformoptions.h"
#include "ui/tformresult.h"
#include "ui/ttextcheck.h"

#include <QHash>

namespace {

// Words no object of a generated class may be named: the generated code's
// own names (the constructor's parameters, the calls it makes unqualified,
// the classes and macros it writes), Qt's keyword macros and the macros and
// names of the C and C++ libraries that its headers bring in.
const QSet<QString> &Fixed_Words()
{
  static const QSet<QString> words = {
      // the generated constructor and its statements
      "parent", "flags", "connect", "setWindowFlags", "windowFlags", "true", "false",
      "Qt", "QApplication", "QWidget", "QStringLiteral", "QStringList", "QString", "QVariant", "QIcon",
      "QFont", "QBrush", "QColor", "QPalette", "QSizePolicy", "QSize", "QRect", "QCursor", "QLocale",
      "QDate", "QTime", "QDateTime", "QFrame", "QSpacerItem", "QAction", "QActionGroup", "QObject",
      // moc and Qt's keyword macros
      "signals", "slots", "emit", "foreach", "forever", "SIGNAL", "SLOT", "METHOD", "Q_OBJECT", "Q_GADGET",
      "Q_SIGNALS", "Q_SLOTS", "Q_SIGNAL", "Q_SLOT", "Q_EMIT", "Q_FOREACH", "Q_FOREVER", "Q_PROPERTY",
      "Q_INVOKABLE", "Q_SCRIPTABLE", "Q_ENUM", "Q_ENUMS", "Q_FLAG", "Q_FLAGS", "Q_CLASSINFO",
      "Q_INTERFACES", "Q_NULLPTR", "Q_UNUSED", "Q_ASSERT", "Q_ASSERT_X", "Q_DECL_OVERRIDE",
      "Q_DECL_FINAL", "Q_DISABLE_COPY", "Q_DECLARE_METATYPE", "Q_DECLARE_FLAGS", "Q_PRIVATE_SLOT",
      "Q_REVISION", "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "QT_VERSION", "QT_VERSION_CHECK", "qDebug",
      "qInfo", "qWarning", "qCritical", "qFatal", "qPrintable", "qUtf8Printable", "QT_BEGIN_NAMESPACE",
      "QT_END_NAMESPACE", "staticMetaObject", "metaObject", "qt_metacast", "qt_metacall",
      "qt_static_metacall", "QPrivateSignal", "tr", "trUtf8",
      // the C and C++ libraries
      "NULL", "errno", "assert", "EOF", "WEOF", "offsetof", "stdin", "stdout", "stderr", "EXIT_SUCCESS",
      "EXIT_FAILURE", "RAND_MAX", "MB_CUR_MAX", "BUFSIZ", "FILENAME_MAX", "FOPEN_MAX", "L_tmpnam",
      "TMP_MAX", "SEEK_SET", "SEEK_CUR", "SEEK_END", "CLOCKS_PER_SEC", "CHAR_BIT", "CHAR_MIN", "CHAR_MAX",
      "SCHAR_MIN", "SCHAR_MAX", "UCHAR_MAX", "SHRT_MIN", "SHRT_MAX", "USHRT_MAX", "INT_MIN", "INT_MAX",
      "UINT_MAX", "LONG_MIN", "LONG_MAX", "ULONG_MAX", "LLONG_MIN", "LLONG_MAX", "ULLONG_MAX",
      "MB_LEN_MAX", "SIZE_MAX", "PTRDIFF_MIN", "PTRDIFF_MAX", "WCHAR_MIN", "WCHAR_MAX", "INT8_MIN",
      "INT8_MAX", "UINT8_MAX", "INT16_MIN", "INT16_MAX", "UINT16_MAX", "INT32_MIN", "INT32_MAX",
      "UINT32_MAX", "INT64_MIN", "INT64_MAX", "UINT64_MAX", "HUGE_VAL", "HUGE_VALF", "HUGE_VALL",
      "INFINITY", "NAN", "FP_NAN", "FP_INFINITE", "FP_ZERO", "FP_NORMAL", "FP_SUBNORMAL", "EDOM",
      "ERANGE", "EILSEQ", "SIGABRT", "SIGFPE", "SIGILL", "SIGINT", "SIGSEGV", "SIGTERM", "SIG_DFL",
      "SIG_ERR", "SIG_IGN", "setjmp", "va_start", "va_arg", "va_end", "va_copy", "LC_ALL", "LC_COLLATE",
      "LC_CTYPE", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "isnan", "isinf", "signbit", "fpclassify",
      "major", "minor", "makedev",
      // predefined by the compiler in its default (GNU) mode
      "linux", "unix", "i386"};
  return words;
}

// The macros the generated class's headers define, Qt's class names and
// the member functions of Qt's widget classes, as the build collected them
// from the compiler.
#include "reserved_names.inc"

QSet<QString> Word_Set(const char *const *words)
{
  QSet<QString> set;
  for (; *words != nullptr; ++words)
    set.insert(QString::fromLatin1(*words));
  return set;
}

const QSet<QString> &Macro_Words()
{
  static const QSet<QString> words = Word_Set(Compiler_Macros);
  return words;
}

const QSet<QString> &Collected_Words()
{
  static const QSet<QString> words = Word_Set(Compiler_Macros) + Word_Set(Qt_Class_Names);
  return words;
}

// The member functions of a Qt class and of the classes it derives from.
void Add_Members(const QString &class_name, QSet<QString> &members, QSet<QString> &seen)
{
  if (seen.contains(class_name))
    return;
  seen.insert(class_name);
  for (const TQtClassMembers *entry = Qt_Class_Members; entry->name != nullptr; ++entry) {
    if (class_name != QLatin1String(entry->name))
      continue;
    for (const QString &member : QString::fromLatin1(entry->members).split(' ', Qt::SkipEmptyParts))
      members.insert(member);
    for (const QString &base : QString::fromLatin1(entry->bases).split(' ', Qt::SkipEmptyParts))
      Add_Members(base, members, seen);
  }
}

// The same, made once per class for the process: every form of a command
// asks for QWidget's and QObject's, and most for the same base classes.
const QSet<QString> &Members_Of(const QString &class_name)
{
  static QHash<QString, QSet<QString>> cache;
  auto known = cache.find(class_name);
  if (known == cache.end()) {
    QSet<QString> members, seen;
    Add_Members(class_name, members, seen);
    known = cache.insert(class_name, members);
  }
  return *known;
}

bool Is_Identifier_Char(QChar c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Names that begin with two underscores, or with one and a capital, belong
// to the compiler and the library at every scope.
bool Has_Reserved_Start(const QString &text)
{
  if (text.size() < 2 || text.at(0) != '_')
    return false;
  const QChar second = text.at(1);
  return second == '_' || (second >= 'A' && second <= 'Z');
}

// A drawn name as it stands in a log line: on one line.
QString Shown(const QString &text)
{
  QString shown = text;
  for (QChar &c : shown)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
      c = '?';
  return shown;
}

QString Last_Part(const QString &path)
{
  const int scope = path.lastIndexOf("::");
  return scope < 0 ? path : path.mid(scope + 2);
}

} // namespace

TNameTable::TNameTable(TFormResult &result, const TFormOptions &options) : result(result), options(options) {}

void TNameTable::Reset(const QString &class_name, const QString &guard)
{
  by_element.clear();
  by_text.clear();
  object_names.clear();
  entries.clear();
  forbidden.clear();
  forbidden.insert(class_name);
  forbidden.insert(guard);
  forbidden.unite(result.user_names);
  // A data member named like a member function of the base class hides it
  // from the generated code (this->resize) and from main.cpp (show). A
  // custom base is followed to the Qt class it extends.
  base_members.clear();
  QSet<QString> seen;
  QString base = result.Base_Class();
  for (int depth = 0; depth < 32 && !base.isEmpty() && !seen.contains(base); ++depth) {
    seen.insert(base);
    base_members.unite(Members_Of(base));
    const TCustomWidget *custom = result.Custom_Widget(base);
    base = custom == nullptr ? QString() : custom->extends;
  }
  for (const char *qt_base : {"QWidget", "QObject"})
    base_members.unite(Members_Of(qt_base));
}

bool TNameTable::Hides_Base_Member(const QString &text) const
{
  // Objects without the prefix are locals of the constructor, which calls
  // the base class's functions through this.
  return text.startsWith(options.Object_Prefix()) && base_members.contains(text);
}

bool TNameTable::Is_Unusable(const QString &text) const
{
  return Is_Forbidden(text) || Hides_Base_Member(text);
}

QStringList TNameTable::Reserved_Names()
{
  QStringList names = (Fixed_Words() + Collected_Words()).values();
  names.sort();
  return names;
}

QStringList TNameTable::Base_Members() const
{
  QStringList names = base_members.values();
  names.sort();
  return names;
}

bool TNameTable::Is_Forbidden(const QString &text) const
{
  return Is_Reserved_Word(text) || forbidden.contains(text);
}

bool TNameTable::Is_Reserved_Word(const QString &text)
{
  return TTextCheck::Is_Keyword(text) || Fixed_Words().contains(text) || Has_Reserved_Start(text) ||
         Collected_Words().contains(text);
}

bool TNameTable::Is_Macro(const QString &text)
{
  return Macro_Words().contains(text);
}

void TNameTable::Note_Drawn(const QString &text)
{
  if (TTextCheck::Is_Identifier(text) && !Is_Forbidden(text))
    result.Reserve_Name(text);
}

void TNameTable::Take(const QString &variable)
{
  result.Reserve_Name(variable);
}

// A fresh variable for an object whose drawn name cannot be its variable:
// the characters that cannot stand in an identifier become "_", a reserved
// start goes, and the auxiliary-name scheme makes it unique.
QString TNameTable::Renamed(const QString &text, const QString &class_name, TKind kind)
{
  QString base = text;
  for (QChar &c : base)
    if (!Is_Identifier_Char(c))
      c = '_';
  if (!base.isEmpty() && base.at(0).isDigit())
    base.prepend('_');
  // A base of underscores alone (what "_", "é" or "α" become) would give
  // "__2", "__3" ..., each a reserved start: the class names it instead.
  if (!base.isEmpty() && base.count('_') == base.size())
    base = Nameless_Base(class_name, kind);
  if (Has_Reserved_Start(base)) {
    while (base.startsWith('_'))
      base.remove(0, 1);
    if (base.isEmpty() || base.at(0).isDigit())
      base = Nameless_Base(class_name, kind);
  }
  return Fresh_Name(base, text);
}

// The auxiliary-name scheme, past every name that is itself unusable: a
// forbidden base is taken, so that the scheme goes on to base_2, and so is
// a base_2 that is a macro of its own (M_PI_2).
QString TNameTable::Fresh_Name(const QString &base, const QString &text)
{
  if (Is_Unusable(base))
    result.Reserve_Name(base);
  QString name = result.Unique_Local_Name(base);
  // Every candidate the scheme skips is taken for good, so a base whose
  // candidates were all unusable would take names without end.
  for (int attempt = 0; Is_Unusable(name); ++attempt) {
    if (attempt == Max_Rename_Attempts)
      throw TXmlFileException(Unrenamable_Text(text.isNull() ? base : text, Holder_Of(base)));
    result.Reserve_Name(name);
    name = result.Unique_Local_Name(base);
  }
  return name;
}

// The object the form draws under a name, or the name itself.
QString TNameTable::Holder_Of(const QString &variable) const
{
  for (const TEntry &entry : entries)
    if (entry.variable == variable)
      return entry.object_name;
  return variable;
}

QString TNameTable::Unrenamable_Text(const QString &text, const QString &holder)
{
  return QString("Object name '%1' cannot be made unique beside object '%2'.").arg(Shown(text), Shown(holder));
}

TNameTable::TEntry *TNameTable::New_Entry(const TXmlElement &element)
{
  entries.emplace_back();
  TEntry *entry = &entries.back();
  by_element.insert(element.Identity(), entry);
  return entry;
}

QString TNameTable::Declare(const TXmlElement &element, const QString &text, TKind kind, const QString &class_name)
{
  if (text.isEmpty())
    return QString();
  const bool usable = TTextCheck::Is_Identifier(text) && !Is_Unusable(text);
  const bool duplicate = by_text.contains(text);
  TEntry *entry = New_Entry(element);
  entry->kind = kind;
  entry->object_name = text;
  if (usable && !duplicate) {
    entry->variable = text;
  } else {
    entry->variable = Renamed(text, class_name, kind);
    QString reason = "is reserved in the generated code";
    if (duplicate)
      reason = "is already in use";
    else if (!TTextCheck::Is_Identifier(text) && !TTextCheck::Is_Keyword(text))
      reason = "is not an identifier";
    result.warnings.append(
        QString("Object name '%1' %2, renamed to '%3'").arg(Shown(text), reason, entry->variable));
    object_names.insert(entry->variable, text);
  }
  Take(entry->variable);
  if (!duplicate)
    by_text.insert(text, entry);
  return entry->variable;
}

void TNameTable::Declare_Form(const QString &text)
{
  entries.emplace_back();
  TEntry *entry = &entries.back();
  entry->variable = "this";
  entry->object_name = text;
  entry->kind = TKind::Form;
  entry->made = true;
  by_text.insert(text, entry);
}

const TNameTable::TEntry &TNameTable::Make(const TXmlElement &element, const QString &base, TKind kind)
{
  TEntry *entry = by_element.value(element.Identity());
  if (entry == nullptr) {
    entry = New_Entry(element);
    entry->kind = kind;
    entry->variable = Fresh_Name(base);
    entry->object_name = entry->variable;
    Take(entry->variable);
  }
  entry->made = true;
  return *entry;
}

QString TNameTable::Nameless_Base(const QString &class_name, TKind kind)
{
  if (kind == TKind::Spacer)
    return "spacerItem";
  if (kind == TKind::Layout) {
    if (class_name == QLatin1String("QGridLayout"))
      return "gridLayout";
    if (class_name == QLatin1String("QVBoxLayout"))
      return "vboxLayout";
    if (class_name == QLatin1String("QHBoxLayout"))
      return "hboxLayout";
    if (class_name == QLatin1String("QFormLayout"))
      return "formLayout";
  }
  QString base = Last_Part(class_name);
  // Layouts of other classes lose any leading Q, widgets only Qt's own.
  if (base.startsWith('Q') && (kind == TKind::Layout || (base.size() > 1 && base.at(1).isUpper())))
    base.remove(0, 1);
  if (base.isEmpty() || base.at(0).isDigit())
    return kind == TKind::Layout ? "layout" : "object";
  base[0] = base.at(0).toLower();
  return base;
}

QString TNameTable::Missing_Text(const QString &name, const QString &what)
{
  return QString("Object '%1' not declared, %2 skipped").arg(Shown(name), what);
}

QString TNameTable::Wrong_Kind_Text(const QString &name, const QString &kind, const QString &what)
{
  return QString("Object '%1' is not %2, %3 skipped").arg(Shown(name), kind, what);
}
