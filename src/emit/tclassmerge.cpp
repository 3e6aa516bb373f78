#include "emit/tclassmerge.h"

#include <git2.h>

#include <dlfcn.h>

#include <QStringList>

#include <algorithm>
#include <initializer_list>

#ifndef FW_LIBGIT2_SONAME
#define FW_LIBGIT2_SONAME "libgit2.so"
#endif

namespace {

// The library is loaded when a merge is first needed, not linked: its chain
// of dependencies (TLS, SSH, Kerberos) would cost every run of the command
// line a start-up longer than a small form's translation, for runs that
// never merge. It keeps process-wide state, set up once and kept for the
// life of the process.
struct TLibrary
{
  bool loaded = false;
  QString error;
  decltype(&git_libgit2_init) init = nullptr;
  decltype(&git_merge_file_input_init) input_init = nullptr;
  decltype(&git_merge_file_options_init) options_init = nullptr;
  decltype(&git_merge_file) merge_file = nullptr;
  decltype(&git_merge_file_result_free) result_free = nullptr;
  decltype(&git_error_last) error_last = nullptr;
  // The diff of two texts, for a run that only shows its changes.
  bool diff_loaded = false;
  decltype(&git_patch_from_buffers) patch_from_buffers = nullptr;
  decltype(&git_patch_to_buf) patch_to_buf = nullptr;
  decltype(&git_patch_free) patch_free = nullptr;
  decltype(&git_buf_dispose) buf_dispose = nullptr;
};

template <typename TFunction>
bool Resolve(void *handle, const char *name, TFunction &function)
{
  function = reinterpret_cast<TFunction>(dlsym(handle, name));
  return function != nullptr;
}

const TLibrary &Library()
{
  static const TLibrary library = [] {
    TLibrary loading;
    void *handle = dlopen(FW_LIBGIT2_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      loading.error = QString::fromLocal8Bit(dlerror());
      return loading;
    }
    loading.loaded = Resolve(handle, "git_libgit2_init", loading.init) &&
                     Resolve(handle, "git_merge_file_input_init", loading.input_init) &&
                     Resolve(handle, "git_merge_file_options_init", loading.options_init) &&
                     Resolve(handle, "git_merge_file", loading.merge_file) &&
                     Resolve(handle, "git_merge_file_result_free", loading.result_free) &&
                     Resolve(handle, "git_error_last", loading.error_last);
    loading.diff_loaded = Resolve(handle, "git_patch_from_buffers", loading.patch_from_buffers) &&
                          Resolve(handle, "git_patch_to_buf", loading.patch_to_buf) &&
                          Resolve(handle, "git_patch_free", loading.patch_free) &&
                          Resolve(handle, "git_buf_dispose", loading.buf_dispose);
    if (!loading.loaded)
      loading.error = QString("%1 lacks the merge functions").arg(FW_LIBGIT2_SONAME);
    else
      loading.init();
    return loading;
  }();
  return library;
}

// Lines of the shared ends the library still sees on either side of the
// changes. It lines up a run of equal lines by what it has in view (it
// moves a change along repeated lines, and weighs lines by how often they
// occur in the whole text), so a cut right at a change could line up a
// merge otherwise than the whole texts would; a hundred lines keep its
// answers as they were (compared on some thousands of edited texts with
// long repeated ends).
constexpr int Kept_Lines = 100;
// Texts shorter than this go to the library whole: the saving is small
// there, and so every merge of a class of usual size is the library's own.
constexpr int Whole_Below = 64 * 1024;

// The lines at the start and at the end that the three texts share: the
// library would match them anyway (it trims the common ends of two texts
// before its diff), but only after it has read, hashed and recorded every
// line of all three, twice over (one diff per side): most of a merge's
// memory for a large class whose changes are in a few places. head and
// tail are whole lines, and do not overlap; Kept_Lines of them stay.
void Shared_Ends(const QByteArray &base, const QByteArray &mine, const QByteArray &generated, int *head, int *tail)
{
  *head = 0;
  *tail = 0;
  const int shortest = std::min({base.size(), mine.size(), generated.size()});
  if (shortest < Whole_Below)
    return;
  const char *b = base.constData();
  const char *m = mine.constData();
  const char *g = generated.constData();
  int same = 0;
  while (same < shortest && b[same] == m[same] && b[same] == g[same])
    ++same;
  *head = 0;
  for (int at = same - 1; at >= 0; --at)
    if (b[at] == '\n') {
      *head = at + 1;
      break;
    }
  for (int kept = 0; kept < Kept_Lines && *head > 0; ++kept)
    *head = *head >= 2 ? base.lastIndexOf('\n', *head - 2) + 1 : 0;
  // From the end: whole lines only, and only lines that end with a line
  // end (a last line without one stays with the library).
  const int room = shortest - *head;
  int back = 0;
  while (back < room && b[base.size() - 1 - back] == m[mine.size() - 1 - back] &&
         b[base.size() - 1 - back] == g[generated.size() - 1 - back])
    ++back;
  *tail = 0;
  if (back == 0 || b[base.size() - 1] != '\n')
    return;
  // A tail starts at a line's start in every text: after a line end or at
  // the head.
  const auto line_start = [head = *head](const QByteArray &text, int length) {
    const int at = text.size() - length;
    return at == head || text.at(at - 1) == '\n';
  };
  for (int length = back; length > 0; --length)
    if (line_start(base, length) && line_start(mine, length) && line_start(generated, length)) {
      *tail = length;
      for (int kept = 0; kept < Kept_Lines && *tail > 0; ++kept) {
        const int at = base.indexOf('\n', base.size() - *tail);
        *tail = base.size() - at - 1;
      }
      return;
    }
}

git_merge_file_input Input(const QByteArray &bytes, const char *path)
{
  git_merge_file_input input;
  Library().input_init(&input, GIT_MERGE_FILE_INPUT_VERSION);
  input.ptr = bytes.constData();
  input.size = size_t(bytes.size());
  input.path = path;
  return input;
}

// The part of bytes between the shared ends, without a copy (bytes outlives it).
git_merge_file_input Middle_Input(const QByteArray &bytes, int head, int tail, const char *path)
{
  git_merge_file_input input = Input(bytes, path);
  input.ptr = bytes.constData() + head;
  input.size = size_t(bytes.size() - head - tail);
  return input;
}

// How many times the character at bytes[at] stands there in a row.
int Run_Length(const QByteArray &bytes, int at)
{
  int end = at;
  while (end < bytes.size() && bytes.at(end) == bytes.at(at))
    ++end;
  return end - at;
}

// The start of the line after the one at, or -1 after the last line.
int Next_Line(const QByteArray &bytes, int at)
{
  const int end = bytes.indexOf('\n', at);
  return end < 0 ? -1 : end + 1;
}

// A line of one of the texts that starts with seven or more of the same
// marker character would read as a marker line of the result (a banner
// "=======" in a comment, a header data file): the markers are made one
// longer than the longest such run, so the regions read back as written.
int Marker_Size(std::initializer_list<const QByteArray *> texts)
{
  int longest = 0;
  for (const QByteArray *text : texts)
    for (int at = 0; at >= 0 && at < text->size(); at = Next_Line(*text, at)) {
      const char first = text->at(at);
      if (first == '<' || first == '|' || first == '=' || first == '>')
        longest = std::max(longest, Run_Length(*text, at));
    }
  return std::max(7, longest + 1);
}

} // namespace

