#include "emit/tslotcheck.h"
#include "ui/tformtranslator.h"

#include <QRegularExpression>

namespace {

// Where the name stands as a whole word in text, apart from a definition
// ("Class::name(").
int Uses(const QString &text, const QString &name)
{
  const QRegularExpression word("(::\\s*)?\\b" + QRegularExpression::escape(name) + "\\b");
  int uses = 0;
  for (QRegularExpressionMatchIterator it = word.globalMatch(text); it.hasNext();)
    if (it.next().capturedLength(1) == 0)
      ++uses;
  return uses;
}

} // namespace

QStringList TSlotCheck::Unconnected_Slots(const QByteArray &header, const QByteArray &source,
                                          const QString &connections, const QSet<QString> &objects)
{
  static const QRegularExpression slots_label("^\\s*(?:(?:public|protected|private)\\s+)?(?:slots|Q_SLOTS)\\s*:");
  static const QRegularExpression other_label("^\\s*(?:public|protected|private|signals|Q_SIGNALS)\\s*:(?!:)");
  static const QRegularExpression declaration("^\\s*(?:virtual\\s+)?void\\s+(on_\\w+)\\s*\\(([^)]*)\\)");
  const QString header_text = QString::fromUtf8(header);
  const QString elsewhere = QString::fromUtf8(source) + '\n' + connections;
  QStringList unconnected;
  bool in_slots = false;
  for (const QString &line : header_text.split('\n')) {
    if (slots_label.match(line).hasMatch() || other_label.match(line).hasMatch()) {
      in_slots = slots_label.match(line).hasMatch();
      continue;
    }
    const QRegularExpressionMatch slot = declaration.match(line);
    const auto is_object = [&objects](const QString &object) { return objects.contains(object); };
    if (!in_slots || !slot.hasMatch() || !TFormTranslator::Has_Slot_By_Name_Shape(slot.captured(1), is_object))
      continue;
    const QString name = slot.captured(1);
    const QString quoted = QString("'%1(%2)'").arg(name, slot.captured(2).simplified());
    if (Uses(header_text, name) == 1 && Uses(elsewhere, name) == 0 && !unconnected.contains(quoted))
      unconnected.append(quoted);
  }
  return unconnected;
}
