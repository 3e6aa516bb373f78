// Loading of the form, the version check and the walk over the top widget's
// children; the one place where XML failures end a translation.

#include "ui/tformtranslator.h"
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

// The name a layout or spacer of old forms carries as its objectName.
QString Object_Name_Text(const TXmlElement &element)
{
  for (const TXmlElement &property : element.childElements(QStringLiteral("property")))
    if (property.attribute("name") == QLatin1String("objectName"))
      return property.firstChildElement("string").text();
  return QString();
}

// Every name the form gives a widget, layout, spacer or action is reserved
// before the walk: an icon or an item declared early must not take the name
// of an object that comes later in the form, or the generated constructor
// would declare one name twice. The same pass makes the menus and actions
// below the top widget known to add-action entries that come before them.
void Reserve_Object_Names(TFormTranslator &t, const TXmlElement &top)
{
  static const QStringList tags = {"widget", "layout", "spacer", "action", "actiongroup"};
  for (TXmlElement element = top; !element.isNull(); element = Next_Element(element, top)) {
    if (!tags.contains(element.tagName()))
      continue;
    QString name = element.attribute("name");
    if (name.isEmpty())
      name = Object_Name_Text(element);
    if (!name.isEmpty())
      t.result.Reserve_Name(name);
    if (element != top)
      t.Note_Forward_Object(element);
  }
}

void Read_Top_Widget(TFormTranslator &t, const TXmlElement &top)
{
  const QString base_class = TTextCheck::Identifier_Path(t.xml.Read_Attribute(top, "class"), top);
  t.result.base_class = base_class == QLatin1String("Line") ? QString("QFrame") : base_class;
  t.result.form_name = TTextCheck::Identifier(t.xml.Read_Attribute(top, "name"), top);
  // The form's own object name is the first statement of its construction.
  const QString literal = TFormTranslator::Escape_Literal(t.result.form_name);
  t.result.construction_statements.append(QString("\tthis->setObjectName(QStringLiteral(\"%1\"));").arg(literal));
}

void Add_Top_Children(TFormTranslator &t, const TXmlElement &top)
{
  for (const TXmlElement &property : t.xml.Child_Elements(top, QStringLiteral("property")))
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
  if (t.Complete())
    t.Add_Z_Order(top);
  t.Add_Unused_Button_Groups();
  t.Add_Buddies();
}

bool Translate_Root(TFormTranslator &t, const TXmlElement &root)
{
  // Versions that are no number at all (nan included) fail like old ones.
  const double version = t.xml.Read_Attribute(root, "version").toDouble();
  if (!(version >= 4.0)) {
    t.result.error_message = "ERR:  UI file version not tested.";
    return false;
  }
  t.result.source_classes.insert("QApplication");
  t.Add_Custom_Widgets(root);
  t.Read_Layout_Defaults(root);
  t.Read_Button_Groups(root);
  const TXmlElement top = t.xml.Get_Child_Element(root, "widget", true);
  Read_Top_Widget(t, top);
  Reserve_Object_Names(t, top);
  Add_Top_Children(t, top);
  t.Add_Tab_Order(root);
  t.Add_Connections(root, t.result.form_name);
  t.Add_Declarations(root);
  t.result.Sort_Declarations();
  return true;
}

} // namespace

TFormTranslator::TFormTranslator(TFormResult &result) : result(result) {}

bool TFormTranslator::Translate_Form(const QString &path)
{
  try {
    xml.file_name = path;
    xml.Load_Form_File("ui");
    return Translate_Root(*this, xml.form_root);
  } catch (const TXmlFileException &exception) {
    result.error_message = exception.message;
    return false;
  }
}
