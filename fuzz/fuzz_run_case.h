#ifndef FORMWRIGHT_FUZZ_RUN_CASE_H
#define FORMWRIGHT_FUZZ_RUN_CASE_H

// One input of the whole-run fuzz target: a form, the header data text,
// the files the project folder holds before the run and a few switches, in
// a small text container. A marker is a line of its own that starts with
// "--- "; the bytes before the first marker are the form:
//
//   <form>
//   --- file src/@.h      a file of the project folder ("@": the lower-case
//   <its bytes>           name of the form's first widget, as far as a
//   --- header            quick look can tell)
//   <header data text>
//   --- options
//   <letters, see fuzz_run_case.cpp>
//
// Check_Run makes a fresh scratch folder, lays the case out in it, makes
// one run of the process driver and holds the run to the promises users
// rely on: nothing is written outside the project folder, no file of the
// user's is lost (a replaced file survives as its ".old" backup, the
// project file keeps every line the project step does not own), every
// generated statement is one statement, and a writer that reports success
// leaves its complete file behind.

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

struct TRunCase
{
  QByteArray form;
  QByteArray header_data;
  bool has_header_data = false;
  QVector<QPair<QString, QByteArray>> files;  // path in the project folder, bytes
  QByteArray options;

  static TRunCase Parse(const QByteArray &data);
};

// An empty text when every promise held, else what broke.
QString Check_Run(const TRunCase &input);

#endif
