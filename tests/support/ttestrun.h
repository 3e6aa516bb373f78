#ifndef FORMWRIGHT_TTESTRUN_H
#define FORMWRIGHT_TTESTRUN_H

// The translator's options and the emitters of a translated form as the
// driver makes them: resolved from run settings.

#include "driver/trunoptions.h"
#include "emit/temitter.h"
#include "run/trunpaths.h"

namespace Test_Run {

// The options of a run with default settings but for the output mode.
inline TFormOptions Options(bool complete = false)
{
  TRunSettings settings;
  settings.Option_Complete_Output = complete;
  return Resolve_Options(settings);
}

// The paths of a run with these settings for the form translated into result.
inline TRunPaths Paths(const TRunSettings &settings, const TFormResult &result)
{
  return TRunPaths::Resolve(settings, TFormOptions::Base_Name(result.Form_Name()));
}

inline TEmitter Emitter(const TRunSettings &settings, const TFormResult &result, TLogSink &log)
{
  return TEmitter(Resolve_Options(settings), Paths(settings, result), result, log);
}

} // namespace Test_Run

#endif
