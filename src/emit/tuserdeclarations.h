#ifndef FORMWRIGHT_TUSERDECLARATIONS_H
#define FORMWRIGHT_TUSERDECLARATIONS_H

// The names the user declared by hand in a generated class header: the
// names declared (members, functions) in the lines of the header that its
// merge base does not hold, less those the base declares itself (a
// generated line the user only changed). A merging run keeps those lines,
// so that an object of the form under one of these names would be declared
// twice.
//
// Promises: without a merge base, or with no file at the path, no name;
// the file is read only when it is a regular file; a name counts as
// declared where it stands before ";", "=", ",", "[", "{" or "(" outside a
// comment, so that a use such as "d_edit->clear();" declares nothing but
// the function it calls.

#include <QSet>
#include <QString>

namespace TUserDeclarations {

// header_path is the class header's absolute path inside project_folder.
QSet<QString> Names(const QString &project_folder, const QString &header_path);

// The names declared in a text, by the rule above.
QSet<QString> Declared_In(const QByteArray &text);

}

#endif
