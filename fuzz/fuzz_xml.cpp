// The fuzz target of the form loader: arbitrary bytes are loaded as a form
// twice, by the direct reader and by the stream reader's pass, and the two
// must end the same way: the same tree, node for node, or the same message.
// A difference aborts with both outcomes.

#include "core/formloader.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Describe(const TXmlNode &node, QStringList &out)
{
  QString line = node.nodeName() + " [" + node.nodeValue() + "]";
  if (node.isElement()) {
    const TXmlElement element = node.toElement();
    for (int i = 0; i < element.attributeCount(); ++i)
      line += " " + element.attributeName(i) + "=[" + element.attributeValue(i) + "]";
  }
  out += line;
  for (TXmlNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
    if (child.parentNode() != node)
      out += "(wrong parent)";
    Describe(child, out);
  }
  out += "/";
}

QStringList Outcome(const QByteArray &data, bool direct)
{
  const TFormLoader loader(direct ? TFormLoader::TReading::Direct_Where_Possible
                                 : TFormLoader::TReading::Stream_Only);
  QStringList lines;
  try {
    Describe(loader.Load_Form_Data(data, "ui").Root(), lines);
  } catch (const TXmlFileException &exception) {
    return {exception.message};
  }
  return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
  const QStringList direct = Outcome(bytes, true);
  const QStringList stream = Outcome(bytes, false);
  if (direct != stream) {
    fprintf(stderr, "The two readers differ.\ndirect:\n%s\nstream:\n%s\n", qPrintable(direct.join('\n')),
            qPrintable(stream.join('\n')));
    abort();
  }
  return 0;
}
