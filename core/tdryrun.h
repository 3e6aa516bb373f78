#ifndef FORMWRIGHT_TDRYRUN_H
#define FORMWRIGHT_TDRYRUN_H

// A run that writes nothing, for a check in CI or review: while a TDryRun
// lives, the one way files are written (TSaveFile) changes no file and
// records what each write would have put there instead; the writers make
// no backup, folder, merge base or lock. A later read of a file the dry run
// has written (the project file, by the next form of one command) sees the
// recorded bytes, so that the forms of a command add up as in a real run.
//
// Promises: at most one lives at a time; Changes() holds each path once,
// with its bytes before the first write and after the last, and leaves out
// a path whose bytes end as they were.

#include <QByteArray>
#include <QString>

#include <vector>

class TDryRun
{
public:
  struct TChange
  {
    QString path;
    bool existed = false; // a regular file was there before
    QByteArray before;
    QByteArray after;
  };

  TDryRun();
  ~TDryRun();
  TDryRun(const TDryRun &) = delete;
  TDryRun &operator=(const TDryRun &) = delete;

  static bool Active();
  // bytes as what path would now hold.
  static void Record(const QString &path, const QByteArray &bytes);
  // What the dry run has written at path, if it has.
  static bool Recorded(const QString &path, QByteArray *bytes);

  std::vector<TChange> Changes() const;

private:
  std::vector<TChange> writes;
};

#endif
