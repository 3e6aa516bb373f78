#include "emit/tclassmerge.h"

#include <git2.h>

#include <QStringList>

namespace {

// The library keeps process-wide state; it is set up once for the process
// and lives as long as it.
void Init_Library()
{
  static const int initialised = git_libgit2_init();
  Q_UNUSED(initialised);
}

git_merge_file_input Input(const QByteArray &bytes, const char *path)
{
  git_merge_file_input input;
  git_merge_file_input_init(&input, GIT_MERGE_FILE_INPUT_VERSION);
  input.ptr = bytes.constData();
  input.size = size_t(bytes.size());
  input.path = path;
  return input;
}

} // namespace

bool TClassMerge::Merge(const QByteArray &base, const QByteArray &mine, const QByteArray &generated,
                        const QString &file_name, TResult *result, QString *error)
{
  Init_Library();
  const QByteArray name = file_name.toUtf8();
  const QByteArray mine_label = name + " (yours)";
  const QByteArray base_label = name + " (as last generated)";
  const QByteArray generated_label = name + " (from the form)";
  const git_merge_file_input base_input = Input(base, name.constData());
  const git_merge_file_input mine_input = Input(mine, name.constData());
  const git_merge_file_input generated_input = Input(generated, name.constData());
  git_merge_file_options options;
  git_merge_file_options_init(&options, GIT_MERGE_FILE_OPTIONS_VERSION);
  options.our_label = mine_label.constData();
  options.ancestor_label = base_label.constData();
  options.their_label = generated_label.constData();
  options.flags = GIT_MERGE_FILE_STYLE_DIFF3;

  git_merge_file_result merged = {};
  if (git_merge_file(&merged, &base_input, &mine_input, &generated_input, &options) != 0) {
    const git_error *last = git_error_last();
    if (error)
      *error = last != nullptr ? QString::fromUtf8(last->message) : QString("merge failed");
    return false;
  }
  result->clean = merged.automergeable != 0;
  result->text = QByteArray(merged.ptr, int(merged.len));
  result->conflicts = result->clean ? QVector<QPair<int, int>>() : Conflict_Ranges(result->text);
  git_merge_file_result_free(&merged);
  return true;
}

QVector<QPair<int, int>> TClassMerge::Conflict_Ranges(const QByteArray &text)
{
  QVector<QPair<int, int>> ranges;
  int line = 1;
  int start = 0;
  for (int at = 0; at < text.size();) {
    int end = text.indexOf('\n', at);
    if (end < 0)
      end = text.size();
    const QByteArray row = text.mid(at, end - at);
    if (start == 0 && row.startsWith("<<<<<<< "))
      start = line;
    else if (start != 0 && row.startsWith(">>>>>>> ")) {
      ranges.append({start, line});
      start = 0;
    }
    at = end + 1;
    ++line;
  }
  return ranges;
}

QString TClassMerge::Ranges_Text(const QVector<QPair<int, int>> &conflicts)
{
  QStringList parts;
  for (const auto &range : conflicts)
    parts.append(QString("%1-%2").arg(range.first).arg(range.second));
  return parts.join(", ");
}