bool TClassMerge::Merge(const QByteArray &base, const QByteArray &mine, const QByteArray &generated,
                        const QString &file_name, TResult *result, QString *error)
{
  const TLibrary &library = Library();
  if (!library.loaded) {
    if (error)
      *error = library.error;
    return false;
  }
  const QByteArray name = file_name.toUtf8();
  const QByteArray mine_label = name + " (yours)";
  const QByteArray base_label = name + " (as last generated)";
  const QByteArray generated_label = name + " (from the form)";
  int head = 0;
  int tail = 0;
  Shared_Ends(base, mine, generated, &head, &tail);
  const git_merge_file_input base_input = Middle_Input(base, head, tail, name.constData());
  const git_merge_file_input mine_input = Middle_Input(mine, head, tail, name.constData());
  const git_merge_file_input generated_input = Middle_Input(generated, head, tail, name.constData());
  git_merge_file_options options;
  library.options_init(&options, GIT_MERGE_FILE_OPTIONS_VERSION);
  options.our_label = mine_label.constData();
  options.ancestor_label = base_label.constData();
  options.their_label = generated_label.constData();
  options.flags = GIT_MERGE_FILE_STYLE_DIFF3;
  const int marker_size = Marker_Size({&base, &mine, &generated});
  options.marker_size = static_cast<unsigned short>(marker_size);
  const std::array<QByteArray, 4> markers{QByteArray(marker_size, '<') + ' ' + mine_label + '\n',
                                          QByteArray(marker_size, '|') + ' ' + base_label + '\n',
                                          QByteArray(marker_size, '=') + '\n',
                                          QByteArray(marker_size, '>') + ' ' + generated_label + '\n'};

  git_merge_file_result merged = {};
  if (library.merge_file(&merged, &base_input, &mine_input, &generated_input, &options) != 0) {
    const git_error *last = library.error_last();
    if (error)
      *error = last != nullptr ? QString::fromUtf8(last->message) : QString("merge failed");
    return false;
  }
  result->text.clear();
  result->text.reserve(head + int(merged.len) + tail);
  result->text.append(base.constData(), head);
  result->text.append(merged.ptr, int(merged.len));
  result->text.append(base.constData() + base.size() - tail, tail);
  const bool automergeable = merged.automergeable != 0;
  library.result_free(&merged);
  result->disjoint.clear();
  if (!automergeable)
    result->text = Resolve_Disjoint(result->text, markers, &result->disjoint);
  result->conflicts = automergeable ? QVector<QPair<int, int>>() : Conflict_Ranges(result->text, markers);
  result->clean = result->conflicts.isEmpty();
  return true;
}

