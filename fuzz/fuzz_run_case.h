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
//   --- base src/@.h      the merge base of a class file, kept as a
//   <its bytes>           merging run keeps it (with its check line)
//   --- edit src/@.cpp    with option "u": lines the user inserts into the
//   <lines>               class file a first merging run wrote
//   --- settings          a settings file (INI) the run's settings are
//   <its text>            loaded from, as "formwright-cli --settings" does;
//                         the letters still apply over it, the form,
//                         header data and project folder stay the case's
//
// Check_Run makes a fresh scratch folder, lays the case out in it, makes
// one run of the process driver and holds the run to the promises users
// rely on: a settings file reads back as it was saved, nothing is written
// outside the project folder, no file of the
// user's is lost (a replaced file survives as its ".old" backup, the
// project file keeps every line the project step does not own, no line of
// a class file is lost, a clean merge holds every line the user added to
// the base), every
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
  QVector<QPair<QString, QByteArray>> bases;  // class file path, base bytes
  QVector<QPair<QString, QByteArray>> edits;  // class file path, inserted lines
  QByteArray options;
  QByteArray settings_file;
  bool has_settings_file = false;

  static TRunCase Parse(const QByteArray &data);
};

// An empty text when every promise held, else what broke.
QString Check_Run(const TRunCase &input);

#endif
