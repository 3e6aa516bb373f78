// Tab order, signal-slot connections and the form's own signals and slots.

#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

namespace {

QString Child_Text(const TXmlReader &xml, const TXmlElement &parent, const QString &tag, TXmlElement *child)
{
  *child = xml.Get_Child_Element(parent, tag, true);
  return child->isNull() ? QString() : xml.Read_Node_Text(*child, true);
}

// A connection end as pasted into the connect call (the form is this), or
// null after a warning when the form makes no QObject of that name.
QString Connection_End(TFormTranslator &t, const QString &text)
{
  const TNameTable::TEntry *end = t.names.Find(text);
  if (end == nullptr || !end->made) {
    t.result.warnings.append(TNameTable::Missing_Text(text, "connection"));
    return QString();
  }
  if (end->kind == TNameTable::TKind::Spacer) {
    t.result.warnings.append(TNameTable::Wrong_Kind_Text(text, "a QObject", "connection"));
    return QString();
  }
  return end->variable;
}

// The variable of a tab stop, or null after a warning when the form makes
// no widget of that name.
QString Tab_Stop(TFormTranslator &t, const QString &text)
{
  using TKind = TNameTable::TKind;
  const TNameTable::TEntry *stop = t.names.Find(text);
  if (stop == nullptr || !stop->made) {
    t.result.warnings.append(TNameTable::Missing_Text(text, "tab stop"));
    return QString();
  }
  if (stop->kind != TKind::Widget && stop->kind != TKind::Menu && stop->kind != TKind::Form) {
    t.result.warnings.append(TNameTable::Wrong_Kind_Text(text, "a widget", "tab stop"));
    return QString();
  }
  return stop->variable;
}

QString Connection_Method(const QString &text, const TXmlElement &element)
{
  return QString(TTextCheck::Signature(text, element)).replace("()", "(void)");
}

// Parameters are split at the commas between them, not at those inside a
// template argument list (QMap<int,QString>).
QStringList Split_Parameters(const QString &text)
{
  QStringList parameters;
  int depth = 0;
  int start = 0;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == '<')
      ++depth;
    else if (c == '>' && depth > 0)
      --depth;
    else if (c == ',' && depth == 0) {
      parameters.append(text.mid(start, i - start));
      start = i + 1;
    }
  }
  if (start > 0 || !text.isEmpty())
    parameters.append(text.mid(start));
  return parameters;
}

// A declared signal or slot. A text without parentheses is taken as the
// name of a function without parameters.
TFunctionSignature Parse_Function(const QString &text, bool trim_parameters)
{
  TFunctionSignature function;
  const int open = text.indexOf('(');
  if (open < 0) {
    function.name = text;
    return function;
  }
  function.name = text.left(open);
  const QString rest = text.mid(open + 1);
  const int close = rest.lastIndexOf(')');
  QString parameters = close < 0 ? QString() : rest.left(close);
  if (trim_parameters)
    parameters = parameters.trimmed();
  function.parameters = Split_Parameters(parameters);
  return function;
}

// Declared texts become declarations in the generated header; an empty
// one declares nothing. A name the generated class cannot declare (a macro,
// a reserved name, its own words) is refused.
bool Check_Declaration(const TNameTable &names, const QString &text, const TXmlElement &element)
{
  if (text.isEmpty())
    return false;
  if (text.contains('('))
    TTextCheck::Signature(text, element);
  else
    TTextCheck::Identifier(text, element);
  if (names.Is_Forbidden(text.left(text.indexOf('('))))
    TTextCheck::Refuse(text, element);
  return true;
}

} // namespace

void TFormTranslator::Add_Tab_Order(const TXmlElement &root)
{
  const TXmlElement stops = xml.Get_Child_Element(root, QStringLiteral("tabstops"), true);
  if (stops.isNull())
    return;
  result.construction_statements.append(QString());
  QString previous;
  for (const TXmlElement &stop : xml.Child_Elements(stops, QStringLiteral("tabstop"))) {
    const QString text = xml.Read_Node_Text(stop, true);
    // An empty stop names no widget; the chain goes on past it, as past a
    // stop that names no widget of the form.
    if (text.isEmpty())
      continue;
    const QString current = Tab_Stop(*this, text);
    if (current.isEmpty())
      continue;
    if (!previous.isEmpty())
      result.construction_statements.append(QString("\tQWidget::setTabOrder(%1,%2);").arg(previous, current));
    previous = current;
  }
}