namespace {

using TLines = QVector<QByteArray>;

// Where each line of base stands in side, base's lines matched in order
// from the first (or from the last); empty when side does not hold them all
// in that order.
QVector<int> Embedding(const TLines &side, const TLines &base, bool from_end)
{
  QVector<int> at(base.size());
  if (!from_end) {
    int next = 0;
    for (int k = 0; k < base.size(); ++k) {
      while (next < side.size() && side[next] != base[k])
        ++next;
      if (next == side.size())
        return {};
      at[k] = next++;
    }
  } else {
    int next = side.size() - 1;
    for (int k = base.size() - 1; k >= 0; --k) {
      while (next >= 0 && side[next] != base[k])
        --next;
      if (next < 0)
        return {};
      at[k] = next--;
    }
  }
  return at;
}

// side is the base with lines inserted (base's lines at the places at);
// other is the base with one run of lines, the lines [first, base.size() -
// last) between their common first and last lines, replaced. The insertions
// go along with the base lines around them, the other side's replacement
// between; an insertion among the replaced lines goes before the
// replacement when only blank lines of the run stand before it, after it
// when only blank ones follow it (where the form drops a widget with the
// blank line that parts it from the next, the user's code right after the
// widget stays), and has no place otherwise: false. Where both only
// inserted, at one place, other_first says whose lines come first.
bool Carry_Insertions(const TLines &side, const QVector<int> &at, const TLines &base, const TLines &other,
                      int first, int last, bool other_first, TLines *out)
{
  const int n = base.size();
  const int end = n - last;
  const auto inserted = [&side, &at, n](int k) {  // the lines before base line k
    const int from = k == 0 ? 0 : at[k - 1] + 1;
    const int to = k == n ? side.size() : at[k];
    return side.mid(from, to - from);
  };
  const auto blank = [&base](int from, int to) {
    for (int k = from; k < to; ++k)
      if (!base[k].trimmed().isEmpty())
        return false;
    return true;
  };
  TLines before, after;
  for (int k = first; k <= end; ++k) {
    const TLines lines = inserted(k);
    if (lines.isEmpty())
      continue;
    const bool at_start = blank(first, k);
    const bool at_end = blank(k, end);
    if (at_start && at_end)
      (other_first ? after : before) += lines;
    else if (at_start)
      before += lines;
    else if (at_end)
      after += lines;
    else
      return false;
  }
  out->clear();
  for (int k = 0; k < first; ++k)
    *out += inserted(k) + TLines{base[k]};
  *out += before + other.mid(first, other.size() - first - last) + after;
  for (int k = end; k < n; ++k) {
    if (k > end)
      *out += inserted(k);
    *out += base[k];
  }
  if (end < n)
    *out += inserted(n);
  return true;
}

// The resolution of side's insertions and other's change, the same for
// every way of reading them (base's lines matched from either end, the
// changed run found from either end), or false.
bool Resolve_Insertions(const TLines &side, const TLines &base, const TLines &other, bool other_first, TLines *out)
{
  const int shorter = std::min(base.size(), other.size());
  int prefix = 0;
  while (prefix < shorter && base[prefix] == other[prefix])
    ++prefix;
  int suffix = 0;
  while (suffix < shorter && base[base.size() - 1 - suffix] == other[other.size() - 1 - suffix])
    ++suffix;
  // The changed run taken from the start, then from the end.
  const std::pair<int, int> alignments[2] = {{prefix, std::min(suffix, shorter - prefix)},
                                             {std::min(prefix, shorter - suffix), suffix}};
  bool found = false;
  for (bool from_end : {false, true}) {
    const QVector<int> at = Embedding(side, base, from_end);
    if (at.size() != base.size())
      return false;
    for (const auto &[first, last] : alignments) {
      TLines resolved;
      if (!Carry_Insertions(side, at, base, other, first, last, other_first, &resolved) ||
          (found && resolved != *out))
        return false;
      *out = resolved;
      found = true;
    }
  }
  return found;
}

// A region's resolution when its two sides share no changed line: one side
// only inserted lines into the base's (the user's code after the last
// generated line, a new connection before it) and none of them between
// two lines that the other side changed, which then goes between them;
// where both only inserted lines at one place, the form's lines come
// first. Any other region stays a conflict: false.
bool Resolve_Region(const TLines &mine, const TLines &base, const TLines &generated, TLines *out)
{
  return Resolve_Insertions(mine, base, generated, true, out) ||
         Resolve_Insertions(generated, base, mine, false, out);
}

} // namespace

