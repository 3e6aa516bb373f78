// Loading of the form, the version check and the walk over the top widget's
// children; the one place where XML failures end a translation.

#include "ui/tformtranslator.h"

#include "core/formloader.h"
#include "ui/ttextcheck.h"

namespace {

// The element after current in document order within top, or null.
TXmlElement Next_Element(const TXmlElement &current, const TXmlElement &top)
{
  const TXmlElement child = current.firstChildElement();
  if (!child.isNull())
    return child;
  for (TXmlElement element = current; element != top; element = element.parentNode().toElement()) {
    const TXmlElement sibling = element.nextSiblingElement();
    if (!sibling.isNull())
      return sibling;
  }
  return TXmlElement();
}

} // namespace

QString TFormTranslator::Drawn_Name(const TXmlElement &element)
{
  const QString name = element.attribute("name");
  if (!name.isEmpty())
    return name;
  for (const TXmlElement &property : element.childElements(QStringLiteral("property")))
    if (property.attribute("name") == QLatin1String("objectName"))
      return property.firstChildElement("string").text();
  return name;
}

bool TFormTranslator::Is_Name_Property(const TXmlElement &element, const TXmlElement &property)
{
  return element.attribute("name").isEmpty() && property.attribute("name") == QLatin1String("objectName");
}

