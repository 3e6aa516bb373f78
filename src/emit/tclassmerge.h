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
// user's text, the base, the new text), and their line ranges in it.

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
  // "12-18, 40-44": the conflicting ranges as a message names them.
  static QString Ranges_Text(const QVector<QPair<int, int>> &conflicts);
  // "12, 40".
  static QString Lines_Text(const QVector<int> &lines);

  // The conflicting regions of text between markers (first lines of the
  // four marker lines) resolved where their sides share no line.
  static QByteArray Resolve_Disjoint(const QByteArray &text, const std::array<QByteArray, 4> &markers,
                                     QVector<int> *places);

private:
  static QVector<QPair<int, int>> Conflict_Ranges(const QByteArray &text);
};

#endif