void TFormTranslator::Add_Connections(const TXmlElement &root, const QString &form_name)
{
  // The name table gives the form's own name as this.
  Q_UNUSED(form_name);
  const TXmlElement connections = xml.Get_Child_Element(root, QStringLiteral("connections"), true);
  if (connections.isNull())
    return;
  result.connection_statements.append(QString());
  const QString tag = QStringLiteral("connection");
  for (const TXmlElement &connection : xml.Child_Elements(connections, tag)) {
    TXmlElement sender, signal, receiver, slot;
    const QString sender_text = Child_Text(xml, connection, QStringLiteral("sender"), &sender);
    const QString signal_text = Child_Text(xml, connection, QStringLiteral("signal"), &signal);
    const QString receiver_text = Child_Text(xml, connection, QStringLiteral("receiver"), &receiver);
    const QString slot_text = Child_Text(xml, connection, QStringLiteral("slot"), &slot);
    // An incomplete connection is dropped without a word.
    if (sender.isNull() || signal.isNull() || receiver.isNull() || slot.isNull())
      continue;
    const QString what = Connection_Method(signal_text, signal);
    const QString how = Connection_Method(slot_text, slot);
    const QString from = Connection_End(*this, sender_text);
    if (from.isEmpty())
      continue;
    const QString to = Connection_End(*this, receiver_text);
    if (to.isEmpty())
      continue;
    result.connection_statements.append(
        QString("\tconnect(%1,SIGNAL(%2),%3,SLOT(%4));").arg(from, what, to, how));
  }
}

void TFormTranslator::Add_Declarations(const TXmlElement &root)
{
  const TXmlElement declarations = xml.Get_Child_Element(root, QStringLiteral("slots"), true);
  if (declarations.isNull())
    return;
  for (const TXmlElement &signal : xml.Child_Elements(declarations, QStringLiteral("signal"))) {
    const QString text = xml.Read_Node_Text(signal, true);
    if (Check_Declaration(names, text, signal))
      Parse_Signal(text);
  }
  for (const TXmlElement &slot : xml.Child_Elements(declarations, QStringLiteral("slot"))) {
    const QString text = xml.Read_Node_Text(slot, true);
    if (Check_Declaration(names, text, slot))
      Parse_Slot(text);
  }
}

void TFormTranslator::Parse_Signal(const QString &text)
{
  result.signal_list.append(Parse_Function(text, false));
}

void TFormTranslator::Parse_Slot(const QString &text)
{
  result.slot_list.append(Parse_Function(text, true));
}

bool TFormTranslator::Has_Slot_By_Name_Shape(const QString &slot, const std::function<bool(const QString &)> &is_object)
{
  if (!slot.startsWith(QLatin1String("on_")))
    return false;
  // Object names hold underscores too: every split is tried.
  for (int split = slot.indexOf('_', 4); split > 3 && split + 1 < slot.size(); split = slot.indexOf('_', split + 1))
    if (is_object(slot.mid(3, split - 3)))
      return true;
  return false;
}

void TFormTranslator::Add_Slots_By_Name()
{
  if (Mode().Connects_Slots_By_Name()) {
    result.connection_statements.append(QString());
    result.connection_statements.append(QStringLiteral("\tQMetaObject::connectSlotsByName(this);"));
    return;
  }
  QStringList shaped;
  for (const TFunctionSignature &slot : qAsConst(result.slot_list))
    if (Has_Slot_By_Name_Shape(slot.name, [this](const QString &object) { return names.Find(object) != nullptr; }))
      shaped.append(QString("'%1(%2)'").arg(slot.name, slot.parameters.join(',')));
  if (shaped.isEmpty())
    return;
  result.warnings.append(Slots_By_Name_Warning(shaped));
}

QString TFormTranslator::Slots_By_Name_Warning(const QStringList &quoted_slots)
{
  const bool one = quoted_slots.size() == 1;
  return QString("%1 %2 %3 not connected automatically: connect %4 in the class, or write the class with "
                 "--complete, which connects slots named on_<object>_<signal>")
      .arg(one ? "Slot" : "Slots", quoted_slots.join(", "), one ? "is" : "are", one ? "it" : "them");
}
