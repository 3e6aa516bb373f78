#ifndef FORMWRIGHT_TLOGSINK_H
#define FORMWRIGHT_TLOGSINK_H

// Where a run reports: one line per message. A message is a severity and a
// text; the tag in front of the text ("INF:  ", "WRN:  ", "ERR:  ") is added
// here and nowhere else, and a sink is handed both the severity and the
// finished line, so that a front end picks a stream or a colour from the
// severity, never from the text. The names of existing project files are
// listed without a tag (severity Listing). The dialog's log pane is one
// sink, standard output another, a string list in tests a third. It sits
// low, in the run folder beside the run settings, because the emitters and
// the driver write to it while only the front ends know what stands behind
// it.

#include <QString>
#include <QStringList>

// A routine warning is tagged as a warning (the Part's lines of a file
// replacement, "Renaming existing file") but needs nothing of the user: a
// quiet run leaves it out and the dialog shows it plain.
enum class TSeverity
{
  Info,
  Warning,
  Error,
  Listing,
  Routine_Warning
};

class TLogSink
{
public:
  virtual ~TLogSink() = default;
  virtual void Clear_Log() = 0;

  void Info(const QString &text) { Append(TSeverity::Info, text); }
  void Warning(const QString &text) { Append(TSeverity::Warning, text); }
  void Error(const QString &text) { Append(TSeverity::Error, text); }
  void Listing(const QString &text) { Append(TSeverity::Listing, text); }
  void Routine_Warning(const QString &text) { Append(TSeverity::Routine_Warning, text); }
  void Append(TSeverity severity, const QString &text) { Write_Line(severity, Tag(severity) + text); }

  // The tag a line of that severity starts with ("" for a listing).
  static QString Tag(TSeverity severity)
  {
    switch (severity) {
    case TSeverity::Info:
      return QStringLiteral("INF:  ");
    case TSeverity::Warning:
    case TSeverity::Routine_Warning:
      return QStringLiteral("WRN:  ");
    case TSeverity::Error:
      return QStringLiteral("ERR:  ");
    case TSeverity::Listing:
      break;
    }
    return QString();
  }

protected:
  // One finished line: the tag and the text, of that severity.
  virtual void Write_Line(TSeverity severity, const QString &line) = 0;
};

// Keeps the lines in memory (with their tags, and their severities beside
// them); used by tests and by front ends that print later.
class TStringLogSink : public TLogSink
{
public:
  void Clear_Log() override
  {
    lines.clear();
    severities.clear();
  }
  QStringList lines;
  QList<TSeverity> severities;

protected:
  void Write_Line(TSeverity severity, const QString &line) override
  {
    lines.append(line);
    severities.append(severity);
  }
};

#endif
