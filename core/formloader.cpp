// The form loader: the file checks, the choice between the direct reader
// and the stream reader's pass, and that pass.

#include "core/formloader.h"

#include "core/tregularfile.h"
#include "core/xmlchecks.h"
#include "core/xmlfastread.h"
#include "core/xmltreebuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cstring>

using namespace TXmlChecks;

namespace {

// The stream refuses a NUL character in text but lets one through inside a
// tag; XML allows it nowhere.
bool Has_Nul_In_Names(const QXmlStreamReader &reader)
{
  if (reader.qualifiedName().contains(QChar(0)))
    return true;
  // A const copy: walking a temporary one would detach and copy the list.
  const QXmlStreamAttributes attributes = reader.attributes();
  for (const QXmlStreamAttribute &attribute : attributes)
    if (attribute.qualifiedName().contains(QChar(0)) || attribute.value().contains(QChar(0)))
      return true;
  return false;
}

// source is "file" or "data", as in the DOM loaders' messages.
[[noreturn]] void Raise_Parse_Error(const QXmlStreamReader &reader, const QString &source)
{
  Raise(QString("Reference %1 XML parse error at line %2 column %3: %4")
          .arg(source)
          .arg(reader.lineNumber())
          .arg(reader.columnNumber())
          .arg(reader.errorString()));
}

// The shared copy of a name or short value the stream reader reports.
QString Cached(TTextCache &cache, QStringView text)
{
  if (text.isEmpty())
    return QString();
  const auto same = [text](const QString &cached) {
    return cached.size() == text.size() &&
           std::memcmp(cached.constData(), text.data(), size_t(text.size()) * sizeof(QChar)) == 0;
  };
  return cache.Get(qHash(text), same, [text] { return text.toString(); });
}

// Feeds the tree builder from one stream pass. Names, and values short
// enough to repeat, go through the text caches; text runs that the stream
// reports in pieces are joined before they reach the builder.
class TStreamTreeReader
{
public:
  TStreamTreeReader(TXmlTree &tree, qint64 size, const QString &source)
      : builder(tree, size), names(size, 10), values(size, 14), source(source)
  {
    // Kept across text runs: most runs then cost no allocation at all.
    pending_text.reserve(1024);
  }

  void Read(QXmlStreamReader &reader)
  {
    while (!reader.atEnd()) {
      const QXmlStreamReader::TokenType token = reader.readNext();
      if (token != QXmlStreamReader::Characters || reader.isCDATA())
        Flush_Text();
      Take(reader, token);
    }
    if (reader.hasError())
      Raise_Parse_Error(reader, source);
  }

private:
  void Take(QXmlStreamReader &reader, QXmlStreamReader::TokenType token)
  {
    switch (token) {
    case QXmlStreamReader::StartElement:
      if (Has_Nul_In_Names(reader)) {
        builder.guard.Enter(reader.qualifiedName(), reader.attributes().value(QLatin1String("name")).size());
        reader.raiseError(QStringLiteral("Invalid character in a name."));
      } else {
        Start_Element(reader);
      }
      break;
    case QXmlStreamReader::EndElement:
      builder.End_Element();
      break;
    case QXmlStreamReader::Characters:
      builder.guard.Text(reader.text());
      if (reader.isCDATA())
        builder.Add_Node(TXmlNodeData::Cdata, QString(), Value(reader.text()));
      else
        pending_text += reader.text();
      break;
    case QXmlStreamReader::Comment:
      builder.Add_Node(TXmlNodeData::Comment, QString(), Value(reader.text()));
      break;
    case QXmlStreamReader::ProcessingInstruction:
      builder.Add_Node(TXmlNodeData::Instruction, Cached(names, reader.processingInstructionTarget()),
                       Value(reader.processingInstructionData()));
      break;
    case QXmlStreamReader::DTD:
      TXmlFormGuard::Check_Declarations(reader);
      break;
    default:
      break;
    }
  }

  void Start_Element(const QXmlStreamReader &reader)
  {
    const QXmlStreamAttributes attributes = reader.attributes();
    // The guard is charged before a guarded form's element is in the tree.
    builder.Start_Element(Cached(names, reader.qualifiedName()), attributes.value(QLatin1String("name")).size(),
                          attributes.size());
    for (const QXmlStreamAttribute &attribute : attributes)
      builder.Add_Attribute(Cached(names, attribute.qualifiedName()), Cached(values, attribute.value()));
  }

  QString Value(QStringView value)
  {
    return value.size() <= Interned_Size ? Cached(values, value) : value.toString();
  }

  void Flush_Text()
  {
    if (pending_text.isEmpty())
      return;
    if (!Is_Xml_Space_Only(pending_text))
      builder.Add_Text(Value(pending_text));
    pending_text.resize(0);
  }

  static constexpr int Interned_Size = 64;
  TXmlTreeBuilder builder;
  TTextCache names;
  TTextCache values;
  QString pending_text;
  const QString source;
};

} // namespace

TXmlTree TFormLoader::Load_Form_File(const QString &path, const QString &identification) const
{
  if (!QFileInfo(path).isReadable())
    Raise(QString("Cannot open file '%1' for reading.").arg(path));
  QFile file;
  // A FIFO or a device is no form: it could hang the run or never end,
  // and what it gives is no file a later run can read again.
  TRegularFile::TProblem problem = TRegularFile::TProblem::None;
  if (!TRegularFile::Open(file, path, QIODevice::NotOpen, &problem))
    Raise(QString("Cannot open file: '%1'.  Reason: %2")
              .arg(path, problem == TRegularFile::TProblem::Unreadable ? file.errorString()
                                                                         : TRegularFile::Problem_Text(problem)));
  // Beyond a gigabyte the stream reader reads the form in pieces.
  if (reading == TReading::Direct_Where_Possible && !file.isSequential() && file.size() > 0 &&
      file.size() <= (qint64(1) << 30)) {
    // Read rather than mapped: a mapped file that another program
    // shortens while it is read ends the process with a bus error.
    std::optional<TXmlTree> tree;
    {
      const QByteArray data = file.readAll();
      if (data.size() == file.size())
        tree = TXmlFastRead::Read(data.constData(), data.size());
    }
    if (tree.has_value())
      return Identified(std::move(*tree), identification);
    if (!file.seek(0))
      Raise(QString("Cannot open file: '%1'.  Reason: %2").arg(path, file.errorString()));
  }
  QXmlStreamReader reader(&file);
  return Identified(Read_Stream(reader, file.size(), "file"), identification);
}

TXmlTree TFormLoader::Load_Form_Data(const QByteArray &data, const QString &identification) const
{
  if (reading == TReading::Direct_Where_Possible) {
    std::optional<TXmlTree> tree = TXmlFastRead::Read(data.constData(), data.size());
    if (tree.has_value())
      return Identified(std::move(*tree), identification);
  }
  QXmlStreamReader reader(data);
  return Identified(Read_Stream(reader, data.size(), "data"), identification);
}

TXmlTree TFormLoader::Read_Stream(QXmlStreamReader &reader, qint64 size, const QString &source)
{
  TXmlTree tree;
  TStreamTreeReader(tree, size, source).Read(reader);
  return tree;
}

TXmlTree TFormLoader::Identified(TXmlTree tree, const QString &identification)
{
  const QString tag = tree.Root().tagName();
  if (tag != identification)
    Raise(QString("Identification '%1' does not match '%2'").arg(identification, tag));
  return tree;
}
