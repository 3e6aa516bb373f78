#include "project/tqmakeproject.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>

#include "project/tprojectsyntax.h"

namespace {

const char Utf8_Byte_Order_Mark[] = "\xEF\xBB\xBF";

const char *const Variable_Names[] = {"SOURCES", "HEADERS"};

// One statement, comment line or empty line of the file, with the physical
// lines it spans.
struct TItem
{
  enum TKind { Blank, Comment, Statement };
  TKind kind = Statement;
  QStringList raw_lines;
  QStringList comments; // what is kept of it when its entries move to the block
  QString code;         // the code of all its lines, joined by spaces
  int line = 0;         // the number of its first line
};

QList<TItem> Read_Items(const QStringList &raw_lines)
{
  QList<TItem> items;
  bool continued = false;
  for (int i = 0; i < raw_lines.size(); ++i) {
    const QString &raw = raw_lines.at(i);
    const TProjectSyntax::TLine line = TProjectSyntax::Split_Line(raw);
    // An empty line ends a continued value, a comment line does not.
    if (continued && !line.blank) {
      TItem &item = items.last();
      item.raw_lines.append(raw);
      if (line.comment_only) {
        item.comments.append(raw);
        continue;
      }
      item.code += ' ' + line.code;
      if (!line.comment.isEmpty())
        item.comments.append(line.comment);
      continued = line.continues;
      continue;
    }
    TItem item;
    item.raw_lines.append(raw);
    item.line = i + 1;
    if (line.blank) {
      item.kind = TItem::Blank;
    } else if (line.comment_only) {
      item.kind = TItem::Comment;
    } else {
      item.code = line.code;
      if (!line.comment.isEmpty())
        item.comments.append(line.comment);
    }
    continued = item.kind == TItem::Statement && line.continues;
    items.append(item);
  }
  return items;
}

// A statement at depth 0 that the block takes over: the exact key (qmake's
// names are case-sensitive, so "sources" is a variable of its own), and an
// operator that adds entries.
struct TCandidate
{
  int variable = -1;
  QString op;
  QString value;
};

TCandidate Match_Candidate(const QString &code)
{
  static const QRegularExpression pattern("^(SOURCES|HEADERS)[ \\t]*(\\+=|\\*=|=)(.*)$");
  TCandidate candidate;
  const QRegularExpressionMatch match = pattern.match(code);
  if (match.hasMatch()) {
    candidate.variable = match.captured(1) == "SOURCES" ? 0 : 1;
    candidate.op = match.captured(2);
    candidate.value = match.captured(3);
  }
  return candidate;
}

// Lines whose effect on any variable cannot be seen from the line itself.
bool Has_Unknown_Effect(const QString &code)
{
  static const QRegularExpression pattern("(?<![A-Za-z0-9_.])(include|load|eval)\\s*\\(");
  return pattern.match(code).hasMatch();
}

// An entry as qmake hands it on: without its surrounding quotes.
QString Unquoted(const QString &entry)
{
  if (entry.size() >= 2 && (entry.startsWith('"') || entry.startsWith('\'')) && entry.endsWith(entry.at(0)))
    return entry.mid(1, entry.size() - 2);
  return entry;
}

// The template a statement sets when it is not one that lists source
// files, or an empty text.
QString Foreign_Template(const QString &code)
{
  static const QRegularExpression pattern("(?<![A-Za-z0-9_.$])TEMPLATE[ \\t]*(\\+=|\\*=|-=|~=|=)(.*)$");
  static const QStringList file_templates = {"app", "lib", "vcapp", "vclib"};
  const QRegularExpressionMatch match = pattern.match(code);
  if (!match.hasMatch())
    return QString();
  const QString value = TProjectSyntax::Trimmed(match.captured(2));
  QStringList entries;
  if (match.captured(1) == "=" && TProjectSyntax::Split_Value(value, &entries) && entries.size() == 1 &&
      file_templates.contains(Unquoted(entries.first())))
    return QString();
  return value.isEmpty() ? QString("(empty)") : value;
}

// A kept statement that can take entries out of the variable again.
bool Match_Removal(const QString &code, const QString &name, TQmakeProject::TRemoval *removal)
{
  const QRegularExpression assignment(QString("(?<![A-Za-z0-9_.$])%1[ \\t]*(=|-=|~=)(.*)$").arg(name));
  const QRegularExpression call(QString("(unset|take_first|take_last)\\s*\\(\\s*%1\\s*[,)]").arg(name));
  const QRegularExpressionMatch match = assignment.match(code);
  if (match.hasMatch()) {
    removal->op = match.captured(1);
    removal->value = match.captured(2);
    return true;
  }
  if (call.match(code).hasMatch()) {
    removal->op = "=";
    return true;
  }
  return false;
}

// One reading pass over the statements of a project file. The SOURCES and
// HEADERS statements whose entries can move to the block without changing
// what qmake makes of the file are taken over; every other line is kept
// before or after the place of the first one. A statement may move up only
// when nothing between the block and it reads or changes its variable, and
// a plain assignment only when nothing before it touched the variable, so
// that adding to the variable means the same.
class TProjectScan
{
public:
  bool Scan(const QList<TItem> &items);

