// Tab order, signal-slot connections and the form's own signals and slots.

#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

namespace {

QString Child_Text(const TXmlFile &xml, const TXmlElement &parent, const QString &tag, TXmlElement *child)
{
  *child = xml.Get_Child_Element(parent, tag, true);
  return child->isNull() ? QString() : xml.Read_Node_Text(*child, true);
}

// A connection end as pasted into the connect call: the form is this.
QString Connection_End(const QString &text, const TXmlElement &element, const QString &form_name)
{
  return text == form_name ? QString("this") : TTextCheck::Identifier(text, element);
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
// one declares nothing.
bool Check_Declaration(const QString &text, const TXmlElement &element)
{
  if (text.isEmpty())
    return false;
  if (text.contains('('))
    TTextCheck::Signature(text, element);
  else
    TTextCheck::Identifier(text, element);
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
    const QString current = xml.Read_Node_Text(stop, true);
    // An empty stop names no widget; the chain goes on past it.
    if (current.isEmpty())
      continue;
    TTextCheck::Identifier(current, stop);
    if (!previous.isEmpty())
      result.construction_statements.append(QString("\tQWidget::setTabOrder(%1,%2);").arg(previous, current));
    previous = current;
  }
}

void TFormTranslator::Add_Connections(const TXmlElement &root, const QString &form_name)
{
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
    const QString from = Connection_End(sender_text, sender, form_name);
    const QString what = Connection_Method(signal_text, signal);
    const QString to = Connection_End(receiver_text, receiver, form_name);
    const QString how = Connection_Method(slot_text, slot);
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
    if (Check_Declaration(text, signal))
      Parse_Signal(text);
  }
  for (const TXmlElement &slot : xml.Child_Elements(declarations, QStringLiteral("slot"))) {
    const QString text = xml.Read_Node_Text(slot, true);
    if (Check_Declaration(text, slot))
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
