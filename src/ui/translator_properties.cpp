// Property statements: one <property> element becomes the statements that
// set it in the generated constructor, with auxiliary value objects (icons,
// fonts, brushes, size policies, palettes) where a value needs building.

#include "ui/tformtranslator.h"
#include "ui/ttextcheck.h"

#include <QLocale>
#include <QRect>
#include <QSize>
#include <QStringBuilder>

namespace {

QString Upper_First(const QString &text)
{
  return text.isEmpty() ? text : text.at(0).toUpper() + text.mid(1);
}

// The shortest text that reads back as the same double.
QString Double_Text(double value)
{
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool Is_Layout_Class(const QString &class_name)
{
  return class_name == QLatin1String("QGridLayout") || class_name == QLatin1String("QVBoxLayout") ||
         class_name == QLatin1String("QHBoxLayout") || class_name == QLatin1String("QFormLayout");
}

// The pending margin field a layout margin setter fills, or -1.
int Margin_Index(const QString &setter)
{
  static const char *const setters[] = {"LeftMargin", "TopMargin", "RightMargin", "BottomMargin"};
  for (int i = 0; i < 4; ++i)
    if (setter == QLatin1String(setters[i]))
      return i;
  return -1;
}

// Generic set-calls on these go after the construction statements. A
// button's setText replaces its shortcut with the text's mnemonic, so the
// shortcut follows the text; a current index names a page or item, so it
// waits until every page and item exists.
bool Is_Connection_Setter(const QString &setter)
{
  return setter == QLatin1String("Text") || setter == QLatin1String("Title") ||
         setter == QLatin1String("WindowTitle") || setter == QLatin1String("Shortcut") ||
         setter == QLatin1String("CurrentIndex");
}

// The setters of a text edit's whole document.
bool Is_Document_Setter(const QString &setter)
{
  return setter == QLatin1String("Html") || setter == QLatin1String("PlainText") ||
         setter == QLatin1String("Markdown");
}

// Only these size setters have an (int, int) overload.
bool Has_Two_Int_Size_Setter(const QString &name)
{
  return name == QLatin1String("minimumSize") || name == QLatin1String("maximumSize") ||
         name == QLatin1String("sizeIncrement") || name == QLatin1String("baseSize");
}

// A value pasted raw into a setter call: a number or a word (true, false).
QString Raw_Value(const QString &text, const TXmlElement &element)
{
  if (!TTextCheck::Is_Number(text) && !TTextCheck::Is_Identifier(text))
    TTextCheck::Refuse(text, element);
  return text;
}

// The QFont setter of one <font> entry; *enum_value tells whether its value
// is a QFont enum. QFont has no antialiasing setter: the style strategy
// carries it.
QString Font_Setter(const QString &tag, bool *enum_value)
{
  static const QHash<QString, QString> enum_setters = {{"stylestrategy", "StyleStrategy"},
                                                       {"hintingpreference", "HintingPreference"},
                                                       {"fontweight", "Weight"},
                                                       {"antialiasing", "StyleStrategy"}};
  *enum_value = enum_setters.contains(tag);
  if (*enum_value)
    return enum_setters.value(tag);
  if (tag == QLatin1String("pointsize"))
    return "PointSize";
  if (tag == QLatin1String("strikeout"))
    return "StrikeOut";
  return Upper_First(tag);
}

// A size policy given as a number by forms of old Designer versions.
QString Policy_Name(const QString &text, const TXmlElement &element)
{
  static const QHash<QString, QString> names = {
    {"0", "Fixed"},   {"1", "Minimum"},   {"3", "MinimumExpanding"}, {"4", "Maximum"},
    {"5", "Preferred"}, {"7", "Expanding"}, {"13", "Ignored"}};
  const QString name = names.value(text);
  if (!name.isEmpty())
    return name;
  return TTextCheck::Identifier(text, element);
}

// Whether a property element gives no value at all: no child, or only empty
// ones (<property name="shortcut"/>).
bool Holds_Nothing(const TXmlReader &xml, const TXmlElement &property)
{
  for (const TXmlElement &child : property.childElements())
    if (!child.firstChildElement().isNull() || !xml.Read_Node_Text(child, true).trimmed().isEmpty())
      return false;
  return true;
}

// Writes the statements of one Add_Property call: a dynamic property, one
// of the special rows, or the generic set-call.
// Promises: touches only the translation result; every text it pastes
// outside a string literal has passed a text check, so a missing required
// item or a hostile text ends in TXmlFileException, never in bad code.
class TPropertyWriter
{
public:
  TPropertyWriter(TFormTranslator &translator, const QString &target, const QString &class_name,
                  const TXmlElement &property, int column)
    : t(translator), xml(translator.xml), result(translator.result), target(target),
      class_name(class_name), property(property), column(column)
  {
  }

  void Write();

private:
  bool Write_Special();
  void Write_Geometry();
  void Write_Orientation();
  void Write_Tab_Spacing();
  void Write_Icon();
  QString Icon_Theme_Name();
  void Write_Wrapped(const QString &setter, const QString &wrapper);
  void Write_Font();
  void Write_Font_Entry(const QString &font, const TXmlElement &entry);
  void Write_Brush(const QString &setter);
  void Write_Size_Policy();
  QString Size_Policy_Type(const TXmlElement &size_policy, const QString &attribute);
  void Write_Palette();
  void Write_Palette_Group(const QString &palette, const TXmlElement &group, const QString &group_name);
  void Set_Role_Brush_Style(const QString &brush, const TXmlElement &role);
  bool Complete_Value(const TPropertyValue &value, bool dynamic);
  void Write_Buddy();
  void Write_Completion();
  void Write_Generic();
  void Write_Dynamic();
  QString Value_Arguments(const TPropertyValue &value, bool dynamic);
  void Place(const QString &statement);

  QString Call(const QString &method, const QString &arguments) const;
  QString Declare_Auxiliary(const QString &type, const QString &base);
  void Declare_Value_Object(const QString &type, const QString &name, const QString &suffix);
  void Construct(const QString &statement) { result.construction_statements.append(statement); }
  void Setup(const QString &statement) { result.setup_statements.append(statement); }
  void Not_Handled() { result.warnings.append(QString("Property '%1' not handled").arg(name)); }

  TFormTranslator &t;
  const TXmlReader &xml;
  TFormResult &result;
  const QString &target;
  const QString &class_name;
  const TXmlElement &property;
  int column;
  QString name;
  QString setter;
};

void TPropertyWriter::Write()
{
  name = xml.Read_Attribute(property, "name");
  if (name.isEmpty()) {
    result.warnings.append("Property name is empty.");
    return;
  }
  setter = Upper_First(name);
  // Item flags belong to the whole item, not to one column.
  if (name == QLatin1String("flags") && class_name == QLatin1String("QTreeWidgetItem"))
    column = -1;
  const bool dynamic = xml.Read_Attribute(property, "stdset", true) == QLatin1String("0");
  if (t.Mode().Writes_Completer() && !dynamic && t.Is_Kind_Of(class_name, QStringLiteral("QComboBox")) &&
      (name == QLatin1String("autoCompletion") || name == QLatin1String("autoCompletionCaseSensitivity"))) {
    Write_Completion();
    return;
  }
  if (dynamic)
    Write_Dynamic();
  else if (!Write_Special())
    Write_Generic();
}

bool TPropertyWriter::Write_Special()
{
  if (name == QLatin1String("geometry"))
    Write_Geometry();
  else if (name == QLatin1String("orientation"))
    Write_Orientation();
  else if (name == QLatin1String("tabSpacing"))
    Write_Tab_Spacing();
  else if (name == QLatin1String("icon"))
    Write_Icon();
  else if (name == QLatin1String("cursor"))
    Write_Wrapped("setCursor", "QCursor");
  else if (name == QLatin1String("locale"))
    Write_Wrapped("setLocale", "QLocale");
  else if (name == QLatin1String("font"))
    Write_Font();
  else if (name == QLatin1String("background") || name == QLatin1String("foreground"))
    Write_Brush("set" + setter);
  else if (name == QLatin1String("sizePolicy"))
    Write_Size_Policy();
  else if (name == QLatin1String("palette"))
    Write_Palette();
  else if (name == "buddy" && t.Is_Kind_Of(class_name, "QLabel"))
    Write_Buddy();
  else
    return false;
  return true;
}

// "\t%1->method(arguments);", with the column first in the column form.
QString TPropertyWriter::Call(const QString &method, const QString &arguments) const
{
  // Joined in one allocation: the most frequent statement of a form.
  if (column >= 0)
    return QLatin1Char('\t') % target % QLatin1String("->") % method % QLatin1Char('(') % QString::number(column) %
           QLatin1Char(',') % arguments % QLatin1String(");");
  return QLatin1Char('\t') % target % QLatin1String("->") % method % QLatin1Char('(') % arguments %
         QLatin1String(");");
}

void TPropertyWriter::Declare_Value_Object(const QString &type, const QString &object, const QString &suffix)
{
  TObjectDeclaration declaration;
  declaration.type = type;
  declaration.name = object;
  declaration.pointer = 0;
  declaration.suffix = suffix;
  result.Add_Local_Object(declaration);
}

// Each auxiliary object's setup lines start after a blank line.
QString TPropertyWriter::Declare_Auxiliary(const QString &type, const QString &base)
{
  const QString object = result.Unique_Local_Name(base);
  result.source_classes.insert(type);
  Declare_Value_Object(type, object, QString());
  if (!result.setup_statements.isEmpty())
    Setup(QString());
  return object;
}

void TPropertyWriter::Write_Geometry()
{
  const TPropertyValue value = t.Read_Property_Value(property);
  if (value.kind != TValueKind::Rect)
    return;
  const QRect &rect = value.rect;
  if (target == QLatin1String("this")) {
    Construct(QString("\t%1->resize(%2,%3);").arg(target).arg(rect.width()).arg(rect.height()));
    return;
  }
  Construct(QString("\t%1->setGeometry(QRect(%2,%3,%4,%5));")
                .arg(target)
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height()));
}

void TPropertyWriter::Write_Orientation()
{
  const TPropertyValue value = t.Read_Property_Value(property);
  if (!value.Is_Text())
    return;
  const QString &text = value.code;
  if (class_name == QLatin1String("QFrame")) {
    const QString shape = text == QLatin1String("Qt::Horizontal") ? "QFrame::HLine" : "QFrame::VLine";
    Construct(QString("\t%1->setFrameShape(%2);").arg(target, shape));
  } else {
    Construct(QString("\t%1->setOrientation(%2);").arg(target, text));
  }
}

void TPropertyWriter::Write_Tab_Spacing()
{
  const TPropertyValue value = t.Read_Property_Value(property);
  int spacing = 0;
  if (value.kind == TValueKind::Number)
    spacing = value.number;
  else if (value.kind == TValueKind::Double)
    spacing = int(value.real);
  else if (value.Is_Text())
    spacing = value.code.toInt(nullptr, 10);
  else
    return;
  if (column >= 0) {
    Construct(Call("layout()->setSpacing", QString::number(spacing)));
    return;
  }
  // Most widgets have no layout of their own; calling through a null
  // layout would crash the generated program.
  Construct(QString("\tif (%1->layout()) %1->layout()->setSpacing(%2);").arg(target).arg(spacing));
}

void TPropertyWriter::Write_Icon()
{
  const TPropertyValue value = t.Read_Property_Value(property);
  // The complete output loads one icon set once and hands it to every user.
  const QString key = value.kind == TValueKind::Icon ? t.Icon_Key(value.parts, Icon_Theme_Name()) : QString();
  if (!key.isEmpty()) {
    const QString made = t.Shared_Icon(key);
    if (!made.isEmpty()) {
      Construct(Call("setIcon", made));
      return;
    }
  }
  const QString icon = Declare_Auxiliary("QIcon", "icon");
  t.Note_Shared_Icon(key, icon);
  if (value.kind == TValueKind::Icon) {
    const QStringList &files = value.parts;
    for (const QString &entry : files)
      Setup(QString("\t%1.addFile(%2);").arg(icon, entry));
    // An icon of the desktop's theme; the files stand in where the theme
    // has no icon of that name.
    const QString theme = Icon_Theme_Name();
    if (!theme.isEmpty() && files.isEmpty())
      Setup(QString("\t%1 = QIcon::fromTheme(%2);").arg(icon, theme));
    else if (!theme.isEmpty())
      Setup(QString("\t%1 = QIcon::fromTheme(%2,%1);").arg(icon, theme));
  }
  Construct(Call("setIcon", icon));
}

// The theme attribute of the property's icon set as a string literal, or
// empty when it names no theme icon.
QString TPropertyWriter::Icon_Theme_Name()
{
  const TXmlElement iconset = xml.Get_Child_Element(property, "iconset", true);
  const QString theme = xml.Read_Attribute(iconset, "theme", true);
  if (theme.isEmpty())
    return theme;
  return "QStringLiteral(\"" + TFormTranslator::Escape_Literal(theme) + "\")";
}

// A label's buddy is set once every widget of the form exists.
void TPropertyWriter::Write_Buddy()
{
  for (const char *tag : {"cstring", "string"}) {
    const TXmlElement value = xml.Get_Child_Element(property, tag, true);
    if (value.isNull())
      continue;
    const QString buddy = xml.Read_Node_Text(value, true);
    if (!buddy.isEmpty())
      t.Note_Buddy(target, buddy);
    return;
  }
  Not_Handled();
}

// Qt 6 took the completion properties from the combo box (Qt 5.15 marks
// them deprecated); its completer, which both have, does the same. It
// exists once the box is editable, so the calls follow the construction.
void TPropertyWriter::Write_Completion()
{
  const TPropertyValue value = t.Read_Property_Value(property);
  if (!value.Is_Text())
    return;
  const QString &text = value.code;
  if (name == QLatin1String("autoCompletion")) {
    if (text == QLatin1String("false"))
      result.connection_statements.append(QString("\t%1->setCompleter(nullptr);").arg(target));
  } else {
    result.source_classes.insert("QCompleter");
    result.connection_statements.append(
        QString("\tif (%1->completer()) %1->completer()->setCaseSensitivity(%2);").arg(target, text));
  }
  result.warnings.append(QString("Property '%1' removed in Qt 6, written through the completer").arg(name));
}

// cursor and locale: the value is the argument list of a value class.
void TPropertyWriter::Write_Wrapped(const QString &method, const QString &wrapper)
{
  result.source_classes.insert(wrapper);
  const TPropertyValue value = t.Read_Property_Value(property);
  if (!value.Is_Text())
    return;
  const QString &text = value.code;
  if (column >= 0)
    Construct(QString("\t%1->%2(%3(%4,%5));").arg(target, method, wrapper, QString::number(column), text));
  else
    Construct(QString("\t%1->%2(%3(%4));").arg(target, method, wrapper, text));
}

void TPropertyWriter::Write_Font()
{
  const QString font = Declare_Auxiliary("QFont", "font");
  const TXmlElement element = xml.Get_Child_Element(property, "font", true);
  for (const TXmlElement &entry : element.childElements()) {
    // Qt 6 takes no weight number: the complete output writes a weight
    // name after setBold, or nothing where setBold says it.
    if (t.Mode().Writes_Weight_Names() && entry.tagName() == QLatin1String("weight"))
      continue;
    Write_Font_Entry(font, entry);
  }
  if (t.Mode().Writes_Weight_Names() && !element.isNull()) {
    const QString weight = t.Font_Weight_Statement(font, element);
    if (!weight.isEmpty())
      Setup(weight);
  }
  Construct(Call("setFont", font));
}

void TPropertyWriter::Write_Font_Entry(const QString &font, const TXmlElement &entry)
{
  const QString tag = entry.tagName();
  QString value = xml.Read_Node_Text(entry, true);
  bool enum_value = false;
  const QString font_setter = TTextCheck::Identifier(Font_Setter(tag, &enum_value), entry);
  if (font_setter == QLatin1String("Family")) {
    value = "QStringLiteral(\"" + TFormTranslator::Escape_Literal(value) + "\")";
  } else if (value.isEmpty()) {
    return;  // an empty entry sets nothing
  } else if (tag == QLatin1String("antialiasing")) {
    // An explicit style strategy wins wherever it stands, as in the designer.
    if (!entry.parentNode().firstChildElement("stylestrategy").isNull())
      return;
    value = value == QLatin1String("false") ? "QFont::NoAntialias" : "QFont::PreferDefault";
  } else if (enum_value) {
    TTextCheck::Identifier_Path(value, entry);
    if (!value.contains("::"))
      value = "QFont::" + value;
    value = t.Spelling().Enum_Text(value);
    if (value.isEmpty())
      return;
  } else {
    Raw_Value(value, entry);
  }
  Setup(QString("\t%1.set%2(%3);").arg(font, font_setter, value));
}

void TPropertyWriter::Write_Brush(const QString &method)
{
  const QString brush = Declare_Auxiliary("QBrush", "brush");
  result.source_classes.insert("QColor");
  const TXmlElement element = xml.Get_Child_Element(property, "brush", true);
  const QString style = TTextCheck::Identifier(xml.Read_Attribute(element, "brushstyle"), element);
  // A gradient or texture style is refused by setStyle; the complete output
  // builds the brush from the gradient or picture instead.
  if (t.Mode().Writes_Brush_Patterns() && t.Set_Brush_Pattern(brush, element)) {
    Construct(Call(method, brush));
    return;
  }
  Setup(QString("\t%1.setStyle(Qt::%2);").arg(brush, style));
  // Every part of the brush is given the colour of the whole brush; only a
  // colour part has one.
  const TXmlChildElements parts = element.childElements();
  const TPropertyValue color = parts.empty() ? TPropertyValue() : t.Read_Property_Value(property);
  for (const TXmlElement &part : parts) {
    if (!color.Is_Text())
      continue;
    const QString part_setter = TTextCheck::Identifier(Upper_First(part.tagName()), part);
    Setup(QString("\t%1.set%2(%3);").arg(brush, part_setter, color.code));
  }
  Construct(Call(method, brush));
}

void TPropertyWriter::Write_Size_Policy()
{
  const QString policy = result.Unique_Local_Name("size_policy");
  result.source_classes.insert("QSizePolicy");
  if (!result.setup_statements.isEmpty())
    Setup(QString());
  const TXmlElement element = xml.Get_Child_Element(property, "sizepolicy", true);
  for (const TXmlElement &part : element.childElements()) {
    const QString tag = part.tagName();
    // Old forms give the two policies as children; they go to the suffix.
    if (tag == QLatin1String("hsizetype") || tag == QLatin1String("vsizetype"))
      continue;
    const QString value = xml.Read_Node_Text(part, true);
    if (value.isEmpty())
      continue;
    QString part_setter = Upper_First(tag);
    if (tag == QLatin1String("horstretch"))
      part_setter = "HorizontalStretch";
    else if (tag == QLatin1String("verstretch"))
      part_setter = "VerticalStretch";
    TTextCheck::Identifier(part_setter, part);
    Setup(QString("\t%1.set%2(%3);").arg(policy, part_setter, Raw_Value(value, part)));
  }
  const QString horizontal = Size_Policy_Type(element, "hsizetype");
  const QString vertical = Size_Policy_Type(element, "vsizetype");
  Declare_Value_Object("QSizePolicy", policy,
                       QString("(QSizePolicy::%1,QSizePolicy::%2)").arg(horizontal, vertical));
  Construct(Call("setSizePolicy", policy));
}

// A policy from its attribute, or from the child element of old forms.
QString TPropertyWriter::Size_Policy_Type(const TXmlElement &size_policy, const QString &attribute)
{
  const QString text = xml.Read_Attribute(size_policy, attribute, true);
  if (!size_policy.hasAttribute(attribute)) {
    const TXmlElement child = xml.Get_Child_Element(size_policy, attribute, true);
    if (child.isNull())
      xml.Read_Attribute(size_policy, attribute);  // raises the missing-attribute error
    return Policy_Name(xml.Read_Node_Text(child), child);
  }
  return TTextCheck::Identifier(text, size_policy);
}

void TPropertyWriter::Write_Palette()
{
  const QString palette = Declare_Auxiliary("QPalette", "palette");
  result.source_classes.insert("QBrush");
  result.source_classes.insert("QColor");
  const TXmlElement element = xml.Get_Child_Element(property, "palette", true);
  static const char *const groups[][2] = {{"active", "Active"}, {"inactive", "Inactive"}, {"disabled", "Disabled"}};
  for (const auto &group : groups)
    Write_Palette_Group(palette, xml.Get_Child_Element(element, group[0], true), group[1]);
  Construct(QString());
  Construct(QString("\t%1->setPalette(%2);").arg(target, palette));
}

void TPropertyWriter::Write_Palette_Group(const QString &palette, const TXmlElement &group,
                                          const QString &group_name)
{
  Construct(QString());
  for (const TXmlElement &role : xml.Child_Elements(group, QStringLiteral("colorrole"))) {
    QString role_name = TTextCheck::Identifier(xml.Read_Attribute(role, "role"), role);
    role_name = t.Spelling().Enum_Text("QPalette::" + role_name).mid(int(qstrlen("QPalette::")));
    const TPropertyValue value = t.Read_Property_Value(role);
    QString brush;
    if (value.Is_Text()) {
      brush = result.Unique_Local_Name("brush");
      Declare_Value_Object("QBrush", brush, "(" + value.code + ")");
      if (t.Mode().Writes_Brush_Patterns())
        Set_Role_Brush_Style(brush, role);
    } else if (t.Mode().Writes_Brush_Patterns()) {
      // A gradient or texture brush.
      const TXmlElement element = xml.Get_Child_Element(role, "brush", true);
      if (element.isNull())
        continue;
      brush = result.Unique_Local_Name("brush");
      Declare_Value_Object("QBrush", brush, QString());
      if (!t.Set_Brush_Pattern(brush, element))
        continue;
    } else {
      continue;
    }
    Construct(QString("\t%1.setBrush(QPalette::%2,QPalette::%3,%4);").arg(palette, group_name, role_name, brush));
  }
}

// A colour brush of a palette role with a pattern other than solid.
void TPropertyWriter::Set_Role_Brush_Style(const QString &brush, const TXmlElement &role)
{
  const TXmlElement element = xml.Get_Child_Element(role, "brush");
  const QString style = TTextCheck::Identifier(xml.Read_Attribute(element, "brushstyle", true), element);
  if (!style.isEmpty() && style != QLatin1String("SolidPattern"))
    Setup(QString("\t%1.setStyle(Qt::%2);").arg(brush, style));
}

// The value as call arguments (a dynamic property's value as one
// expression); a null text for values that no call can take.
QString TPropertyWriter::Value_Arguments(const TPropertyValue &value, bool dynamic)
{
  switch (value.kind) {
  case TValueKind::None:
  case TValueKind::Dropped:
  case TValueKind::Icon: return QString();
  case TValueKind::Number: return QString::number(value.number);
  case TValueKind::Double: {
    const QString text = Double_Text(value.real);
    // QVariant(1) would hold an int, not a double.
    return dynamic && !text.contains('.') && !text.contains('e') ? text + ".0" : text;
  }
  case TValueKind::Rect: {
    // Setters other than setGeometry take a QRect only.
    const QRect &r = value.rect;
    return QString("QRect(%1,%2,%3,%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  }
  case TValueKind::Size: {
    const QSize &size = value.size;
    if (!dynamic && Has_Two_Int_Size_Setter(name))
      return QString("%1,%2").arg(size.width()).arg(size.height());
    result.source_classes.insert("QSize");
    return QString("QSize(%1,%2)").arg(size.width()).arg(size.height());
  }
  case TValueKind::Cursor_Shape:
  case TValueKind::Locale:
  case TValueKind::String:
  case TValueKind::Enum:
  case TValueKind::Bool:
  case TValueKind::Set:
  case TValueKind::Brush_Color:
  case TValueKind::Date_Time:
  case TValueKind::Time:
  case TValueKind::Date:
  case TValueKind::String_List:
  case TValueKind::Url:
  case TValueKind::Char:
  case TValueKind::Point:
  case TValueKind::Point_F:
  case TValueKind::Rect_F:
  case TValueKind::Size_F:
  case TValueKind::Pixmap:
  case TValueKind::Color:
  case TValueKind::Byte_Array:
  case TValueKind::Unsigned:
  case TValueKind::Long_Long:
  case TValueKind::Unsigned_Long_Long: return value.code;
  }
  return QString();
}

void TPropertyWriter::Place(const QString &statement)
{
  // A push button on a page that is added to its dialog once built finds
  // no dialog to be the default button of until then: the complete output
  // makes it the default once the form is built, as Qt's form compiler does.
  const bool late_default = setter == QLatin1String("Default") && t.Mode().Attaches_Pages_When_Built();
  if (Is_Connection_Setter(setter) || late_default)
    result.connection_statements.append(statement);
  else
    Construct(statement);
}

// What only the complete output writes for a value: an icon set under
// another name than icon, the margin of a layout (Qt 6 has no setMargin),
// or nothing for a value whose removed enum values left nothing. True when
// the property is done with.
bool TPropertyWriter::Complete_Value(const TPropertyValue &value, bool dynamic)
{
  if (value.kind == TValueKind::Dropped)
    return true;
  if (value.kind == TValueKind::Icon && t.Mode().Writes_Icon_Values()) {
    const QString icon = t.Declare_Icon(value.parts);
    if (dynamic) {
      result.source_classes.insert("QVariant");
      Place(QString("\t%1->setProperty(\"%2\",QVariant(%3));").arg(target, TFormTranslator::Escape_Literal(name), icon));
    } else {
      Place(Call("set" + setter, icon));
    }
    return true;
  }
  if (t.Mode().Writes_Contents_Margins() && !dynamic && value.kind == TValueKind::Number &&
      name == QLatin1String("margin") &&
      Is_Layout_Class(class_name)) {
    // Side margins given as well win, wherever they stand.
    for (int &margin : result.pending_margins)
      if (margin == -1)
        margin = value.number;
    return true;
  }
  return false;
}

void TPropertyWriter::Write_Generic()
{
  const TPropertyValue value = t.Read_Property_Value(property);
  const int margin = Margin_Index(setter);
  if (margin >= 0) {
    // Add_Layout writes all four margins in one setContentsMargins call.
    // Nothing has a setter of one margin: a widget's margins (Designer
    // keeps those of a widget that once held a layout) and a value that is
    // no number are not handled.
    if (value.kind == TValueKind::Number && Is_Layout_Class(class_name)) {
      result.pending_margins[margin] = value.number;
    } else if (value.kind == TValueKind::Number && t.Mode().Writes_Contents_Margins()) {
      // A widget has no setter for one side of its contents margins; the
      // complete output sets that side and keeps the others.
      static const char *const sides[] = {"left", "top", "right", "bottom"};
      QStringList arguments;
      for (int i = 0; i < 4; ++i)
        arguments.append(i == margin ? QString::number(value.number)
                                     : QString("%1->contentsMargins().%2()").arg(target, sides[i]));
      Place(Call("setContentsMargins", arguments.join(',')));
    } else {
      Not_Handled();
    }
    return;
  }
  if (Complete_Value(value, false))
    return;
  const QString arguments = Value_Arguments(value, false);
  if (arguments.isNull() && name == QLatin1String("shortcut") && Holds_Nothing(xml, property))
    return;  // an empty shortcut is the one every object has
  if (arguments.isNull()) {
    Not_Handled();
    return;
  }
  // The name only ever appears behind "set", so a keyword (default) is fine.
  if (name.at(0).isDigit() || !TTextCheck::Is_Identifier("set" + setter))
    TTextCheck::Refuse(name, property);
  // Qt's form compiler sets every translated text once the form is built:
  // a text browser's document then follows its source, which would
  // otherwise clear it.
  if (t.Mode().Sets_Documents_Last() && Is_Document_Setter(setter) && value.kind == TValueKind::String &&
      value.code.contains(QLatin1String("QApplication::translate("))) {
    result.connection_statements.append(Call("set" + setter, arguments));
    return;
  }
  Place(Call("set" + setter, arguments));
}

// A property the class has no setter for (stdset="0") is set by name.
void TPropertyWriter::Write_Dynamic()
{
  const TPropertyValue value = t.Read_Property_Value(property);
  if (Complete_Value(value, true))
    return;
  QString expression = Value_Arguments(value, true);
  if (expression.isNull()) {
    Not_Handled();
    return;
  }
  // The value elements that read as a text but are no QVariant of their
  // own: a locale is an argument list; a cursor shape and an enumerator
  // would pick a deleted or ambiguous QVariant constructor.
  QString variant = "QVariant(%1)";
  if (value.kind == TValueKind::Cursor_Shape) {
    result.source_classes.insert("QCursor");
    expression = "QCursor(" + expression + ")";
  } else if (value.kind == TValueKind::Locale) {
    result.source_classes.insert("QLocale");
    expression = "QLocale(" + expression + ")";
  } else if (value.kind == TValueKind::Enum) {
    variant = "QVariant::fromValue(%1)";
  }
  result.source_classes.insert("QVariant");
  Place(QString("\t%1->setProperty(\"%2\",%3);")
            .arg(target, TFormTranslator::Escape_Literal(name), variant.arg(expression)));
}

} // namespace

void TFormTranslator::Add_Property(const QString &target, const QString &class_name, const TXmlElement &property,
                                   int column)
{
  TPropertyWriter(*this, target, class_name, property, column).Write();
}
