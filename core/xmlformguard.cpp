#include "core/xmlformguard.h"

#include "core/xmlchecks.h"

#include <QString>
#include <QXmlStreamReader>

using namespace TXmlChecks;

// Real forms come out near their own size; a small form that names one long
// widget in thousands of statements, or hangs thousands of items below a
// deep chain of items, would make gigabytes. Each element costs the names
// its statements repeat: its parent's and its own widget, layout and item
// names, where a tree item is named after all the items above it, and the
// form's own name, which every translated text repeats as its context. Text
// costs what it becomes inside a string literal: a line feed ends one
// quoted line and starts the next (nine characters), any other character
// outside ASCII is a six-character escape.
namespace {
constexpr qint64 Code_Floor = 64 * 1000 * 1000;
constexpr qint64 Code_Factor = 4;
constexpr qint64 Element_Cost = 16;
constexpr qint64 Item_Suffix = 8;  // "_item" and a number
constexpr qint64 Line_Feed_Cost = 9;
constexpr qint64 Escape_Cost = 6;
} // namespace

TXmlFormGuard::TXmlFormGuard(qint64 file_size) : limit(Code_Floor + Code_Factor * file_size)
{
  names.push_back(TNames());
}

void TXmlFormGuard::Enter(QStringView tag, int name)
{
  if (int(names.size()) > Max_Form_Depth)
    Raise(QString("Form nesting deeper than %1 levels.").arg(Max_Form_Depth));
  const TNames parent = names.back();
  TNames own = parent;
  if (tag == QLatin1String("widget")) {
    own = {name, parent.layout, 0};
    // Below the sentinel and the <ui> element: the form's top widget.
    if (names.size() == 2 && form_name == 0)
      form_name = name;
  }
  else if (tag == QLatin1String("layout"))
    own.layout = name;
  else if (tag == QLatin1String("item"))
    own.item = (parent.item > 0 ? parent.item : parent.widget) + Item_Suffix;
  names.push_back(own);
  Charge(Element_Cost + parent.Sum() + own.Sum() + form_name);
}

void TXmlFormGuard::Text(QStringView text)
{
  // Counted without a branch per character: every text of a form passes.
  qint64 text_cost = text.size();
  for (const QChar c : text) {
    const ushort unit = c.unicode();
    text_cost += (unit == '\n') * (Line_Feed_Cost - 1) + (unit >= 0x80) * (Escape_Cost - 1);
  }
  Charge(text_cost);
}

void TXmlFormGuard::Ascii_Text(qint64 n, qint64 line_feeds)
{
  Charge(n + line_feeds * (Line_Feed_Cost - 1));
}

void TXmlFormGuard::Charge(qint64 amount)
{
  cost += amount;
  if (cost > limit)
    Raise("Form would generate too much code.");
}

void TXmlFormGuard::Leave()
{
  if (names.size() > 1)
    names.pop_back();
}

// Real forms carry no document type declarations; a few kilobytes of
// references to one 4000-character entity already exhaust the memory.
void TXmlFormGuard::Check_Declarations(QXmlStreamReader &reader)
{
  if (!reader.entityDeclarations().isEmpty())
    reader.raiseError("Entity declarations are not allowed in a form.");
}
