#ifndef FORMWRIGHT_TTEXTSPLICE_H
#define FORMWRIGHT_TTEXTSPLICE_H

// An edit of a project file by position: the bytes as read and the texts to
// insert at byte offsets into them. Every byte of the original stays where
// it was relative to its neighbours; only the insertions are new.
//
// Promises: Text() is the original with each insertion put in front of the
// byte at its offset (at the end for the size); insertions at one offset
// come out in the order they were made. An offset outside the original is
// refused and changes nothing.

#include <QByteArray>
#include <QVector>

class TTextSplice
{
public:
  explicit TTextSplice(const QByteArray &original = QByteArray()) : original(original) {}

  bool Insert(int offset, const QByteArray &text);
  QByteArray Original() const { return original; }
  QByteArray Text() const;

private:
  struct TInsertion
  {
    int offset;
    QByteArray text;
  };

  QByteArray original;
  // Sorted by offset, stable within one offset.
  QVector<TInsertion> insertions;
};

#endif
