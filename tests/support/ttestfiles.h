#ifndef FORMWRIGHT_TTESTFILES_H
#define FORMWRIGHT_TTESTFILES_H

// The file helpers the test programs share: whole files read and written,
// the files below a folder listed, a project folder laid out from presets.
//
// Tests compare what a read gives, so what an unreadable file reads as, and
// whether a failed write fails the test, is part of the promise. Each kind
// keeps the one name Read_File or Write_File in a namespace of its own: a
// test picks its kind with a using-declaration, and its calls read alike.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Test_Files {

// The whole content, or the given text where the file cannot be read.
QByteArray Read_File_Or(const QString &path, const QByteArray &unreadable);

// The whole content, or nothing: an unreadable file reads as an empty one.
QByteArray Read_File(const QString &path);

// The bytes as the whole file; false where they are not all written. The
// folder must exist.
bool Write_File(const QString &path, const QByteArray &bytes);

namespace Marked_Missing {
// The whole content, or "<missing>", so that no file that cannot be read
// compares equal to an empty one.
QByteArray Read_File(const QString &path);
}

namespace Marked_With_Path {
// The whole content, or "<cannot read PATH>".
QByteArray Read_File(const QString &path);
}

namespace Latin1_Text {
// The content read in text mode (CR LF as LF where the system has them),
// one character a byte; a null text where the file cannot be read.
QString Read_File(const QString &path);
}

namespace Checked {
// The bytes as the whole file; the running test fails where the file cannot
// be opened or the bytes are not all written. The folder must exist.
void Write_File(const QString &path, const QByteArray &bytes);
}

namespace With_Folders {
// The bytes as the whole file, the missing folders on the way made first;
// false where they are not all written.
bool Write_File(const QString &path, const QByteArray &bytes);
}

// Every file below the folder (hidden ones too), relative to it, sorted.
QStringList Files_Under(const QString &folder);
// The same without the merge bases the class files keep under ".formwright/".
QStringList Files_Without_Bases(const QString &folder);

// Lays out a folder: "path=content" writes a file (\n in content stands for
// a line feed), "path/" makes a folder; parents are made on the way. The
// running test fails where a folder or file cannot be made.
void Make_Presets(const QString &folder, const QStringList &presets);

} // namespace Test_Files

#endif
