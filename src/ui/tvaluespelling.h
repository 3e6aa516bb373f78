#ifndef FORMWRIGHT_TVALUESPELLING_H
#define FORMWRIGHT_TVALUESPELLING_H

// How the two output modes spell a value: TQt5Spelling writes the house
// code of the default output (Qt 5), TCompleteSpelling the code that builds
// on Qt 5.15 and Qt 6 alike. The writers take the expression of a value
// from Spell; what else the modes write differently is the output mode's
// (TOutputMode), which the translator and the emitters share.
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

  // An enum value, or a set of them joined by '|', as this output writes
  // it; empty when nothing is left of it.
  virtual QString Enum_Text(const QString &scoped) = 0;
  virtual QString Set_Text(const QString &scoped) = 0;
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
  QString Enum_Text(const QString &scoped) override { return scoped; }
  QString Set_Text(const QString &scoped) override { return scoped; }

protected:
  QString String_Text(const QString &escaped, const TPropertyValue &value) override;
};

class TCompleteSpelling final : public TValueSpelling
{
public:
  using TValueSpelling::TValueSpelling;
  QString Enum_Text(const QString &scoped) override;
  QString Set_Text(const QString &scoped) override;

protected:
  QString String_Text(const QString &escaped, const TPropertyValue &value) override;
};

#endif