// The regions a merge library leaves in conflict where the two sides
// changed different lines that merely touch: the user's code right after
// the last generated line of the constructor, a new connection right
// before it. Regions are read by the labels Merge gave them.
QByteArray TClassMerge::Resolve_Disjoint(const QByteArray &text, const std::array<QByteArray, 4> &markers,
                                         QVector<int> *places)
{
  QByteArray out;
  out.reserve(text.size());
  enum { Outside, Mine, Base, Generated } part = Outside;
  TLines sides[3];
  QByteArray region;
  int line = 1;
  for (int at = 0; at < text.size();) {
    int end = text.indexOf('\n', at);
    end = end < 0 ? text.size() : end + 1;
    const QByteArray row = text.mid(at, end - at);
    at = end;
    if (part == Outside) {
      if (row == markers[0]) {
        part = Mine;
        region = row;
        for (TLines &side : sides)
          side.clear();
      } else {
        out += row;
        ++line;
      }
      continue;
    }
    region += row;
    if (part == Mine && row == markers[1])
      part = Base;
    else if (part == Base && row == markers[2])
      part = Generated;
    else if (part == Generated && row == markers[3]) {
      part = Outside;
      TLines resolved;
      if (Resolve_Region(sides[0], sides[1], sides[2], &resolved)) {
        places->append(line);
        for (const QByteArray &kept : qAsConst(resolved))
          out += kept;
        line += resolved.size();
      } else {
        out += region;
        line += region.count('\n');
      }
    } else
      sides[part == Mine ? 0 : part == Base ? 1 : 2].append(row);
  }
  // A region without its end marker is left as the library wrote it.
  if (part != Outside)
    out += region;
  return out;
}

