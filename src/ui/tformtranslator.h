#ifndef FORMWRIGHT_TFORMTRANSLATOR_H
#define FORMWRIGHT_TFORMTRANSLATOR_H

// The form translator: walks one Qt Designer form and fills a TFormResult
// with declarations and statements. Its handlers are split by element family
// into files of their own:
//   translator_form.cpp        loading, version check, top-level walk
//   translator_values.cpp      property values (TPropertyValue) and string literals
//   tvaluespelling.*           how the two output modes spell a value
//   translator_properties.cpp  property statements and auxiliary objects
//   translator_widgets.cpp     widget tree, containers, actions, custom widgets
//   translator_layouts.cpp     layouts and spacers
//   translator_items.cpp       combo, list, tree and table items
//   translator_signals.cpp     tab order, connections, signals and slots
//   translator_groups.cpp      button groups and label buddies
//   translator_views.cpp       header attributes of item views
//   translator_complete.cpp    complete output: values, brushes, spellings
//   translator_complete_widgets.cpp  complete output: stacking order
//
// The handlers walk child elements with xml.Child_Elements (checked) or
// childElements() (on an element that may be null), never by hand; the one
// walk over the whole tree in document order is Next_Element, used by the
// name reservation in translator_form.cpp.
//
// Promises: every XML failure inside a handler is a TXmlFileException;
// Translate_Form catches it and returns false with the message in the
// result's error message. Nothing is written to disk.

#include "core/xmlreader.h"
#include "core/xmltree.h"
#include "ui/tformoptions.h"
#include "ui/tformresult.h"
#include "ui/tnametable.h"
#include "ui/tpropertyvalue.h"
#include "ui/tvaluespelling.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QVector>
#include <QString>
#include <QVariant>

#include <functional>

class TFormTranslator
{
public:
  enum class TWidgetMode { Layout_Child, Page, Direct_Child };
  // On_Layout_Widget: the layout of a widget that only holds it (see
  // Is_Layout_Widget); the margins it does not set are 0.
  enum class TLayoutMode { With_Parent, On_Layout_Widget, Nested };
  // A layout default of the form: its code (a number or a function call;
  // empty when the form gives none) and, when the form gives a function
  // and a number, the number: a layout's own value equal to it stands for
  // the function.
  struct TLayoutDefault
  {
    QString code;
    QString same_value;
  };
  // The options are copied: the translator reads them, never the run
  // settings.
  TFormTranslator(TFormResult &result, const TFormOptions &options);

  // Entry: loads the form at path and fills the result; false on failure.
  bool Translate_Form(const QString &path);

  // Property values (translator_values.cpp): the value element of element
  // (a property, a colour role, an attribute), read by the one reader table
  // and spelled by the output mode's spelling.
  TPropertyValue Read_Property_Value(const TXmlElement &element);
  // What the run's output mode writes, and how it spells a value.
  const TOutputMode &Mode() const { return options.Mode(); }
  TValueSpelling &Spelling()
  {
    return Mode().Is_Complete() ? static_cast<TValueSpelling &>(complete_spelling) : qt5_spelling;
  }
  const TValueSpelling &Spelling() const
  {
    return Mode().Is_Complete() ? static_cast<const TValueSpelling &>(complete_spelling) : qt5_spelling;
  }
  QString Render_String(const QString &escaped_text);
  // A form text as the body of a C++ string literal (only ASCII, escaped).
  static QString Escape_Literal(const QString &text);

  // A form text as a translate expression with its disambiguation and its
  // comment for translators (complete output only), or as a literal.
  QString Render_String(const QString &escaped_text, const QString &comment, const QString &extra_comment);

