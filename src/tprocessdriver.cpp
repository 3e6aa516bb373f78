#include "tprocessdriver.h"
#include "tresources.h"

TProcessDriver::TProcessDriver(TFormResult &result, TProject &project, TLogSink &log)
    : result(result), project(project), log(log)
{
  Init_Formwright_Resources();
}

void TProcessDriver::Process(const TRunSettings &) {}

bool TProcessDriver::Project_Step(const TRunSettings &) { return true; }