QVector<QPair<int, int>> TClassMerge::Conflict_Ranges(const QByteArray &text, const std::array<QByteArray, 4> &markers)
{
  QVector<QPair<int, int>> ranges;
  int line = 1;
  int start = 0;
  for (int at = 0; at < text.size();) {
    int end = text.indexOf('\n', at);
    end = end < 0 ? text.size() : end + 1;
    const QByteArray row = text.mid(at, end - at);
    if (start == 0 && row == markers[0])
      start = line;
    else if (start != 0 && row == markers[3]) {
      ranges.append({start, line});
      start = 0;
    }
    at = end;
    ++line;
  }
  return ranges;
}

bool TClassMerge::Holds_Markers(const QByteArray &bytes)
{
  const auto marker_at = [&bytes](int at, char c) {
    const int length = bytes.at(at) == c ? Run_Length(bytes, at) : 0;
    return length >= 7 && at + length < bytes.size() && bytes.at(at + length) == ' ';
  };
  bool opened = false;
  for (int at = 0; at >= 0 && at < bytes.size(); at = Next_Line(bytes, at)) {
    if (!opened)
      opened = marker_at(at, '<');
    else if (marker_at(at, '>'))
      return true;
  }
  return false;
}

QString TClassMerge::Lines_Text(const QVector<int> &lines)
{
  QStringList parts;
  for (int line : lines)
    parts.append(QString::number(line));
  return parts.join(", ");
}

QString TClassMerge::Ranges_Text(const QVector<QPair<int, int>> &conflicts)
{
  QStringList parts;
  for (const auto &range : conflicts)
    parts.append(QString("%1-%2").arg(range.first).arg(range.second));
  return parts.join(", ");
}

bool TClassMerge::Unified_Diff(const QByteArray &before, bool existed, const QByteArray &after, const QString &path,
                               QByteArray *diff, QString *error)
{
  const TLibrary &library = Library();
  if (!library.loaded || !library.diff_loaded) {
    *error = library.loaded ? QString("%1 lacks the diff functions").arg(FW_LIBGIT2_SONAME) : library.error;
    return false;
  }
  const QByteArray name = path.toUtf8();
  git_diff_options options = GIT_DIFF_OPTIONS_INIT;
  git_patch *patch = nullptr;
  // No old buffer: the file is new, and the diff says so.
  const char *old_data = existed ? before.constData() : nullptr;
  if (library.patch_from_buffers(&patch, old_data, existed ? size_t(before.size()) : 0, name.constData(),
                                 after.constData(), size_t(after.size()), name.constData(), &options) != 0) {
    const git_error *last = library.error_last();
    *error = last != nullptr ? QString::fromUtf8(last->message) : QString("the diff failed");
    return false;
  }
  git_buf text = GIT_BUF_INIT;
  const bool made = library.patch_to_buf(&text, patch) == 0;
  if (made)
    *diff = QByteArray(text.ptr, int(text.size));
  else
    *error = QString("the diff could not be written");
  library.buf_dispose(&text);
  library.patch_free(patch);
  return made;
}