  // Complete output (translator_complete.cpp).
  // An enum value, or set of them, as Qt 5.15 and Qt 6 both spell it; a
  // value Qt 6 removed is replaced or dropped with a warning.
  QString Modern_Enum(const QString &value);
  QString Modern_Set(const QString &value);
  // A QIcon value object with one addFile setup line per entry; in the
  // complete output the one already made for the same files, if any.
  QString Declare_Icon(const QStringList &files);
  // The complete output makes one QIcon per distinct icon set of a form.
  // Icon_Key: what tells icon sets apart (their theme name and files);
  // empty in the default output, which shares none. Shared_Icon: the
  // variable made for a key, or empty.
  QString Icon_Key(const QStringList &files, const QString &theme) const;
  QString Shared_Icon(const QString &key) const;
  void Note_Shared_Icon(const QString &key, const QString &icon);
  // The setWeight line of a legacy <weight>, or empty when setBold says it.
  QString Font_Weight_Statement(const QString &font, const TXmlElement &font_element);
  // Setup lines giving a declared brush the gradient or texture of a
  // <brush>; false when it has neither.
  bool Set_Brush_Pattern(const QString &brush, const TXmlElement &brush_element);
  QString Declare_Gradient(const TXmlElement &gradient);
  // Complete output (translator_complete_widgets.cpp): the raise() calls of
  // a widget's <zorder> list (or the form's), once its children are made.
  void Add_Z_Order(const TXmlElement &widget);

  // Property statements (translator_properties.cpp).
  void Add_Property(const QString &target, const QString &class_name, const TXmlElement &property,
                    int column);
  QString Unique_Local_Name(const QString &base) { return result.Unique_Local_Name(base); }
  // Declares an object of the form: a member when its name has the object
  // prefix, else a local of the constructor.
  void Add_Routed_Object(const QString &type, const QString &name)
  {
    result.Add_Routed_Object(type, name, options.Object_Prefix());
  }

  // Widget tree (translator_widgets.cpp).
  void Add_Custom_Widgets(const TXmlElement &root);
  // Gives the variable the widget was declared with.
  QString Add_Widget(const QString &parent, const QString &parent_class, const TXmlElement &widget,
                     TWidgetMode mode);
  void Add_Action(const QString &parent, const TXmlElement &action);
  // An <actiongroup>: the group on parent, its properties, then its actions
  // (and nested groups) with the group as their parent.
  void Add_Action_Group(const QString &parent, const TXmlElement &group);
  // The <action> and <actiongroup> children of a widget (or of the form,
  // with parent "this"), after one empty entry when there are any.
  void Add_Actions_Of(const QString &parent, const TXmlElement &widget);
  void Add_Tab_Pages(const QString &name, const QString &class_name, const TXmlElement &widget);
  // One <addaction> of a widget, or of the form itself with target "this".
  void Add_Action_Entry(const QString &target, const QString &class_name, const TXmlElement &addaction);
  // "\t<variable>->setObjectName(QStringLiteral("<object name>"));" after
  // a creation.
  void Add_Object_Name(const QString &variable);

  // Layouts (translator_layouts.cpp).
  // Add_Layout and Add_Spacer give the name the object was declared with.
  QString Add_Layout(const QString &parent, const TXmlElement &layout, TLayoutMode mode);
  void Add_Layout_Item(const QString &parent, const QString &layout_name, const QString &layout_class,
                       const TXmlElement &item);
  QString Add_Spacer(const TXmlElement &spacer);
  // The form's <layoutdefault> and <layoutfunction>: the spacing and margin
  // a layout gets when it sets none of its own.
  void Read_Layout_Defaults(const TXmlElement &root);

  // Item widgets (translator_items.cpp).
  void Add_Combo_Items(const QString &widget, const TXmlElement &element);
  void Add_Complete_Combo_Items(const QString &widget, const TXmlElement &element);
  void Add_List_Items(const QString &widget, const TXmlElement &element);
  void Add_Tree_Header(const QString &widget, const TXmlElement &element);
  void Add_Tree_Items(const QString &parent, const TXmlElement &element);
  void Add_Table_Columns(const QString &widget, const TXmlElement &element);
  void Add_Table_Rows(const QString &widget, const TXmlElement &element);
  void Add_Table_Items(const QString &widget, const TXmlElement &element);

