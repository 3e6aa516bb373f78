#include "run/trunsettings.h"

#include <QVariant>
#include <QtGlobal>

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
  default:
    settings.*text = value.toString();
  }
}

int TSettingsKey::Bound(int value) const
{
  return qBound(minimum, value, maximum);
}

const TSettingsKey &Number_Key_Of(int TRunSettings::*number)
{
  for (const TSettingsKey &key : Settings_Keys)
    if (key.number == number)
      return key;
  Q_UNREACHABLE();
}

void Bound_Numbers(TRunSettings &settings)
{
  for (const TSettingsKey &key : Settings_Keys)
    if (key.kind == TSettingsKey::Number)
      settings.*key.number = key.Bound(settings.*key.number);
}
