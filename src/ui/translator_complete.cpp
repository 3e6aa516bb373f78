// The complete output: the brushes, icons, weights and enum spellings that
// only this mode writes, so that the form is built as drawn and the code
// builds on Qt 5.15 and Qt 6 alike, also with deprecated API disabled. The
// default output never comes here.

#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

#include <QHash>
#include <QLocale>

#include <cstdlib>
#include <initializer_list>

namespace {

// Enum values that Qt 6 removed (and Qt 5.15 marks deprecated), with the
// value of both versions that means the same; an empty replacement drops
// the value, as it has no effect any more.
const QHash<QString, QString> &Removed_Enum_Values()
{
  static const QHash<QString, QString> values = {
      {"QDockWidget::AllDockWidgetFeatures",
       "QDockWidget::DockWidgetClosable|QDockWidget::DockWidgetMovable|QDockWidget::DockWidgetFloatable"},
      {"QPainter::HighQualityAntialiasing", ""},
      {"QPainter::NonCosmeticDefaultPen", ""},
      {"QPainter::Qt4CompatiblePainting", ""},
      {"QGraphicsView::DontClipPainter", ""},
      {"QComboBox::AdjustToMinimumContentsLength", "QComboBox::AdjustToMinimumContentsLengthWithIcon"},
      {"Qt::ItemIsTristate", "Qt::ItemIsAutoTristate"},
      {"Qt::MidButton", "Qt::MiddleButton"},
      {"Qt::WindowOkButtonHint", ""},
      {"Qt::WindowCancelButtonHint", ""},
      {"QFont::ForceIntegerMetrics", ""},
      {"QFont::OpenGLCompatible", ""},
      {"QPalette::Background", "QPalette::Window"},
      {"QPalette::Foreground", "QPalette::WindowText"}};
  return values;
}

// The number of a form text pasted as a C++ literal: digits only, so that
// nothing but a number reaches the code.
QString Integer_Text(const TXmlReader &xml, const TXmlElement &parent, const char *tag)
{
  const TXmlElement part = xml.Get_Child_Element(parent, tag);
  return TTextCheck::Number(xml.Read_Node_Text(part), part);
}

QString Double_Text(const TXmlReader &xml, const TXmlElement &parent, const char *tag)
{
  const double number = xml.Read_Node_Text(xml.Get_Child_Element(parent, tag)).toDouble();
  return QString::number(qIsFinite(number) ? number : 0.0, 'g', QLocale::FloatingPointShortest);
}

QString Joined(const TXmlReader &xml, const TXmlElement &parent, std::initializer_list<const char *> tags,
               bool floating)
{
  QStringList parts;
  for (const char *tag : tags)
    parts.append(floating ? Double_Text(xml, parent, tag) : Integer_Text(xml, parent, tag));
  return parts.join(',');
}

QString Path_Literal(const QString &path)
{
  return "QStringLiteral(\"" + TFormTranslator::Escape_Literal(path) + "\")";
}

// The QFont weight names on the scale of Qt 5 (0 to 99), which Qt 6 keeps
// as names on its own scale: the name builds on both.
QString Weight_Name(int legacy)
{
  static const std::pair<int, const char *> names[] = {{0, "Thin"},      {12, "ExtraLight"}, {25, "Light"},
                                                       {50, "Normal"},   {57, "Medium"},     {63, "DemiBold"},
                                                       {75, "Bold"},     {81, "ExtraBold"},  {87, "Black"}};
  const char *nearest = names[0].second;
  int distance = 1000;
  for (const auto &name : names) {
    if (std::abs(name.first - legacy) < distance) {
      distance = std::abs(name.first - legacy);
      nearest = name.second;
    }
  }
  return QString("QFont::") + nearest;
}

} // namespace

QString TFormTranslator::Modern_Enum(const QString &value)
{
  const auto found = Removed_Enum_Values().constFind(value);
  if (found == Removed_Enum_Values().constEnd())
    return value;
  if (found->isEmpty())
    result.warnings.append(QString("Enum value '%1' removed in Qt 6, dropped").arg(value));
  else
    result.warnings.append(QString("Enum value '%1' removed in Qt 6, written as '%2'").arg(value, *found));
  return *found;
}

QString TFormTranslator::Modern_Set(const QString &value)
{
  QStringList parts;
  for (const QString &part : value.split('|')) {
    const QString modern = Modern_Enum(part);
    if (!modern.isEmpty())
      parts.append(modern);
  }
  return parts.join('|');
}

QString TFormTranslator::Icon_Key(const QStringList &files, const QString &theme) const
{
  if (!Mode().Writes_Icon_Values())
    return QString();
  return theme + QLatin1Char('\n') + files.join(QLatin1Char('\n'));
}

QString TFormTranslator::Shared_Icon(const QString &key) const
{
  return shared_icons.value(key);
}

void TFormTranslator::Note_Shared_Icon(const QString &key, const QString &icon)
{
  if (!key.isEmpty())
    shared_icons.insert(key, icon);
}

