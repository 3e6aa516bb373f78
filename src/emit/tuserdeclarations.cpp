#include "emit/tuserdeclarations.h"

#include "core/tregularfile.h"
#include "emit/tmergebase.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>

namespace {

QList<QByteArray> Lines_Of(const QByteArray &text)
{
  QList<QByteArray> lines = text.split('\n');
  for (QByteArray &line : lines)
    if (line.endsWith('\r'))
      line.chop(1);
  return lines;
}

} // namespace

namespace TUserDeclarations {

QSet<QString> Declared_In(const QByteArray &text)
{
  static const QRegularExpression declared("([A-Za-z_][A-Za-z0-9_]*)\\s*(?:\\[[^\\]]*\\]\\s*)*(?=[;=,{(])");
  QSet<QString> names;
  for (QByteArray line : Lines_Of(text)) {
    const int comment = line.indexOf("//");
    if (comment >= 0)
      line.truncate(comment);
    if (line.trimmed().startsWith('#'))
      continue;
    for (auto it = declared.globalMatch(QString::fromUtf8(line)); it.hasNext();)
      names.insert(it.next().captured(1));
  }
  return names;
}

QSet<QString> Names(const QString &project_folder, const QString &header_path)
{
  QByteArray base;
  if (!TMergeBase(project_folder, header_path).Read(&base))
    return {};
  QFile file;
  if (!TRegularFile::Open(file, header_path) || file.size() > TMergeBase::Size_Limit)
    return {};
  // The lines of the file beyond those of the base, as often as they are more.
  QHash<QByteArray, int> in_base;
  for (const QByteArray &line : Lines_Of(base))
    ++in_base[line];
  QByteArray added;
  for (const QByteArray &line : Lines_Of(file.readAll())) {
    int &count = in_base[line];
    if (count > 0)
      --count;
    else
      added += line + '\n';
  }
  return Declared_In(added) - Declared_In(base);
}

} // namespace TUserDeclarations
