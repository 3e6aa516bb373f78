#ifndef FORMWRIGHT_TSETTINGSFILE_H
#define FORMWRIGHT_TSETTINGSFILE_H

// The settings file: Settings.ini in the ".Formwright" folder of the home
// folder, INI format, top-level keys: the dialog's first thirteen always,
// and its later ones once they are given a value. Read
// when the dialog is built, written when it closes (and read by the
// command-line front end on request).
// Keys, defaults and their order come from Settings_Keys (run/trunsettings.h);
// this file only reads and writes them.

#include "run/trunsettings.h"

#include <QDir>
#include <QString>

class QSettings;

namespace TSettingsFile {

// Prepares the folder (created when missing) and returns the path of the
// settings file in it, or an empty text when something other than a file
// stands there; folder receives the folder. A folder that cannot be used
// gives a path that can be neither read nor written, never one elsewhere.
QString Open_Path(QDir *folder = nullptr);
// Why the settings folder or file cannot be used, for messages, or an
// empty text.
QString Problem();

// Every key in table order, defaults for missing keys. Spin box values are
// returned as stored; the dialog's spin boxes clamp them.
TRunSettings Load(QSettings &settings);
// Every key of the dialog in table order, each other key of the table when
// the file holds it or values does not give it its default, and the keys
// of the file that the table does not know, in one checked save of the
// whole file: true once the file is on the disk. On false the previous file is as it was, byte for byte, and
// error (when given) says why.
bool Save(QSettings &settings, const TRunSettings &values, QString *error = nullptr);

}

#endif
