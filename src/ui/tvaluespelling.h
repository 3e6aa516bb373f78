#ifndef FORMWRIGHT_TVALUESPELLING_H
#define FORMWRIGHT_TVALUESPELLING_H

// The output modes as the translator writes them: TQt5Spelling writes the
// house code of the default output (Qt 5), TCompleteSpelling the code that
// builds on Qt 5.15 and Qt 6 alike, keeps the translators' comments and
// builds every form element as drawn. The reader table asks the spelling
// which value classes it reads; the writers take the expression of a value
// from Spell and ask it, by name, for each thing the two outputs write
// differently: every difference of the modes is one function here.
//
// Promises: Spell gives every kind that is pasted as written its expression
// (one switch over all kinds, so a new kind does not build until it is
// spelled), and a null expression to the kinds a writer formats itself.
// Warnings of the spelling (removed enum values) go to the result's list.

#include "ui/tpropertyvalue.h"

#include <QString>

class TFormTranslator;

class TValueSpelling
{
public:
  explicit TValueSpelling(TFormTranslator &translator) : t(translator) {}
  virtual ~TValueSpelling() = default;
  TValueSpelling(const TValueSpelling &) = delete;
  TValueSpelling &operator=(const TValueSpelling &) = delete;

  // Sets value.code; an enum or set left with no value becomes Dropped.
  void Spell(TPropertyValue &value);

  // Whether the value classes beyond those of the house output (dates,
  // points, string lists ...) are read at all.
  virtual bool Reads_Value_Classes() const = 0;
  // Whether an icon set of a property other than icon, a page's icon and a
  // combo item's icon are written (as a QIcon value).
  virtual bool Writes_Icon_Values() const = 0;
  // An enum value, or a set of them joined by '|', as this output writes
  // it; empty when nothing is left of it.
  virtual QString Enum_Text(const QString &scoped) = 0;
  virtual QString Set_Text(const QString &scoped) = 0;
  // The third argument of a translate call, and the comment for translators
  // before it, are written.
  virtual bool Writes_Translator_Comments() const = 0;
  // A font weight as a weight name after setBold, not as a Qt 5 number.
  virtual bool Writes_Weight_Names() const = 0;
  // Gradient and texture brushes (of a brush property or a palette role).
  virtual bool Writes_Brush_Patterns() const = 0;
  // A layout's margin, and a widget's side margin, through
  // setContentsMargins (Qt 6 has no setMargin).
  virtual bool Writes_Contents_Margins() const = 0;
  // A combo box's completion properties through its completer (Qt 6 took
  // them from the box).
  virtual bool Writes_Completer() const = 0;
  // One addItem call per combo item, with its icon.
  virtual bool Adds_Combo_Items_Singly() const = 0;
  // The raise() calls of a <zorder> list.
  virtual bool Writes_Z_Order() const = 0;
  // insertToolBarBreak for a tool bar that starts a row.
  virtual bool Writes_Tool_Bar_Breaks() const = 0;
  // Separators of a menu bar.
  virtual bool Writes_Menu_Bar_Separators() const = 0;
  // A scroll area's page attached once it is built (a tool box's always is).
  virtual bool Attaches_Scroll_Area_Pages_When_Built() const = 0;
  // A button group that a button names and the form does not declare.
  virtual bool Makes_Undeclared_Button_Groups() const = 0;
  // The constructor ends by connecting the slots named on_<object>_<signal>.
  virtual bool Connects_Slots_By_Name() const = 0;

protected:
  // A <string> or one item of a <stringlist> as an expression.
  virtual QString String_Text(const QString &escaped, const TPropertyValue &value) = 0;

  TFormTranslator &t;

private:
  QString String_List_Text(const TPropertyValue &value);
};

class TQt5Spelling final : public TValueSpelling
{
public:
  using TValueSpelling::TValueSpelling;
  bool Reads_Value_Classes() const override { return false; }
  bool Writes_Icon_Values() const override { return false; }
  bool Writes_Translator_Comments() const override { return false; }
  bool Writes_Weight_Names() const override { return false; }
  bool Writes_Brush_Patterns() const override { return false; }
  bool Writes_Contents_Margins() const override { return false; }
  bool Writes_Completer() const override { return false; }
  bool Adds_Combo_Items_Singly() const override { return false; }
  bool Writes_Z_Order() const override { return false; }
  bool Writes_Tool_Bar_Breaks() const override { return false; }
  bool Writes_Menu_Bar_Separators() const override { return false; }
  bool Attaches_Scroll_Area_Pages_When_Built() const override { return false; }
  bool Makes_Undeclared_Button_Groups() const override { return false; }
  bool Connects_Slots_By_Name() const override { return false; }
  QString Enum_Text(const QString &scoped) override { return scoped; }
  QString Set_Text(const QString &scoped) override { return scoped; }

protected:
  QString String_Text(const QString &escaped, const TPropertyValue &value) override;
};

class TCompleteSpelling final : public TValueSpelling
{
public:
  using TValueSpelling::TValueSpelling;
  bool Reads_Value_Classes() const override { return true; }
  bool Writes_Icon_Values() const override { return true; }
  bool Writes_Translator_Comments() const override { return true; }
  bool Writes_Weight_Names() const override { return true; }
  bool Writes_Brush_Patterns() const override { return true; }
  bool Writes_Contents_Margins() const override { return true; }
  bool Writes_Completer() const override { return true; }
  bool Adds_Combo_Items_Singly() const override { return true; }
  bool Writes_Z_Order() const override { return true; }
  bool Writes_Tool_Bar_Breaks() const override { return true; }
  bool Writes_Menu_Bar_Separators() const override { return true; }
  bool Attaches_Scroll_Area_Pages_When_Built() const override { return true; }
  bool Makes_Undeclared_Button_Groups() const override { return true; }
  bool Connects_Slots_By_Name() const override { return true; }
  QString Enum_Text(const QString &scoped) override;
  QString Set_Text(const QString &scoped) override;

protected:
  QString String_Text(const QString &escaped, const TPropertyValue &value) override;
};

#endif
