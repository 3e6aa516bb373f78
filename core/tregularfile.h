#ifndef FORMWRIGHT_TREGULARFILE_H
#define FORMWRIGHT_TREGULARFILE_H

// Reading a file named by the user without ever waiting on it. A FIFO at
// the path would block the open until some writer came, and a device may
// never end; both are told apart from a plain file before a byte is read.
//
// Promises: Open() never blocks on the kind of file at the path; it opens
// only a regular file (a link to one is followed) and otherwise leaves the
// QFile closed and says why.

#include <QFile>
#include <QIODevice>
#include <QString>

namespace TRegularFile {

enum class TProblem
{
  None,
  Missing,      // nothing at the path
  Not_Regular,  // a folder, a FIFO, a device or a socket
  Unreadable,   // a regular file that cannot be opened for reading
};

// What stands at the path, as reading it would meet it.
TProblem Check(const QString &path);
// Opens the regular file at path for reading; mode adds to ReadOnly (for
// example QIODevice::Text). problem receives why it did not open.
bool Open(QFile &file, const QString &path, QIODevice::OpenMode mode = QIODevice::NotOpen,
          TProblem *problem = nullptr);
// Opens whatever is at path for reading without waiting for a writer: a
// FIFO that no one writes to reads as empty at once. For a file the user
// names as input, where a pipe is a fair source.
bool Open_Without_Waiting(QFile &file, const QString &path, QIODevice::OpenMode mode = QIODevice::NotOpen);
// Something stands at the path, no link, and it is no regular file: the
// path names a FIFO, a device, a socket or a folder.
bool Is_Special(const QString &path);
// The problem in a few words, for messages ("no such file").
QString Problem_Text(TProblem problem);

} // namespace TRegularFile

#endif
