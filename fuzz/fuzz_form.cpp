// The fuzz target: arbitrary bytes are read as a form by the translator and,
// when the translation succeeds, written out by the four writers into a
// scratch project. Besides the sanitizers it checks promises of its own:
// nothing is ever written outside the project folder, no text of the form
// ends up as code of its own in a generated statement, and no declared name
// clashes with a constructor parameter or a macro (fuzz_checks.h).

#include "fuzz_checks.h"

#include "driver/trunoptions.h"
#include "emit/temitter.h"
#include "run/tlogsink.h"
#include "run/trunpaths.h"
#include "run/trunsettings.h"
#include "ui/tformresult.h"
#include "ui/tformtranslator.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// root/form.ui is the input; root/a/b/project the project folder, so that a
// path that climbs out of the project lands in a folder we can watch.
struct TScratch
{
  QTemporaryDir root;
  QString form_path;
  QString project_path;

  TScratch()
  {
    form_path = root.path() + "/form.ui";
    project_path = root.path() + "/a/b/project";
  }
};

TScratch &Scratch()
{
  static TScratch scratch;
  return scratch;
}

[[noreturn]] void Fail(const QString &failure)
{
  fprintf(stderr, "%s\n", qPrintable(failure));
  abort();
}

void Expect_Only(const QString &folder, const QStringList &allowed)
{
  const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString &entry : entries) {
    if (!allowed.contains(entry)) {
      Fail(QString("Written outside the project folder: %1/%2").arg(folder, entry));
    }
  }
}

void Check_Nothing_Outside(const TScratch &scratch)
{
  Expect_Only(scratch.root.path(), {"form.ui", "a"});
  Expect_Only(scratch.root.path() + "/a", {"b"});
  Expect_Only(scratch.root.path() + "/a/b", {"project"});
}

void Check_Generated(const TFormResult &result)
{
  QString failure = TFuzzCheck::Check_Generated(result);
  if (failure.isEmpty())
    failure = TFuzzCheck::Check_Names(result);
  if (!failure.isEmpty())
    Fail(failure);
}

void Write_All(const TFormResult &result, const QString &project_path)
{
  TRunSettings settings;
  settings.Output_Project_Path = project_path;
  TStringLogSink log;
  TEmitter emitter(Resolve_Options(settings),
                   TRunPaths::Resolve(settings, TFormOptions::Base_Name(result.Form_Name())), result, log);
  emitter.Write_Header();
  emitter.Write_Source();
  emitter.Write_Main(false);
  emitter.Write_Resource(false);
}

// Qt's warnings (an empty header data file name, ...) would only slow the
// run down; the sanitizers and the checks above report what matters.
void Quiet_Messages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
  qInstallMessageHandler(Quiet_Messages);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  TScratch &scratch = Scratch();
  {
    QFile form(scratch.form_path);
    if (!form.open(QIODevice::WriteOnly | QIODevice::Truncate))
      abort();
    form.write(reinterpret_cast<const char *>(data), qint64(size));
  }
  QDir().mkpath(scratch.project_path);

  TFormResult result;
  TFormTranslator translator(result, Resolve_Options(TRunSettings()));
  if (translator.Translate_Form(scratch.form_path)) {
    Check_Generated(result);
    Write_All(result, scratch.project_path);
  }

  Check_Nothing_Outside(scratch);
  QDir(scratch.project_path).removeRecursively();
  return 0;
}
