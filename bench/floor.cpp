// The floor of the job formwright-cli does: read the form file, make one
// pass of Qt's stream reader over it that touches every element name,
// attribute and text, and write as many bytes back into a file. The
// benchmark script reports formwright-cli's time and peak memory as
// multiples of this program's. (formwright-cli reads a form of the common
// shape with a reader of its own, faster than this pass, so the floor is a
// yardstick, not a bound.)
//
//   floor FORM.ui OUT
//
// Exit status 0 when the form was read to its end and OUT written in full.

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

// Folds every name and text into a checksum, so the compiler cannot drop
// the reads.
quint32 Touch(const QStringRef &text, quint32 sum)
{
  for (const QChar character : text)
    sum = sum * 31u + character.unicode();
  return sum;
}

quint32 Read_Form(const QByteArray &data, bool *ok)
{
  QXmlStreamReader reader(data);
  quint32 sum = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      sum = Touch(reader.name(), sum);
      for (const QXmlStreamAttribute &attribute : reader.attributes())
        sum = Touch(attribute.value(), Touch(attribute.name(), sum));
    } else if (reader.isCharacters()) {
      sum = Touch(reader.text(), sum);
    }
  }
  *ok = !reader.hasError();
  return sum;
}

bool Write_Bytes(const QString &path, qint64 size, quint32 sum)
{
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  QByteArray block(64 * 1024, char('a' + sum % 26));
  for (qint64 left = size; left > 0; left -= block.size()) {
    const qint64 part = qMin<qint64>(left, block.size());
    if (out.write(block.constData(), part) != part)
      return false;
  }
  return out.flush();
}

}

int main(int argc, char *argv[])
{
  QCoreApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: floor FORM.ui OUT\n");
    return 2;
  }
  QFile form(QString::fromLocal8Bit(argv[1]));
  if (!form.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "floor: cannot read %s\n", argv[1]);
    return 1;
  }
  const QByteArray data = form.readAll();
  bool ok = false;
  const quint32 sum = Read_Form(data, &ok);
  if (!ok || !Write_Bytes(QString::fromLocal8Bit(argv[2]), data.size(), sum)) {
    std::fprintf(stderr, "floor: failed on %s\n", argv[1]);
    return 1;
  }
  return 0;
}
