#ifndef FORMWRIGHT_TFORMOPTIONS_H
#define FORMWRIGHT_TFORMOPTIONS_H

// The options of one run that the translator and the emitters read: the
// class prefix, the object prefix, whether texts are translated, the output
// mode, the declaration columns, merging and the header data file. Made
// once, from the run settings, before the form is translated (the driver's
// Resolve_Options), and never changed after; the translator and every
// emitter of the run read the same value.
//
// Promises: the class prefix is held normalised, by the one rule of the
// class prefix (Normalised_Class_Prefix); the class name, its header guard,
// the names of the class files and the translation context all come from
// Class_Name, Header_Guard and Base_Name here and from nowhere else.

#include "ui/toutputmode.h"

#include <QString>

class TFormOptions
{
public:
  struct TFields
  {
    QString class_prefix;  // as typed; normalised by the constructor
    QString object_prefix;
    bool translate_strings = true;
    bool complete = false;  // the complete output mode
    int tab_stop = 4;
    int right_column = 40;
    bool merge = false;
    QString header_data_file;  // "/" separators; empty: none
  };

  explicit TFormOptions(const TFields &fields);

  // The class prefix as typed, made what stands before the form name:
  // trimmed, blanks turned into "_".
  static QString Normalised_Class_Prefix(const QString &typed);

  const QString &Class_Prefix() const { return fields.class_prefix; }
  const QString &Object_Prefix() const { return fields.object_prefix; }
  bool Translates_Strings() const { return fields.translate_strings; }
  const TOutputMode &Mode() const { return mode; }
  // At least 1: the declaration columns advance by it.
  int Tab_Stop() const { return fields.tab_stop; }
  int Right_Column() const { return fields.right_column; }
  bool Merges() const { return fields.merge; }
  const QString &Header_Data_File() const { return fields.header_data_file; }

  // The generated class of a form: the prefix before the form name. Also
  // the context its texts are translated in.
  QString Class_Name(const QString &form_name) const { return fields.class_prefix + form_name; }
  // The macro that guards the class header.
  static QString Header_Guard(const QString &form_name) { return form_name.toUpper() + "HEADERFILE"; }
  // The name of the class files without their extension (also that of a
  // new project's .pro file and resource file).
  static QString Base_Name(const QString &form_name) { return form_name.toLower(); }

private:
  TFields fields;
  TOutputMode mode;
};

#endif
