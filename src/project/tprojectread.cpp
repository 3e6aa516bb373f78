#include "project/tproject.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

namespace {

const char Utf8_Byte_Order_Mark[] = "\xEF\xBB\xBF";

enum class TStatement { None, Sources, Headers };

// One reading pass over the lines of a project file: SOURCES and HEADERS
// statements at brace depth 0 are collected as value texts, every other
// line is kept before or after the place of the first statement.
class TProjectScan
{
public:
  void Scan_Line(const QString &raw_line);

  QStringList lines_before;
  QStringList lines_after;
  QString sources_text;
  QString headers_text;

private:
  TStatement Statement_Started_By(const QString &trimmed) const;
  QString &Statement_Text();
  void Keep_Line(const QString &raw_line, const QString &trimmed);

  TStatement statement = TStatement::None;
  bool continuation = false;
  bool kept_continues = false;
  int brace_depth = 0;
  bool previous_blank = true;
  bool head = true;
};

void TProjectScan::Scan_Line(const QString &raw_line)
{
  const QString trimmed = raw_line.trimmed();
  brace_depth += trimmed.count('{') - trimmed.count('}');
  // A continuation line belongs to the statement it continues, recognised or
  // kept, even when it begins with a file name such as "headers/a.cpp".
  if (statement != TStatement::None && continuation) {
    Statement_Text() += TProject::Continue_Next_Line(trimmed, &continuation);
    return;
  }
  statement = kept_continues ? TStatement::None : Statement_Started_By(trimmed);
  if (statement == TStatement::None) {
    Keep_Line(raw_line, trimmed);
    return;
  }
  head = false;
  Statement_Text() += TProject::Continue_Next_Line(trimmed, &continuation);
}

// Statements inside scopes are the scope's own business and stay as lines.
TStatement TProjectScan::Statement_Started_By(const QString &trimmed) const
{
  if (brace_depth != 0)
    return TStatement::None;
  if (trimmed.startsWith("SOURCES", Qt::CaseInsensitive))
    return TStatement::Sources;
  if (trimmed.startsWith("HEADERS", Qt::CaseInsensitive))
    return TStatement::Headers;
  return TStatement::None;
}

QString &TProjectScan::Statement_Text()
{
  return statement == TStatement::Sources ? sources_text : headers_text;
}

// Leading blank lines and a blank line after a kept blank line are dropped,
// statement lines in between notwithstanding. A comment ends at its line.
void TProjectScan::Keep_Line(const QString &raw_line, const QString &trimmed)
{
  kept_continues = trimmed.endsWith('\\') && !trimmed.startsWith('#');
  if (trimmed.isEmpty()) {
    if (previous_blank)
      return;
    previous_blank = true;
  } else {
    previous_blank = false;
  }
  (head ? lines_before : lines_after).append(raw_line);
}

std::set<QString> Split_Entries(const QString &text)
{
  std::set<QString> entries;
  const QString simplified = text.simplified();
  if (!simplified.isEmpty()) {
    for (const QString &entry : simplified.split(' '))
      entries.insert(entry);
  }
  return entries;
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
  if (lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

}

QString TProject::Continue_Next_Line(const QString &line, bool *continue_next_line)
{
  Q_ASSERT_X(continue_next_line, "TProject::Continue_Next_Line", "the flag argument is mandatory");
  bool unused = false;
  bool &flag = continue_next_line ? *continue_next_line : unused;
  flag = false;
  if (line.isEmpty())
    return QString();
  const int equals = line.indexOf('=');
  QString value = (equals < 0 ? line : line.mid(equals + 1)).trimmed();
  if (value.endsWith('\\')) {
    value.chop(1);
    flag = true;
  }
  return value + ' ';
}

bool TProject::Read_Project(const QString &file_name)
{
  const QString path = Project_File_Path(file_name);
  if (!QFileInfo::exists(path)) {
    last_error = QString("Project file does not exist: %1").arg(path);
    return false;
  }
  Clear_Lines();
  Reset_Encoding();
  unread_path = path;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    last_error = QString("Cannot open project file: %1").arg(path);
    return false;
  }
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    last_error = QString("Cannot read project file: %1").arg(path);
    return false;
  }
  unread_path.clear();
  Load_Text(data);
  return true;
}

void TProject::Load_Text(QByteArray data)
{
  byte_order_mark = data.startsWith(Utf8_Byte_Order_Mark);
  if (byte_order_mark)
    data.remove(0, 3);
  TProjectScan scan;
  for (const QString &line : Split_Lines(Decode_Losslessly(data, byte_order_mark, &codec), &crlf_line_ends))
    scan.Scan_Line(line);
  lines_before = scan.lines_before;
  lines_after = scan.lines_after;
  sources = Split_Entries(scan.sources_text);
  headers = Split_Entries(scan.headers_text);
}