namespace {

// The elements that declare an object, with the kind each declares; null
// for every other element.
bool Declared_Kind(const TFormTranslator &t, const TXmlElement &element, TNameTable::TKind *kind)
{
  using TKind = TNameTable::TKind;
  const QString tag = element.tagName();
  if (tag == QLatin1String("widget"))
    *kind = t.Dispatch_Class(element.attribute("class")) == QLatin1String("QMenu") ? TKind::Menu : TKind::Widget;
  else if (tag == QLatin1String("layout"))
    *kind = TKind::Layout;
  else if (tag == QLatin1String("spacer"))
    *kind = TKind::Spacer;
  else if (tag == QLatin1String("action"))
    *kind = TKind::Action;
  else if (tag == QLatin1String("actiongroup"))
    *kind = TKind::Action_Group;
  else
    return false;
  return true;
}

// The button groups of the form, declared outside the widget tree.
template <typename THandler>
void For_Each_Button_Group(const TXmlElement &root, THandler handle)
{
  const TXmlElement groups = root.firstChildElement("buttongroups");
  for (TXmlElement group = groups.firstChildElement("buttongroup"); !group.isNull();
       group = group.nextSiblingElement("buttongroup"))
    handle(group);
}

// Every object of the form is declared in the name table before the walk,
// in document order, so that the first object drawn with a name keeps it
// and no generated name takes one that comes later in the form. The same
// pass makes the menus and actions below the top widget known to
// add-action entries that come before them.
void Declare_Object_Names(TFormTranslator &t, const TXmlElement &root, const TXmlElement &top)
{
  t.names.Reset(t.options.Class_Name(t.result.form_name), TFormOptions::Header_Guard(t.result.form_name));
  TNameTable::TKind kind;
  for (TXmlElement element = top; !element.isNull(); element = Next_Element(element, top))
    if (Declared_Kind(t, element, &kind))
      t.names.Note_Drawn(TFormTranslator::Drawn_Name(element));
  For_Each_Button_Group(root, [&t](const TXmlElement &group) { t.names.Note_Drawn(group.attribute("name")); });

  t.names.Declare_Form(TFormTranslator::Drawn_Name(top));
  for (TXmlElement element = Next_Element(top, top); !element.isNull(); element = Next_Element(element, top)) {
    if (!Declared_Kind(t, element, &kind))
      continue;
    const QString class_name = element.attribute("class");
    if (t.names.Declare(element, TFormTranslator::Drawn_Name(element), kind, class_name).isNull())
      continue;  // a nameless object is named when the walk reaches it
    t.Note_Forward_Object(element, *t.names.Declared(element));
  }
  For_Each_Button_Group(root, [&t](const TXmlElement &group) {
    t.names.Declare(group, group.attribute("name"), TNameTable::TKind::Button_Group, "QButtonGroup");
  });
}

void Read_Top_Widget(TFormTranslator &t, const TXmlElement &top)
{
  const QString base_class = TTextCheck::Identifier_Path(t.xml.Read_Attribute(top, "class"), top);
  t.result.base_class = base_class == QLatin1String("Line") ? QString("QFrame") : base_class;
  // A form class inside namespaces is named by its qualified name (a::b::Name):
  // the class goes into those namespaces and takes its name from the last part.
  // Forms of the first format name the top widget by its objectName property.
  QString name = TFormTranslator::Drawn_Name(top);
  if (name.isEmpty())
    name = t.xml.Read_Attribute(top, "name");
  QStringList parts = TTextCheck::Identifier_Path(name, top).split("::");
  // Only a name as the code spells it can clash: the namespaces as drawn,
  // the class with its prefix (a form QFileDialog is the class TQFileDialog).
  for (int i = 0; i + 1 < parts.size(); ++i)
    if (TNameTable::Is_Reserved_Word(parts[i]))
      TTextCheck::Refuse(name, top);
  const QString class_name = t.options.Class_Name(parts.last());
  if (TNameTable::Is_Reserved_Word(class_name))
    throw TXmlFileException(TTextCheck::Refusal_Message(class_name, "class"));
  t.result.form_name = parts.takeLast();
  t.result.form_namespaces = parts;
  // The form's own object name is the first statement of its construction;
  // a qualified name is joined by "__", as Qt's form compiler does.
  const QString literal = TFormTranslator::Escape_Literal(QString(name).replace("::", "__"));
  t.result.construction_statements.append(QString("\tthis->setObjectName(QStringLiteral(\"%1\"));").arg(literal));
}

void Add_Top_Children(TFormTranslator &t, const TXmlElement &top)
{
  for (const TXmlElement &property : t.xml.Child_Elements(top, QStringLiteral("property")))
    if (!TFormTranslator::Is_Name_Property(top, property))
      t.Add_Property("this", t.result.base_class, property, -1);
  // Actions come before layouts: a tool bar or menu inside a layout adds
  // them, so their pointers must already be set.
  t.Add_Actions_Of("this", top);
  for (const TXmlElement &layout : t.xml.Child_Elements(top, QStringLiteral("layout")))
    t.Add_Layout("this", layout, TFormTranslator::TLayoutMode::With_Parent);
  for (const TXmlElement &widget : t.xml.Child_Elements(top, QStringLiteral("widget")))
    t.Add_Widget("this", t.result.base_class, widget, TFormTranslator::TWidgetMode::Direct_Child);
  t.Flush_Deferred_Actions();
  for (const TXmlElement &addaction : t.xml.Child_Elements(top, QStringLiteral("addaction")))
    t.Add_Action_Entry("this", t.result.base_class, addaction);
  if (t.Mode().Writes_Z_Order())
    t.Add_Z_Order(top);
  t.Add_Unused_Button_Groups();
  t.Add_Buddies();
}

bool Translate_Root(TFormTranslator &t, const TXmlElement &root)
{
  // Versions that are no number at all (nan included) fail like old ones.
  const double version = t.xml.Read_Attribute(root, "version").toDouble();
  if (!(version >= 4.0)) {
    t.result.error_message = "UI file version not tested.";
    return false;
  }
  t.result.source_classes.insert("QApplication");
  t.Add_Custom_Widgets(root);
  t.Read_Layout_Defaults(root);
  t.Read_Button_Groups(root);
  const TXmlElement top = t.xml.Get_Child_Element(root, "widget", true);
  Read_Top_Widget(t, top);
  Declare_Object_Names(t, root, top);
  Add_Top_Children(t, top);
  t.Add_Tab_Order(root);
  t.Add_Connections(root, t.result.form_name);
  t.Add_Declarations(root);
  t.Add_Slots_By_Name();
  t.result.Sort_Declarations();
  return true;
}

} // namespace

TFormTranslator::TFormTranslator(TFormResult &result, const TFormOptions &options)
    : options(options), result(result), names(result, options)
{
}

bool TFormTranslator::Translate_Form(const QString &path)
{
  try {
    form = TFormLoader().Load_Form_File(path, "ui");
    return Translate_Root(*this, form.Root());
  } catch (const TXmlFileException &exception) {
    result.error_message = exception.message;
    return false;
  }
}
