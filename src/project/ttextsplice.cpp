#include "project/ttextsplice.h"

#include <algorithm>

bool TTextSplice::Insert(int offset, const QByteArray &text)
{
  if (offset < 0 || offset > original.size())
    return false;
  const auto after = std::upper_bound(insertions.begin(), insertions.end(), offset,
                                      [](int at, const TInsertion &insertion) { return at < insertion.offset; });
  insertions.insert(after, {offset, text});
  return true;
}

QByteArray TTextSplice::Text() const
{
  int size = original.size();
  for (const TInsertion &insertion : insertions)
    size += insertion.text.size();
  QByteArray text;
  text.reserve(size);
  int copied = 0;
  for (const TInsertion &insertion : insertions) {
    text.append(original.constData() + copied, insertion.offset - copied);
    text.append(insertion.text);
    copied = insertion.offset;
  }
  text.append(original.constData() + copied, original.size() - copied);
  return text;
}
