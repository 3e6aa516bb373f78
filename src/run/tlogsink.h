#ifndef FORMWRIGHT_TLOGSINK_H
#define FORMWRIGHT_TLOGSINK_H

// Where a run reports: one line per message ("INF:  ", "WRN:  ", "ERR:  "
// and the untagged project file names). The dialog's log pane is one sink,
// standard output another, a string list in tests a third. It sits low, in
// the run folder beside the run settings, because the emitters and the
// driver write to it while only the front ends know what stands behind it.

#include <QString>
#include <QStringList>

class TLogSink
{
public:
  virtual ~TLogSink() = default;
  virtual void Clear_Log() = 0;
  virtual void Append_Line(const QString &line) = 0;
  void Append_Lines(const QStringList &lines)
  {
    for (const QString &line : lines)
      Append_Line(line);
  }
};

// Keeps the lines in memory; used by tests and by front ends that print later.
class TStringLogSink : public TLogSink
{
public:
  void Clear_Log() override { lines.clear(); }
  void Append_Line(const QString &line) override { lines.append(line); }
  QStringList lines;
};

#endif
