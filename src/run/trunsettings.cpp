#include "run/trunsettings.h"

#include <QVariant>
#include <QtGlobal>

QString Project_Kind_Name(TProjectKind kind)
{
  return kind == TProjectKind::Cmake ? QStringLiteral("cmake") : QStringLiteral("qmake");
}

namespace {

// A field without a row is a fault of the table, found by the first test
// that builds the dialog or a run, not a value to carry on with.
template <class TField>
const TSettingsKey &Key_Of_Field(TField TRunSettings::*field, TField TRunSettings::*TSettingsKey::*member)
{
  for (const TSettingsKey &key : Settings_Keys)
    if (key.*member == field)
      return key;
  qFatal("A field of the run settings has no settings key");
}

// The kind a stored name gives, in any case and between blanks, as a
// hand-edited file may have it.
TProjectKind Project_Kind_Named(const QString &name, TProjectKind otherwise)
{
  for (TProjectKind kind : {TProjectKind::Qmake, TProjectKind::Cmake})
    if (name.trimmed().compare(Project_Kind_Name(kind), Qt::CaseInsensitive) == 0)
      return kind;
  return otherwise;
}

} // namespace

TRunSettings::TRunSettings()
{
  for (const TSettingsKey &key : Settings_Keys)
    key.Set_Value(*this, key.Default_Value());
}

QVariant TSettingsKey::Default_Value() const
{
  switch (kind) {
  case Number:
    return default_number;
  case Check:
    return default_check;
  default:
    // An empty default is a null string, as a field nobody has set.
    return default_text[0] == '\0' ? QString() : QString::fromLatin1(default_text);
  }
}

QVariant TSettingsKey::Value(const TRunSettings &settings) const
{
  switch (kind) {
  case Number:
    return settings.*number;
  case Check:
    return settings.*check;
  case Choice:
    return Project_Kind_Name(settings.*choice);
  default:
    return settings.*text;
  }
}

void TSettingsKey::Set_Value(TRunSettings &settings, const QVariant &value) const
{
  switch (kind) {
  case Number:
    settings.*number = value.toInt();
    break;
  case Check:
    settings.*check = value.toBool();
    break;
  case Choice:
    settings.*choice = Project_Kind_Named(value.toString(), Project_Kind_Named(default_text, TProjectKind::Qmake));
    break;
  default:
    settings.*text = value.toString();
  }
}

int TSettingsKey::Bound(int value) const
{
  return qBound(minimum, value, maximum);
}

const TSettingsKey &Key_Of(QString TRunSettings::*text)
{
  return Key_Of_Field(text, &TSettingsKey::text);
}

const TSettingsKey &Key_Of(int TRunSettings::*number)
{
  return Key_Of_Field(number, &TSettingsKey::number);
}

const TSettingsKey &Key_Of(bool TRunSettings::*check)
{
  return Key_Of_Field(check, &TSettingsKey::check);
}

const TSettingsKey &Key_Of(TProjectKind TRunSettings::*choice)
{
  return Key_Of_Field(choice, &TSettingsKey::choice);
}

void Bound_Numbers(TRunSettings &settings)
{
  for (const TSettingsKey &key : Settings_Keys)
    if (key.kind == TSettingsKey::Number)
      settings.*key.number = key.Bound(settings.*key.number);
}
