// Benchmarks of the form translation and the two class writers on synthetic
// forms of 1,000, 10,000 and 100,000 widgets (bench/make_form.py writes
// them). Each benchmark reports its time per run, widgets per second and a
// fitted growth (the "_BigO" row); the whole-process comparison with uic is
// bench/compare.sh.
//
// The forms are written once per size into a temporary folder, or into
// FW_BENCH_FORM_DIR when that is set (kept there for the next run).
//
// Promises: a run whose translation or writing fails is reported as an
// error of its benchmark, never timed as if it had worked.

#include "driver/trunoptions.h"
#include "emit/temitter.h"
#include "run/tlogsink.h"
#include "run/trunpaths.h"
#include "run/trunsettings.h"
#include "ui/tformresult.h"
#include "ui/tformtranslator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

// Where the forms and the written files of one benchmark program live.
class TBenchFolder
{
public:
  TBenchFolder()
  {
    const QString kept = qEnvironmentVariable("FW_BENCH_FORM_DIR");
    if (!kept.isEmpty() && QDir().mkpath(kept))
      form_folder = kept;
    else
      form_folder = scratch.path();
  }

  // The form of that many widgets, written on first use; empty on failure.
  QString Form_Path(int widgets)
  {
    const QString path = QDir(form_folder).filePath(QString("bench_%1.ui").arg(widgets));
    if (!QFileInfo::exists(path) && !Make_Form(widgets, path))
      return QString();
    return path;
  }

  // An empty project folder for the writers, one per size.
  QString Project_Path(int widgets)
  {
    const QString path = QDir(scratch.path()).filePath(QString("project_%1").arg(widgets));
    QDir().mkpath(path);
    return path;
  }

  bool Ready() const { return scratch.isValid(); }

private:
  static bool Make_Form(int widgets, const QString &path)
  {
    QProcess maker;
    maker.setProcessChannelMode(QProcess::ForwardedChannels);
    maker.start(FW_BENCH_PYTHON, {FW_BENCH_FORM_SCRIPT, QString::number(widgets), path});
    return maker.waitForFinished(-1) && maker.exitStatus() == QProcess::NormalExit && maker.exitCode() == 0;
  }

  QTemporaryDir scratch;
  QString form_folder;
};

TBenchFolder &Folder()
{
  static TBenchFolder folder;
  return folder;
}

// The run settings of a plain run of the dialog with its defaults.
TRunSettings Default_Settings(const QString &form, const QString &project)
{
  TRunSettings settings;
  settings.Input_UI_File = form;
  settings.Output_Project_Path = project;
  return settings;
}

bool Translate(TFormResult &result, const TRunSettings &settings)
{
  TFormTranslator translator(result, Resolve_Options(settings));
  return translator.Translate_Form(settings.Input_UI_File);
}

// The writers as the process driver makes them.
TEmitter Make_Emitter(const TRunSettings &settings, const TFormResult &result, TLogSink &log)
{
  return TEmitter(Resolve_Options(settings),
                  TRunPaths::Resolve(settings, TFormOptions::Base_Name(result.Form_Name())), result, log);
}

// The form of the benchmark's size, or an error of the benchmark.
QString Form_For(benchmark::State &state)
{
  const QString form = Folder().Form_Path(static_cast<int>(state.range(0)));
  if (form.isEmpty())
    state.SkipWithError("the form could not be generated (python3 bench/make_form.py)");
  return form;
}

void Finish_State(benchmark::State &state)
{
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Translate_Form(benchmark::State &state)
{
  const QString form = Form_For(state);
  if (form.isEmpty())
    return;
  const TRunSettings settings = Default_Settings(form, QString());
  for (auto _ : state) {
    // A fresh record each time, as a first run of the program has; freeing
    // it is not part of the translation.
    state.PauseTiming();
    auto result = std::make_unique<TFormResult>();
    state.ResumeTiming();
    if (!Translate(*result, settings)) {
      state.SkipWithError(qPrintable(result->error_message));
      break;
    }
    state.PauseTiming();
    result.reset();
    state.ResumeTiming();
  }
  Finish_State(state);
}

// Times one writer on a form translated once beforehand.
template <typename TWrite>
void Bench_Writer(benchmark::State &state, TWrite write)
{
  const QString form = Form_For(state);
  if (form.isEmpty())
    return;
  const TRunSettings settings = Default_Settings(form, Folder().Project_Path(static_cast<int>(state.range(0))));
  TFormResult result;
  if (!Translate(result, settings)) {
    state.SkipWithError(qPrintable(result.error_message));
    return;
  }
  TStringLogSink log;
  TEmitter emitter = Make_Emitter(settings, result, log);
  // One untimed write first: every timed one then replaces a file and its
  // backup alike, and the allocator's deferred work of freeing the form's
  // document is not charged to the writer.
  if (!write(emitter)) {
    state.SkipWithError(qPrintable(log.lines.join(' ')));
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    log.Clear_Log();
    state.ResumeTiming();
    if (!write(emitter)) {
      state.SkipWithError(qPrintable(log.lines.join(' ')));
      break;
    }
  }
  Finish_State(state);
}

void BM_Write_Header(benchmark::State &state)
{
  Bench_Writer(state, [](TEmitter &emitter) { return emitter.Write_Header(); });
}

void BM_Write_Source(benchmark::State &state)
{
  Bench_Writer(state, [](TEmitter &emitter) { return emitter.Write_Source(); });
}

// Translation and both writers, as one run of the program without the
// project step.
void BM_Translate_And_Write(benchmark::State &state)
{
  const QString form = Form_For(state);
  if (form.isEmpty())
    return;
  const TRunSettings settings = Default_Settings(form, Folder().Project_Path(static_cast<int>(state.range(0))));
  TStringLogSink log;
  for (auto _ : state) {
    state.PauseTiming();
    auto result = std::make_unique<TFormResult>();
    log.Clear_Log();
    state.ResumeTiming();
    if (!Translate(*result, settings)) {
      state.SkipWithError(qPrintable(result->error_message));
      break;
    }
    TEmitter emitter = Make_Emitter(settings, *result, log);
    if (!emitter.Write_Header() || !emitter.Write_Source()) {
      state.SkipWithError(qPrintable(log.lines.join(' ')));
      break;
    }
    state.PauseTiming();
    result.reset();
    state.ResumeTiming();
  }
  Finish_State(state);
}

void Sizes(benchmark::internal::Benchmark *bench)
{
  bench->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
}

} // namespace

BENCHMARK(BM_Translate_Form)->Apply(Sizes);
BENCHMARK(BM_Write_Header)->Apply(Sizes);
BENCHMARK(BM_Write_Source)->Apply(Sizes);
BENCHMARK(BM_Translate_And_Write)->Apply(Sizes);

int main(int argc, char **argv)
{
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  if (!Folder().Ready())
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