  QStringList lines_before;
  QStringList lines_after;
  std::set<QString> entries[2];
  std::set<QString> listed[2];
  QVector<TQmakeProject::TRemoval> removals[2];
  TQmakeProject::TListEnd list_ends[2];
  QString error;
  int error_line = 0;
  QString foreign_template;

private:
  bool Scan_Statement(const TItem &item);
  void Keep_Statement(const TItem &item);
  bool Values_Can_Move(const QStringList &values) const;
  void Store(const QString &line);
  bool Fail(int line, const QString &reason);

  bool placed = false;
  // A statement stands between the block and the line being read.
  bool kept_behind_block = false;
  bool previous_blank = true;
  bool touched[2] = {false, false};
  bool blocked[2] = {false, false};
  int depth = 0;
  QVector<int> open_lines;
};

// The block lists its entries at its own place, SOURCES ahead of HEADERS:
// an entry that reads SOURCES or HEADERS would see other values there, and
// one that reads any other variable may not move above a statement that
// could have set it.
bool TProjectScan::Values_Can_Move(const QStringList &values) const
{
  for (const QString &value : values) {
    for (const char *name : Variable_Names) {
      if (TProjectSyntax::Mentions(value, name))
        return false;
    }
    if (kept_behind_block && TProjectSyntax::Reads_Variables(value))
      return false;
  }
  return true;
}

bool TProjectScan::Scan(const QList<TItem> &items)
{
  for (const TItem &item : items) {
    if (item.kind != TItem::Statement)
      Store(item.raw_lines.first());
    else if (!Scan_Statement(item))
      return false;
  }
  if (!open_lines.isEmpty())
    return Fail(open_lines.last(), "braces do not balance");
  return true;
}

bool TProjectScan::Scan_Statement(const TItem &item)
{
  const TProjectSyntax::TBraces braces = TProjectSyntax::Count_Braces(item.code);
  if (depth + braces.lowest < 0)
    return Fail(item.line, "braces do not balance");
  if (foreign_template.isEmpty())
    foreign_template = Foreign_Template(item.code);
  const TCandidate candidate = depth == 0 ? Match_Candidate(item.code) : TCandidate();
  depth += braces.net;
  for (int i = 0; i < braces.net; ++i)
    open_lines.append(item.line);
  for (int i = 0; i > braces.net && !open_lines.isEmpty(); --i)
    open_lines.removeLast();

  if (candidate.variable < 0) {
    Keep_Statement(item);
    return true;
  }
  list_ends[candidate.variable] = {item.line + int(item.raw_lines.size()) - 1,
                                   TProjectSyntax::Ends_In_Continuation(item.raw_lines)};
  QStringList values;
  if (!TProjectSyntax::Split_Value(candidate.value, &values))
    return Fail(item.line, "the entries of this statement cannot be told apart");
  const int variable = candidate.variable;
  const bool movable = !blocked[variable] && (candidate.op != "=" || !touched[variable]) && Values_Can_Move(values);
  if (!movable) {
    listed[variable].insert(values.begin(), values.end());
    Keep_Statement(item);
    return true;
  }
  touched[variable] = true;
  entries[variable].insert(values.begin(), values.end());
  // The block ends with an empty line of its own; one more behind it would
  // grow by a line with every update.
  if (!placed)
    previous_blank = true;
  placed = true;
  // A comment of the statement stays where the statement stood, as a line
  // of its own: the entry it followed may be anywhere in the sorted block.
  for (const QString &comment : item.comments)
    Store(comment);
  return true;
}

void TProjectScan::Keep_Statement(const TItem &item)
{
  for (const QString &line : item.raw_lines)
    Store(line);
  if (placed)
    kept_behind_block = true;
  const bool unknown = Has_Unknown_Effect(item.code);
  for (int variable = 0; variable < 2; ++variable) {
    const QString name = Variable_Names[variable];
    if (!unknown && !TProjectSyntax::Mentions(item.code, name))
      continue;
    touched[variable] = true;
    if (!placed)
      continue;
    blocked[variable] = true;
    TQmakeProject::TRemoval removal;
    removal.line = item.line;
    if (Match_Removal(item.code, name, &removal))
      removals[variable].append(removal);
  }
}

// Leading empty lines and an empty line after a kept empty line (or right
// behind the block) are dropped, statements in between notwithstanding.
void TProjectScan::Store(const QString &line)
{
  if (TProjectSyntax::Trimmed(line).isEmpty()) {
    if (previous_blank)
      return;
    previous_blank = true;
  } else {
    previous_blank = false;
  }
  (placed ? lines_after : lines_before).append(line);
}

bool TProjectScan::Fail(int line, const QString &reason)
{
  error_line = line;
  error = reason;
  return false;
}

// Keeps a byte order mark inside the text as a character, so that decoding
// and encoding again gives every byte back.
QString Decode(QTextCodec *codec, const QByteArray &data, bool *lossless)
{
  QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
  const QString text = codec->toUnicode(data.constData(), data.size(), &state);
  *lossless = state.invalidChars == 0 && state.remainingChars == 0 && codec->fromUnicode(text) == data;
  return text;
}

// The system's codec when it gives the file's bytes back unchanged (UTF-8
// first when the file says so by its byte order mark); Latin-1, which maps
// every byte to a character of its own, otherwise.
QString Decode_Losslessly(const QByteArray &data, bool utf8_marked, QTextCodec **codec)
{
  QList<QTextCodec *> candidates;
  if (utf8_marked)
    candidates.append(QTextCodec::codecForName("UTF-8"));
  candidates.append(QTextCodec::codecForLocale());
  for (QTextCodec *candidate : candidates) {
    bool lossless = false;
    const QString text = Decode(candidate, data, &lossless);
    if (lossless) {
      *codec = candidate;
      return text;
    }
  }
  *codec = QTextCodec::codecForName("ISO-8859-1");
  return (*codec)->toUnicode(data);
}

// Line ends count as CRLF only when every line break of the file is one;
// otherwise a carriage return stays part of its line. A file without any
// line break leaves the line ends as they were.
QStringList Split_Lines(const QString &text, bool *crlf)
{
  QStringList lines = text.split('\n');
  const int breaks = lines.size() - 1;
  bool all_crlf = breaks > 0;
  for (int i = 0; i < breaks && all_crlf; ++i)
    all_crlf = lines.at(i).endsWith('\r');
  if (breaks > 0)
    *crlf = all_crlf;
  if (all_crlf) {
    for (int i = 0; i < breaks; ++i)
      lines[i].chop(1);
  }
  // A last line that ends in a carriage return alone ends there: kept as
  // part of the line, it would come back before the file's own line end
  // (CR CR LF).
  if (lines.last().endsWith('\r'))
    lines.last().chop(1);
  if (lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

}

bool TQmakeProject::Read_Project(const QString &file_name)
{
  const QString path = Project_File_Path(file_name);
  // A missing file leaves the record as it was.
  if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
    last_error = TProjectFile::Message(TProjectFile::TFailure::Missing, path);
    return false;
  }
  Clear_Lines();
  Reset_Encoding();
  file.Reset(path);
  if (!file.Read()) {
    last_error = file.Failure_Message();
    return false;
  }
  if (Load_Text(file.Original(), path))
    return true;
  file.Mark_Unread();
  return false;
}

// A file that cannot be read for certain, or one that lists no source
// files, is left as it is: the record then holds none of its lines.
bool TQmakeProject::Load_Text(QByteArray data, const QString &path)
{
  byte_order_mark = data.startsWith(Utf8_Byte_Order_Mark);
  if (byte_order_mark)
    data.remove(0, 3);
  TProjectScan scan;
  const QStringList lines = Split_Lines(Decode_Losslessly(data, byte_order_mark, &codec), &crlf_line_ends);
  const bool scanned = scan.Scan(Read_Items(lines));
  if (!scan.foreign_template.isEmpty()) {
    last_error = QString("Project file not updated: %1 has TEMPLATE %2; only app and lib projects are updated")
                     .arg(path, scan.foreign_template);
    return false;
  }
  if (!scanned) {
    last_error = QString("Project file not updated: %1, line %2: %3").arg(path).arg(scan.error_line).arg(scan.error);
    return false;
  }
  lines_before = scan.lines_before;
  lines_after = scan.lines_after;
  sources = scan.entries[0];
  headers = scan.entries[1];
  listed_sources = scan.listed[0];
  listed_headers = scan.listed[1];
  source_removals = scan.removals[0];
  header_removals = scan.removals[1];
  list_ends[0] = scan.list_ends[0];
  list_ends[1] = scan.list_ends[1];
  return true;
}