QString TFormTranslator::Declare_Icon(const QStringList &files)
{
  const QString key = Icon_Key(files, QString());
  const QString made = Shared_Icon(key);
  if (!made.isEmpty())
    return made;
  TObjectDeclaration declaration;
  declaration.type = "QIcon";
  declaration.name = result.Unique_Local_Name("icon");
  declaration.pointer = 0;
  result.source_classes.insert("QIcon");
  result.Add_Local_Object(declaration);
  if (!result.setup_statements.isEmpty())
    result.setup_statements.append(QString());
  for (const QString &entry : files)
    result.setup_statements.append(QString("\t%1.addFile(%2);").arg(declaration.name, entry));
  Note_Shared_Icon(key, declaration.name);
  return declaration.name;
}

QString TFormTranslator::Font_Weight_Statement(const QString &font, const TXmlElement &font_element)
{
  const TXmlElement weight = font_element.firstChildElement("weight");
  if (weight.isNull())
    return QString();
  const QString text = xml.Read_Node_Text(weight, true);
  if (text.isEmpty())
    return QString();
  const int legacy = TTextCheck::Number(text, weight).toInt(nullptr, 10);
  // setBold sets the weight the legacy value gives with it.
  const TXmlElement bold = font_element.firstChildElement("bold");
  if (!bold.isNull() && legacy == (xml.Read_Node_Text(bold, true) == QLatin1String("true") ? 75 : 50))
    return QString();
  return QString("\t%1.setWeight(%2);").arg(font, Weight_Name(legacy));
}

// The gradient of a brush as a value object: its type and geometry in the
// declaration, its spread, coordinate mode and stops in setup statements.
QString TFormTranslator::Declare_Gradient(const TXmlElement &gradient)
{
  const QString type = xml.Read_Attribute(gradient, "type");
  QString gradient_class;
  QStringList arguments;
  if (type == QLatin1String("LinearGradient")) {
    gradient_class = "QLinearGradient";
    for (const char *name : {"startx", "starty", "endx", "endy"})
      arguments.append(xml.Read_Attribute(gradient, name));
  } else if (type == QLatin1String("RadialGradient")) {
    gradient_class = "QRadialGradient";
    for (const char *name : {"centralx", "centraly", "radius", "focalx", "focaly"})
      arguments.append(xml.Read_Attribute(gradient, name));
  } else if (type == QLatin1String("ConicalGradient")) {
    gradient_class = "QConicalGradient";
    for (const char *name : {"centralx", "centraly", "angle"})
      arguments.append(xml.Read_Attribute(gradient, name));
  } else {
    TTextCheck::Refuse(type, gradient);
  }
  for (QString &argument : arguments) {
    const double number = argument.toDouble();
    argument = QString::number(qIsFinite(number) ? number : 0.0, 'g', QLocale::FloatingPointShortest);
  }
  TObjectDeclaration declaration;
  declaration.type = gradient_class;
  declaration.name = result.Unique_Local_Name("gradient");
  declaration.pointer = 0;
  declaration.suffix = "(" + arguments.join(',') + ")";
  result.source_classes.insert(gradient_class);
  result.source_classes.insert("QColor");
  result.Add_Local_Object(declaration);
  const QString &name = declaration.name;
  TStatements &setup = result.setup_statements;
  const QString spread = xml.Read_Attribute(gradient, "spread", true);
  if (!spread.isEmpty())
    setup.append(QString("\t%1.setSpread(QGradient::%2);").arg(name, TTextCheck::Identifier(spread, gradient)));
  const QString mode = xml.Read_Attribute(gradient, "coordinatemode", true);
  if (!mode.isEmpty())
    setup.append(QString("\t%1.setCoordinateMode(QGradient::%2);").arg(name, TTextCheck::Identifier(mode, gradient)));
  for (const TXmlElement &stop : xml.Child_Elements(gradient, QStringLiteral("gradientstop"))) {
    const double position = xml.Read_Attribute(stop, "position").toDouble();
    const TXmlElement color = xml.Get_Child_Element(stop, "color");
    QString alpha = xml.Read_Attribute(color, "alpha", true);
    alpha = alpha.isEmpty() ? QString("255") : TTextCheck::Number(alpha, color);
    setup.append(QString("\t%1.setColorAt(%2,QColor(%3,%4));")
                     .arg(name, QString::number(qIsFinite(position) ? position : 0.0, 'g', QLocale::FloatingPointShortest),
                          Joined(xml, color, {"red", "green", "blue"}, false), alpha));
  }
  return name;
}

bool TFormTranslator::Set_Brush_Pattern(const QString &brush, const TXmlElement &brush_element)
{
  const TXmlElement gradient = xml.Get_Child_Element(brush_element, "gradient", true);
  if (!gradient.isNull()) {
    const TStatements &setup = result.setup_statements;
    if (!setup.isEmpty() && !setup.last().isEmpty())
      result.setup_statements.append(QString());
    const QString name = Declare_Gradient(gradient);
    result.setup_statements.append(QString("\t%1 = QBrush(%2);").arg(brush, name));
    return true;
  }
  const TXmlElement texture = xml.Get_Child_Element(brush_element, "texture", true);
  if (!texture.isNull()) {
    result.source_classes.insert("QPixmap");
    const TXmlElement pixmap = xml.Get_Child_Element(texture, "pixmap", true);
    const QString path = pixmap.isNull() ? QString() : xml.Read_Node_Text(pixmap, true).trimmed();
    result.setup_statements.append(QString("\t%1 = QBrush(QPixmap(%2));").arg(brush, Path_Literal(path)));
    return true;
  }
  return false;
}
