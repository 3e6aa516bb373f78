#ifndef FORMWRIGHT_TCLASSMERGE_H
#define FORMWRIGHT_TCLASSMERGE_H

// The three-way merge that carries a user's edits of a generated class file
// over to the class generated anew from a changed form: the base (what the
// tool wrote last time), the user's file and the new text. The merge itself
// is the version control library's (line based, as its merges of source
// files are); this class only hands it the three texts and reads its answer.
//
// On top of the library's answer, a region whose two sides changed no line
// in common is no conflict: where one side kept the base's lines unchanged
// and only added lines before or after them, the other side's change is
// taken with those added lines around it; where both only added lines at
// one place, the new text's lines come first, then the user's.
//
// Promises: Merge() never changes its inputs; a clean result holds every
// change of both sides; a conflicting one holds the conflicting regions
// between "<<<<<<<", "|||||||", "=======" and ">>>>>>>" marker lines (the
// user's text, the base, the new text), and their line ranges in it. The
// markers are longer than seven characters only where a line of the texts
// starts with such a run itself.

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

#include <array>

class TClassMerge
{
public:
  struct TResult
  {
    bool clean = false;
    QByteArray text;
    // First and last line (counted from 1) of each conflicting region of
    // text, marker lines included.
    QVector<QPair<int, int>> conflicts;
    // The first line in text of each region resolved as changes that
    // share no line.
    QVector<int> disjoint;
  };

  // file_name names the file in the conflict markers. False, with a reason
  // in error, when the library could not merge at all.
  static bool Merge(const QByteArray &base, const QByteArray &mine, const QByteArray &generated,
                    const QString &file_name, TResult *result, QString *error);
  // The change from before to after of the file at path (relative, with
  // "/"), as a unified diff with git's "a/" and "b/" prefixes, so that
  // patch -p1 makes after out of before; existed false: a new file, from
  // /dev/null. False, with a reason in error, when the library could not
  // make it.
  static bool Unified_Diff(const QByteArray &before, bool existed, const QByteArray &after, const QString &path,
                           QByteArray *diff, QString *error);
  // Whether a line of bytes starts with a conflict's start marker of seven
  // characters or more (a merge makes them longer where the texts hold such
  // runs) and a later line with its end marker: a conflict left unresolved.
  static bool Holds_Markers(const QByteArray &bytes);
  // "12-18, 40-44": the conflicting ranges as a message names them.
  static QString Ranges_Text(const QVector<QPair<int, int>> &conflicts);
  // "12, 40".
  static QString Lines_Text(const QVector<int> &lines);

  // The conflicting regions of text between markers (the four marker
  // lines, line end included) resolved where their sides share no line.
  static QByteArray Resolve_Disjoint(const QByteArray &text, const std::array<QByteArray, 4> &markers,
                                     QVector<int> *places);

private:
  static QVector<QPair<int, int>> Conflict_Ranges(const QByteArray &text, const std::array<QByteArray, 4> &markers);
};

#endif