  // Signals, slots, connections, tab order (translator_signals.cpp).
  void Add_Tab_Order(const TXmlElement &root);
  void Add_Connections(const TXmlElement &root, const QString &form_name);
  void Add_Declarations(const TXmlElement &root);
  // After the connections: the complete output connects the slots named
  // on_<object>_<signal> as Qt's form compiler does; the default output
  // warns once when the form declares such a slot.
  void Add_Slots_By_Name();
  // The warning of the default output for slots of that shape, each given
  // as "'name(parameters)'".
  static QString Slots_By_Name_Warning(const QStringList &quoted_slots);
  // Whether a slot name has the shape connectSlotsByName connects: on_,
  // an object (is_object), _, a signal name.
  static bool Has_Slot_By_Name_Shape(const QString &slot, const std::function<bool(const QString &)> &is_object);
  void Parse_Signal(const QString &text);
  void Parse_Slot(const QString &text);

  // Button groups and buddies (translator_groups.cpp).
  void Read_Button_Groups(const TXmlElement &root);
  // The group a button's buttonGroup attribute names: made when its first
  // button is, then given the button.
  void Add_To_Button_Group(const QString &button, const QString &class_name, const TXmlElement &widget);
  void Note_Buddy(const QString &label, const QString &buddy);
  // After the widget tree: the groups no button named, then the buddies.
  void Add_Unused_Button_Groups();
  void Add_Buddies();

  // Item views (translator_views.cpp): the header attributes, after the
  // view's own properties.
  void Add_Header_Attributes(const QString &name, const QString &class_name, const TXmlElement &widget);

  // The name the form draws for an element: its name attribute or, in forms
  // of the first format, which leave it out, its objectName property.
  static QString Drawn_Name(const TXmlElement &element);
  // Whether property is the objectName property that names element (it is
  // then not written again).
  static bool Is_Name_Property(const TXmlElement &element, const TXmlElement &property);

  // Whether class_name is base or, by Qt's classes and the form's custom
  // widgets, derives from it.
  bool Is_Kind_Of(const QString &class_name, const QString &base) const;

  // The class a widget class is dispatched as: itself, or for a custom
  // widget the nearest class it extends that has special handling.
  QString Dispatch_Class(const QString &class_name) const;
  // Whether a widget of class_name under the widget being built is a
  // layout widget: its layout's margins default to 0.
  bool Is_Layout_Widget(const QString &class_name, const TXmlElement &widget) const;

  // Before the walk, for every widget and action element of the form: its
  // menus are known to every add-action entry, and an entry naming a menu
  // or action not made yet waits until the widget tree is built, or the
  // pointer it reads would not be set yet.
  void Note_Forward_Object(const TXmlElement &element, const TNameTable::TEntry &entry);
  // The add-action statements that waited, after one empty entry.
  void Flush_Deferred_Actions();

private:
  // Widget tree: a hash beside result.menu_names for the add-action lookup.
  bool Is_Menu_Name(const QString &name);
  void Note_Menu_Name(const QString &name);
  QSet<QString> menu_index;
  int menu_index_size = 0;
  // Menus and actions of the form not created yet, and the add-action
  // statements that wait for them.
  QSet<QString> pending_names;
  QStringList deferred_actions;
  // Icon sets made so far (Icon_Key -> variable), complete output only.
  QHash<QString, QString> shared_icons;
  // The classes of the widgets being built, outermost first; the form
  // itself (result.base_class) is not on it.
  QStringList widget_chain;
  TLayoutDefault default_spacing;
  TLayoutDefault default_margin;
  // Button groups of the form by name, in the order declared, and whether
  // each has been made yet.
  struct TButtonGroup
  {
    TXmlElement element;
    bool made = false;
  };
  QHash<QString, TButtonGroup> button_groups;
  QStringList button_group_order;
  // The buddies waiting for the tree to stand: the label's variable and
  // the name the form draws for its buddy.
  QVector<QPair<QString, QString>> buddies;
  TQt5Spelling qt5_spelling{*this};
  TCompleteSpelling complete_spelling{*this};

public:

  const TFormOptions options;
  TFormResult &result;
  // The form being translated: every element a handler holds is in it.
  TXmlTree form;
  TXmlReader xml;
  // The names the form declares (filled before the walk).
  TNameTable names;
};

#endif
