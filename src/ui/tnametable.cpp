#include "ui/tnametable.h"
#include "ui/tformoptions.h"
#include "ui/tformresult.h"
#include "ui/ttextcheck.h"
#include "core/tsortedwords.h"

#include <algorithm>

namespace {

// The words no object of a generated class may be named besides the
// keywords (src/names/fixed_words.txt, the macros the generated class's
// headers define and Qt's class names) and the member functions of Qt's
// widget classes, as the build collected them from the compiler, sorted.
#include "reserved_names.inc"

constexpr TSortedWords::TBlock Reserved{Reserved_Text, Reserved_Offsets, Reserved_Count};
constexpr TSortedWords::TBlock Classes{Qt_Class_Text, Qt_Class_Offsets, Qt_Class_Count};
constexpr TSortedWords::TBlock Members{Qt_Member_Text, Qt_Member_Offsets, Qt_Member_Count};
constexpr TSortedWords::TBlock Bases{Qt_Base_Text, Qt_Base_Offsets, Qt_Base_Count};

// The index of a Qt class in Qt_Classes, or -1.
int Class_Index(const QChar *name, int size)
{
  return TSortedWords::Find(Classes, 0, Classes.count, name, size);
}

int Class_Index(const char *name)
{
  const QString text = QString::fromLatin1(name);
  return Class_Index(text.constData(), text.size());
}

// The class and every class it derives from, each once.
void Add_Class(int index, std::vector<int> &classes, int depth = 0)
{
  if (index < 0 || depth > 32 || std::find(classes.begin(), classes.end(), index) != classes.end())
    return;
  classes.push_back(index);
  const TQtClass &entry = Qt_Classes[index];
  for (unsigned i = 0; i < entry.base_count; ++i)
    Add_Class(Class_Index(Bases.Word(entry.first_base + i)), classes, depth + 1);
}

bool Has_Member(int index, const QString &text)
{
  const TQtClass &entry = Qt_Classes[index];
  return TSortedWords::Find(Members, entry.first_member, entry.member_count, text.constData(), text.size()) >= 0;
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
  runtime_names.clear();
  entries.clear();
  forbidden.clear();
  forbidden.insert(class_name);
  forbidden.insert(guard);
  forbidden.unite(result.user_names);
  // A data member named like a member function of the base class hides it
  // from the generated code (this->resize) and from main.cpp (show). A
  // custom base is followed to the Qt class it extends.
  base_classes.clear();
  QSet<QString> seen;
  QString base = result.Base_Class();
  for (int depth = 0; depth < 32 && !base.isEmpty() && !seen.contains(base); ++depth) {
    seen.insert(base);
    Add_Class(Class_Index(base.constData(), base.size()), base_classes);
    const TCustomWidget *custom = result.Custom_Widget(base);
    base = custom == nullptr ? QString() : custom->extends;
  }
  for (const char *qt_base : {"QWidget", "QObject"})
    Add_Class(Class_Index(qt_base), base_classes);
}

bool TNameTable::Hides_Base_Member(const QString &text) const
{
  // Objects without the prefix are locals of the constructor, which calls
  // the base class's functions through this.
  if (!text.startsWith(options.Object_Prefix()))
    return false;
  for (int index : base_classes)
    if (Has_Member(index, text))
      return true;
  return false;
}

bool TNameTable::Is_Unusable(const QString &text) const
{
  return Is_Forbidden(text) || Hides_Base_Member(text);
}

QStringList TNameTable::Reserved_Names()
{
  QStringList names;
  names.reserve(int(Reserved.count));
  for (std::size_t i = 0; i < Reserved.count; ++i)
    names.append(QString::fromLatin1(Reserved.Word(i)));
  return names;
}

QStringList TNameTable::Base_Members() const
{
  QSet<QString> members;
  for (int index : base_classes) {
    const TQtClass &entry = Qt_Classes[index];
    for (unsigned i = 0; i < entry.member_count; ++i)
      members.insert(QString::fromLatin1(Members.Word(entry.first_member + i)));
  }
  QStringList names = members.values();
  names.sort();
  return names;
}

bool TNameTable::Is_Forbidden(const QString &text) const
{
  return Is_Reserved_Word(text) || forbidden.contains(text);
}

bool TNameTable::Is_Reserved_Word(const QString &text)
{
  return TTextCheck::Is_Keyword(text) || Has_Reserved_Start(text) || TSortedWords::Find(Reserved, 0, Reserved.count, text.constData(), text.size()) >= 0;
}

bool TNameTable::Is_Macro(const QString &text)
{
  const int index = TSortedWords::Find(Reserved, 0, Reserved.count, text.constData(), text.size());
  return index >= 0 && Reserved_Is_Macro[index] != 0;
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
  entry->object_name = Runtime_Name(text);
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
  }
  if (entry->object_name != entry->variable)
    object_names.insert(entry->variable, entry->object_name);
  Take(entry->variable);
  if (!duplicate)
    by_text.insert(text, entry);
  return entry->variable;
}

QString TNameTable::Runtime_Name(const QString &text)
{
  QString base = text;
  for (QChar &c : base)
    if (!c.isLetterOrNumber())
      c = '_';
  QString name = base;
  for (int number = 1; runtime_names.contains(name); ++number)
    name = base + QString::number(number);
  runtime_names.insert(name);
  return name;
}

void TNameTable::Declare_Form(const QString &text)
{
  entries.emplace_back();
  TEntry *entry = &entries.back();
  entry->variable = "this";
  entry->object_name = Runtime_Name(text);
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
