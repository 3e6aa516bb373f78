#include "temitter.h"

TEmitter::TEmitter(const TRunSettings &settings, const TFormResult &result, TLogSink &log)
    : settings(settings), result(result), log(log)
{
}

bool TEmitter::Write_Header() { return false; }
bool TEmitter::Write_Source() { return false; }
bool TEmitter::Write_Main(bool) { return false; }
bool TEmitter::Write_Resource(bool) { return false; }
QString TEmitter::Align_Declaration(const QString &type, const QString &name, const QString &suffix) const
{
  return "\t" + type + "\t" + name + suffix;
}
