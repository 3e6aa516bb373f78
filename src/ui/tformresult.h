#ifndef FORMWRIGHT_TFORMRESULT_H
#define FORMWRIGHT_TFORMRESULT_H

// The form translation result: everything the translator learned from one
// form, in the shape the emitters write it. Filled by TFormTranslator, read
// by the header and source writers and the project step.
//
// Promises: the read operations never change the record; the local object
// list is only ever appended to through Add_Local_Object (so that the name
// index behind Unique_Local_Name stays true); Unique_Local_Name never gives
// a reserved name; ordered sets iterate in ascending QString order.

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include "ui/tstatements.h"

#include <set>

struct TObjectDeclaration
{
  QString type;
  QString name;
  int pointer = 1;  // 1: declared as a pointer, 0: as a value
  QString suffix;   // written right after the name
};

struct TFunctionSignature
{
  QString name;
  QStringList parameters;
};

// A class declared in the form's <customwidgets>.
struct TCustomWidget
{
  QString class_name;
  QString extends;  // base class named by the form, may be empty
  QString header;   // header file to include, may be empty
  bool global = false;  // <header location="global">: include with <...>
  bool container = false;  // <container>1</container>: takes child widgets as its pages
};

class TFormResult
{
public:
  TFormResult();

  void Reset_Result();

  // Read operations for the emitters. The object readers give the name with
  // a leading "*" for pointers and the declarator suffix appended.
  bool Get_Local_Object(int index, QString *type, QString *name) const;
  bool Get_Member_Object(int index, QString *type, QString *name) const;
  bool Get_Signal(int index, QString *name, QStringList *parameters) const;
  bool Get_Slot(int index, QString *name, QStringList *parameters) const;
  QStringList Source_Classes() const;
  QStringList Member_Classes() const;
  QString Base_Class() const { return base_class; }
  QString Form_Name() const { return form_name; }
  // The namespaces of a form class declared inside them, outermost first.
  const QStringList &Form_Namespaces() const { return form_namespaces; }
  // The generated class name with the form's namespaces in front.
  QString Qualified_Class_Name(const QString &class_name) const;
  // The custom widget record of a class, or null when the form declares none.
  const TCustomWidget *Custom_Widget(const QString &class_name) const;

  // Writing side, used by the translator.
  void Add_Local_Object(const TObjectDeclaration &declaration);
  // The routing rule: members by object prefix, everything else local.
  void Add_Routed_Object(const QString &type, const QString &name, const QString &object_prefix);
  QString Unique_Local_Name(const QString &base);
  // A name the form gives one of its own objects: generated names keep
  // clear of it, also before that object is declared.
  void Reserve_Name(const QString &name) { reserved_names.insert(name); }
  bool Has_Local_Object(const QString &name) const { return local_names.contains(name); }
  void Sort_Declarations();

  // Fields, in the order of the record's description.
  const QVector<TObjectDeclaration> &Local_Objects() const { return local_objects; }
  QVector<TObjectDeclaration> member_objects;
  TStatements setup_statements;
  TStatements construction_statements;
  TStatements connection_statements;
  std::set<QString> source_classes;
  std::set<QString> member_classes;
  QVector<TFunctionSignature> signal_list;
  QVector<TFunctionSignature> slot_list;
  QString base_class;
  QString form_name;
  QStringList form_namespaces;
  int pending_margins[4] = {-1, -1, -1, -1};  // left, top, right, bottom
  QStringList menu_names;
  QStringList warnings;
  QString error_message;
  QMap<QString, TCustomWidget> custom_widgets;
  // Names the user declared by hand in the class a merging run keeps: no
  // object of the form takes one (set by the caller; Reset_Result keeps it).
  QSet<QString> user_names;

private:
  bool Is_Name_Taken(const QString &name) const;

  QVector<TObjectDeclaration> local_objects;
  QHash<QString, int> local_names;      // name -> count in local_objects
  QHash<QString, int> next_name_number; // base -> first suffix worth trying
  QSet<QString> reserved_names;
};

#endif
