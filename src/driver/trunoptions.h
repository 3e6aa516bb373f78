#ifndef FORMWRIGHT_TRUNOPTIONS_H
#define FORMWRIGHT_TRUNOPTIONS_H

// The one way the run settings become the options the translator and the
// emitters read, and the check of the prefixes that both front ends and
// the driver apply.

#include "run/trunsettings.h"
#include "ui/tformoptions.h"

// The options of a run with these settings: the class prefix normalised,
// separators of the header data file made "/".
TFormOptions Resolve_Options(const TRunSettings &settings);

// The class and object prefixes stand in front of names in the generated
// code: whether the text typed for a prefix key makes a prefix the code can
// hold (the class prefix once normalised); true for every other key.
bool Is_Usable_Prefix(const TSettingsKey &key, const QString &typed);
// The most characters a prefix may have.
int Max_Prefix_Length();

#endif
