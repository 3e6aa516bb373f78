#ifndef FORMWRIGHT_XMLFORMGUARD_H
#define FORMWRIGHT_XMLFORMGUARD_H

#include <QStringView>
#include <QtGlobal>

#include <vector>

class QXmlStreamReader;

// The guard of the form loader, fed one stream token at a time. It refuses
// what would exhaust the stack or the memory of the loader and of the
// translator's recursions: nesting deeper than Max_Form_Depth,
// entity declarations (the parsers limit how far one entity expands, not how
// often it is referenced), and a form whose code would be many times its
// own size (a rough estimate from the names its elements repeat and the text
// it holds). For the loader's readers and their tree builder only.
class TXmlFormGuard
{
public:
  // Deepest element nesting a form may have; real forms stay far below it.
  static constexpr int Max_Form_Depth = 1000;

  explicit TXmlFormGuard(qint64 file_size);
  // An element with that tag whose name attribute has that length. Throws
  // TXmlFileException for too deep a nesting or too much code.
  void Enter(QStringView tag, int name);
  void Leave();
  // Charges character data for what it becomes in the code; throws like
  // Enter.
  void Text(QStringView text);
  // The same for a run of n characters with line_feeds line feeds among
  // them and nothing beyond ASCII.
  void Ascii_Text(qint64 n, qint64 line_feeds);
  // Raises a stream error on the reader when the DTD declares entities.
  static void Check_Declarations(QXmlStreamReader &reader);

private:
  struct TNames
  {
    qint64 widget = 0;
    qint64 layout = 0;
    qint64 item = 0;
    qint64 Sum() const { return widget + layout + item; }
  };
  void Charge(qint64 amount);

  std::vector<TNames> names;
  qint64 form_name = 0;
  qint64 cost = 0;
  qint64 limit = 0;
};

#endif
