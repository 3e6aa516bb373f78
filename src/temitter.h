#ifndef FORMWRIGHT_TEMITTER_H
#define FORMWRIGHT_TEMITTER_H

// The source emitters: write the class header, the class source, the generic
// main.cpp and the resource file of one run under one output-file policy
// (sub-directory made on demand, ".old" backup, Latin-1 text, header data
// text on top). They read the run's settings and the translation result and
// report to a log sink.
//
// Promises: a writer returns true only when its whole file was written and
// closed; every failure is one logged "ERR:  " line and a false result.

#include "tlogsink.h"
#include "trunsettings.h"
#include "ui/tformresult.h"

class TEmitter
{
public:
  TEmitter(const TRunSettings &settings, const TFormResult &result, TLogSink &log);

  bool Write_Header();
  bool Write_Source();
  bool Write_Main(bool keep_existing);
  bool Write_Resource(bool keep_existing);

  // One declaration line: a tab, the type, tabs up to the right column, the
  // name and the suffix.
  QString Align_Declaration(const QString &type, const QString &name, const QString &suffix) const;

private:
  const TRunSettings &settings;
  const TFormResult &result;
  TLogSink &log;
};

#endif
