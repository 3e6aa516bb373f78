#ifndef FORMWRIGHT_TPROCESSDRIVER_H
#define FORMWRIGHT_TPROCESSDRIVER_H

// The process driver: one conversion run from a settings value. Checks the
// project folder, translates the form, logs the warnings, writes header and
// source and, when asked, runs the project step (project file, main.cpp,
// resource file, default icon). Both front ends call Process and nothing
// else; everything the run does is reported to the log sink.

#include "project/tproject.h"
#include "tlogsink.h"
#include "trunsettings.h"
#include "ui/tformresult.h"

class TProcessDriver
{
public:
  TProcessDriver(TFormResult &result, TProject &project, TLogSink &log);

  void Process(const TRunSettings &settings);

private:
  bool Project_Step(const TRunSettings &settings);

  TFormResult &result;
  TProject &project;
  TLogSink &log;
};

#endif
