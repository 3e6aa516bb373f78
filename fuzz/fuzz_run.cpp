// The whole-run fuzz target: each input is a form with the header data
// text, the files of the project folder and a few switches (see
// fuzz_run_case.h), and goes through one complete run of the process
// driver in a scratch folder of its own. Any promise that breaks aborts
// with what broke, so that libFuzzer keeps the input.

#include "fuzz_run_case.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt's warnings would only slow the run down; the sanitizers and the
// checks report what matters.
void Quiet_Messages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
  qInstallMessageHandler(Quiet_Messages);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
  const QString failure = Check_Run(TRunCase::Parse(bytes));
  if (!failure.isEmpty()) {
    fprintf(stderr, "%s\n", qPrintable(failure));
    abort();
  }
  return 0;
}
