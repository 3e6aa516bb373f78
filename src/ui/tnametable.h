#ifndef FORMWRIGHT_TNAMETABLE_H
#define FORMWRIGHT_TNAMETABLE_H

// The one table of the names a form declares: every widget, layout, spacer,
// action, action group and button group, with the variable the generated
// code gives it. The translator fills it in one pass over the form before it
// writes anything, and every handler asks it: for the variable of the
// element it declares, and for the object a reference names (add-action
// entries, tab stops, connections, buddies).
//
// Promises:
// - every variable is an identifier that the generated class can declare:
//   no two objects share one, none is a C++ keyword, a word the generated
//   class itself uses (parent, flags, its name, its header guard), a Qt
//   keyword macro, a name that C and the C++ library reserve or define, a
//   macro its headers define or a Qt class name (both collected from the
//   compiler by the build, for Qt 5 and Qt 6), a name the user declared by
//   hand in the class (the result's user names), and no data member is
//   named like a member function of the base class, QWidget or QObject;
// - the first object drawn with a name keeps it; a later one, and one whose
//   name is not a usable identifier, gets a fresh name by the auxiliary-name
//   scheme (base_2, base_3 ...) and one warning naming both names; the
//   scheme ends for every name (a name of underscores alone, which every
//   name of non-ASCII letters or punctuation becomes, takes the class's
//   base), and a name it finds no variable for refuses the form with an
//   error naming it and the object that holds its base;
// - a reference by name means the first object drawn with that name;
// - the names it hands out are taken in the result's name index, so that
//   auxiliary objects and items never take one.

#include "core/xmltree.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

class TFormOptions;
class TFormResult;

class TNameTable
{
public:
  enum class TKind { Form, Widget, Menu, Layout, Spacer, Action, Action_Group, Button_Group };

  struct TEntry
  {
    QString variable;     // the name in the generated code
    QString object_name;  // the object name: the drawn one, unique as Qt's form compiler makes it
    TKind kind = TKind::Widget;
    bool made = false;    // the walk has created the object
  };

  // options: the translator's, which outlive the table.
  TNameTable(TFormResult &result, const TFormOptions &options);

  // A new form: forgets every name, then takes the words of the generated
  // class (its name, its header guard) and of the language, and the member
  // functions of the result's base class, QWidget and QObject.
  void Reset(const QString &class_name, const QString &guard);

  // First pass: a name the form draws. No generated or renamed variable
  // may take it.
  void Note_Drawn(const QString &text);
  // Second pass, in document order: one declared object and the name the
  // form gives it (empty for a nameless one, which is named later, when
  // the walk asks for it). Gives the variable, or null for a nameless one.
  QString Declare(const TXmlElement &element, const QString &text, TKind kind, const QString &class_name);
  // The top widget: "this" to every reference of its name.
  void Declare_Form(const QString &text);

  // The walk creates the object of an element: its entry, marked as made;
  // a nameless one gets its variable now, from base by the auxiliary-name
  // scheme.
  const TEntry &Make(const TXmlElement &element, const QString &base, TKind kind);
  QString Make_Variable(const TXmlElement &element, const QString &base, TKind kind)
  {
    return Make(element, base, kind).variable;
  }
  // The entry of a declared element, or null.
  const TEntry *Declared(const TXmlElement &element) const { return by_element.value(element.Identity()); }
  // The first object drawn with that name, or null when the form has none.
  const TEntry *Find(const QString &text) const { return by_text.value(text); }
  // The object name of the object with that variable: the name the form
  // draws for it, or the variable itself.
  QString Object_Name(const QString &variable) const { return object_names.value(variable, variable); }

  // Whether a text may not be a name in the generated class (keywords,
  // class words, macros, reserved names); custom slots and signals with
  // such a name are refused.
  bool Is_Forbidden(const QString &text) const;
  // The part of that test that holds for every form: keywords, macros and
  // reserved names, which cannot be a namespace either.
  static bool Is_Reserved_Word(const QString &text);
  // A macro the generated class's headers define (NULL, emit, linux), as
  // the build collected them.
  static bool Is_Macro(const QString &text);

  // Every word Is_Reserved_Word holds but the keywords and the reserved
  // starts: the fixed words, and the macros and Qt class names the build
  // collected; sorted.
  static QStringList Reserved_Names();
  // The member functions no data member of this form may be named, sorted.
  QStringList Base_Members() const;

  // The base of a fresh name for a nameless object of that class
  // (QGridLayout gives gridLayout, QLabel gives label).
  static QString Nameless_Base(const QString &class_name, TKind kind);

  // The warning texts (without the "WRN:  " tag the log sink puts in front).
  static QString Missing_Text(const QString &name, const QString &what);
  static QString Wrong_Kind_Text(const QString &name, const QString &kind, const QString &what);
  // The refusal of a name for which the scheme finds no usable variable.
  static QString Unrenamable_Text(const QString &text, const QString &holder);
  // How many unusable candidates the scheme skips for one name before the
  // form is refused.
  static constexpr int Max_Rename_Attempts = 1000;

private:
  void Take(const QString &variable);
  bool Hides_Base_Member(const QString &text) const;
  bool Is_Unusable(const QString &text) const;
  // A fresh variable from base; text is the drawn name it stands for,
  // named by the error when no candidate is usable.
  QString Fresh_Name(const QString &base, const QString &text = QString());
  QString Holder_Of(const QString &variable) const;
  QString Renamed(const QString &text, const QString &class_name, TKind kind);

  TFormResult &result;
  const TFormOptions &options;
  QSet<QString> forbidden;                    // class words of this form
  std::vector<int> base_classes;              // the Qt classes whose members a data member would hide
  TEntry *New_Entry(const TXmlElement &element);

  std::deque<TEntry> entries;
  QHash<const void *, TEntry *> by_element;
  QHash<QString, TEntry *> by_text;           // first object per drawn name
  QHash<QString, QString> object_names;       // variable -> object name, where they differ
  // The object names given so far. Qt's form compiler names an object by
  // its variable: a name drawn twice gets a number (layoutWidget1), a
  // character that cannot stand in an identifier becomes "_". The object
  // names follow it, so that the form has the objects its code would have.
  QSet<QString> runtime_names;
  QString Runtime_Name(const QString &text);
};

#endif
