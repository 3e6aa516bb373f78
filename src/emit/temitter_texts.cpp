// The texts of the four generated files and the declaration layout. Each
// text is built by appending to one string, so that a form with a hundred
// thousand objects costs no more than its size; the source's statements are
// not copied into a text at all: Write_Source streams them (Stream_Source).

#include "emit/temitter.h"
#include "ui/ttextcheck.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// A slot parameter text that already names its parameter ("int a",
// "const QString &text") keeps that name in the stub; appending "v1" as
// well would not compile. The text names a parameter when its last word is
// an identifier that follows a type: not a built-in type word and not after
// qualifiers alone ("unsigned long" and "const QString" are types).
bool Split_Parameter_Name(const QString &text, QString *type, QString *name)
{
  static const QSet<QString> type_words = {"bool", "char", "char16_t", "char32_t", "double", "float", "int",
                                           "long", "short", "signed", "unsigned", "void", "wchar_t"};
  static const QSet<QString> qualifiers = {"const", "volatile", "struct", "class", "enum", "typename",
                                           "signed", "unsigned", "long", "short"};
  const QString trimmed = text.trimmed();
  int start = trimmed.size();
  while (start > 0 && (trimmed.at(start - 1).isLetterOrNumber() || trimmed.at(start - 1) == '_'))
    --start;
  const QString last = trimmed.mid(start);
  if (last.isEmpty() || last.at(0).isDigit() || type_words.contains(last) || qualifiers.contains(last))
    return false;
  const QString head = trimmed.left(start).trimmed();
  if (head.isEmpty() || head.endsWith("::"))
    return false;
  bool only_qualifiers = true;
  for (const QString &word : head.split(' ', Qt::SkipEmptyParts))
    only_qualifiers = only_qualifiers && qualifiers.contains(word);
  if (only_qualifiers)
    return false;
  *type = head;
  *name = last;
  return true;
}


// Qt's own classes: Q followed by a capital (QGroupBox), or one of Qt's
// namespaces (QtCharts::QChartView).
bool Is_Qt_Class(const QString &name)
{
  if (name.size() < 2 || name.at(0) != 'Q')
    return false;
  const QChar second = name.at(1);
  if (second >= 'A' && second <= 'Z')
    return true;
  return name.startsWith("Qt") && name.size() > 2 && name.at(2) >= 'A' && name.at(2) <= 'Z' &&
         name.contains("::");
}

// The last part of a qualified name: the header that Qt installs for a
// namespaced class carries the bare class name.
QString Bare_Class_Name(const QString &name)
{
  const int separator = name.lastIndexOf("::");
  return separator < 0 ? name : name.mid(separator + 2);
}

bool Is_Word_Character(QChar c)
{
  return c == '_' || c.isLetterOrNumber();
}

void Append_Forward_Declaration(QString &out, const QString &class_name)
{
  const QStringList parts = class_name.split("::");
  for (int i = 0; i + 1 < parts.size(); ++i)
    out += "namespace " + parts.at(i) + " { ";
  out += "class " + parts.last() + ";";
  for (int i = 0; i + 1 < parts.size(); ++i)
    out += " }";
  out += '\n';
}

// A form class inside namespaces is written inside them, one block each.
void Append_Namespaces_Open(QString &out, const QStringList &namespaces)
{
  for (const QString &name : namespaces)
    out += "namespace " + name + " {\n";
  if (!namespaces.isEmpty())
    out += '\n';
}

void Append_Namespaces_Close(QString &out, const QStringList &namespaces)
{
  if (!namespaces.isEmpty())
    out += '\n';
  // The house style writes comments only as whole lines, so the blocks
  // close with a bare brace each.
  for (int i = 0; i < namespaces.size(); ++i)
    out += "}\n";
}

// Enough for the declarations of the constructor, so that the head of a
// large form's source grows without being copied again and again.
int Source_Head_Estimate(const TFormResult &result, int right_column)
{
  qint64 size = 4096;
  for (const TObjectDeclaration &declaration : result.Local_Objects())
    size += qMax(declaration.type.size() + 1, right_column) + declaration.name.size() + 4;
  return int(qMin<qint64>(size, std::numeric_limits<int>::max() / 2));
}

} // namespace

QString TEmitter::Class_Name() const
{
  return options.Class_Name(result.Form_Name());
}

bool TEmitter::Passes_Window_Flags(const QString &base_class, bool custom_widget)
{
  // Checked against the Qt 5.15 headers: the public widget classes whose
  // constructor takes (QWidget *, Qt::WindowFlags).
  static const QSet<QString> with_flags = {
      "QDialog",      "QDockWidget",   "QFileDialog",  "QFrame",          "QInputDialog",
      "QLabel",       "QMainWindow",   "QMdiSubWindow", "QOpenGLWidget",  "QPrintPreviewDialog",
      "QPrintPreviewWidget", "QProgressDialog", "QToolBox", "QWidget", "QWizard"};
  if (custom_widget)
    return false;
  return with_flags.contains(base_class) || !Is_Qt_Class(base_class);
}

bool TEmitter::Base_Passes_Flags() const
{
  return Passes_Window_Flags(result.Base_Class(), result.Custom_Widget(result.Base_Class()) != nullptr);
}

QString TEmitter::Align_Declaration(const QString &type, const QString &name, const QString &suffix) const
{
  QString line;
  Append_Declaration(line, type, name, suffix);
  return line;
}

void TEmitter::Append_Declaration(QString &out, const QString &type, const QString &name,
                                  const QString &suffix) const
{
  const int width = options.Tab_Stop();
  out += '\t';
  out += type;
  const int start = out.size();
  int tabs = 0;
  for (int column = type.size() + width; options.Right_Column() > column; column += width)
    ++tabs;
  // One resize instead of an append per tab: a form declares thousands.
  out.resize(start + tabs);
  std::fill(out.begin() + start, out.end(), QChar('\t'));
  // Past the column the name follows the type directly; where both meet in
  // identifier characters ("int" and "v1") that would fuse them into one
  // word and the code would not compile, so one tab keeps them apart.
  if (out.size() == start && !type.isEmpty() && !name.isEmpty() && Is_Word_Character(type.back()) &&
      Is_Word_Character(name.front()))
    out += '\t';
  out += name;
  out += suffix;
}

void TEmitter::Append_Include(QString &out, const QString &class_name) const
{
  const TCustomWidget *custom = result.Custom_Widget(class_name);
  if (custom != nullptr && !custom->header.isEmpty()) {
    if (custom->global)
      out += "#include <" + custom->header + ">\n";
    else
      out += "#include \"" + custom->header + "\"\n";
  } else {
    out += "#include <" + Bare_Class_Name(class_name) + ">\n";
  }
}

void TEmitter::Append_Signature_Lines(QString &out, bool slots) const
{
  QString name;
  QStringList parameters;
  for (int i = 0; slots ? result.Get_Slot(i, &name, &parameters) : result.Get_Signal(i, &name, &parameters); ++i) {
    QString line = "\n\tvoid " + name + "(" + parameters.join(',') + ");\n";
    line.replace("()", "(void)");
    out += line;
  }
}

QString TEmitter::Header_Text() const
{
  const QString guard = TFormOptions::Header_Guard(result.Form_Name());
  const QString base = result.Base_Class();
  const QString class_name = Class_Name();
  QString out;
  out += "\n#ifndef " + guard + "\n";
  out += "#define " + guard + "\n\n";
  Append_Include(out, base);
  for (const QString &parameter_class : Parameter_Classes())
    Append_Include(out, parameter_class);
  out += '\n';
  for (const QString &member_class : result.member_classes)
    Append_Forward_Declaration(out, member_class);
  out += '\n';
  Append_Namespaces_Open(out, result.Form_Namespaces());
  out += "class " + class_name + " : public " + base + "\n";
  out += "{\nQ_OBJECT\n\npublic:\n\n// CREATORS\n";
  const TOutputMode &mode = options.Mode();
  out += "\t" + class_name + "(const QWidget *parent=" + mode.Null_Pointer() +
         ", Qt::WindowFlags flags=Qt::WindowFlags());\n";
  out += "\t~" + class_name + "(void)" + mode.Destructor_End() + "\n\n";
  out += "// ACCESSORS\n\n// MANIPULATORS";
  out += QString("\n\n") + mode.Signals_Label() + "\n";
  Append_Signature_Lines(out, false);
  out += QString("\n") + mode.Slots_Label() + "\n";
  Append_Signature_Lines(out, true);
  out += "\nprivate:\n";
  QString type, name;
  for (int i = 0; result.Get_Member_Object(i, &type, &name); ++i)
    Append_Declaration(out, type, name, ";\n");
  out += "\n// NOT IMPLEMENTED\n";
  out += "\t" + class_name + "(const " + class_name + "&);\n";
  out += "\t" + class_name + "& operator=(const " + class_name + "&);\n";
  out += "};\n";
  Append_Namespaces_Close(out, result.Form_Namespaces());
  out += "\n#endif\n";
  return out;
}

QString TEmitter::Source_Head() const
{
  const QString class_name = Class_Name();
  const QString base = result.Base_Class();
  QString out;
  out.reserve(Source_Head_Estimate(result, options.Right_Column()));
  out += '\n';
  Append_Source_Includes(out);
  out += "\n#include \"" + paths.Base_Name() + ".h\"\n\n";
  Append_Namespaces_Open(out, result.Form_Namespaces());
  out += class_name + "::" + class_name + "(\n";
  Append_Declaration(out, "const QWidget", "*parent", ",\n");
  Append_Declaration(out, "const Qt::WindowFlags", "flags", ")\n");
  const bool passes_flags = Base_Passes_Flags();
  out += ":" + base + (passes_flags ? "(const_cast<QWidget*>(parent),flags)\n{\n" : "(const_cast<QWidget*>(parent))\n{\n");
  QString type, name;
  for (int i = 0; result.Get_Local_Object(i, &type, &name); ++i)
    Append_Declaration(out, type, name, ";\n");
  if (!passes_flags)
    out += "\tsetWindowFlags(windowFlags()|flags);\n";
  return out;
}

std::array<const TStatements *, 3> TEmitter::Statement_Groups() const
{
  return {&result.setup_statements, &result.construction_statements, &result.connection_statements};
}

QString TEmitter::Source_Tail() const
{
  const QString class_name = Class_Name();
  QString out = "}\n\n";
  out += class_name + "::~" + class_name + "(void)\n{\n}\n\n";
  Append_Slot_Bodies(out, class_name);
  if (!result.Form_Namespaces().isEmpty()) {
    out.chop(1);  // the blank line after the last function
    Append_Namespaces_Close(out, result.Form_Namespaces());
  }
  return out;
}

void TEmitter::Append_Source_Includes(QString &out) const
{
  // Two custom widgets from one header need it only once.
  QSet<QString> written;
  for (const QString &source_class : result.source_classes) {
    QString line;
    Append_Include(line, source_class);
    if (!written.contains(line)) {
      written.insert(line);
      out += line;
    }
  }
}

void TEmitter::Append_Slot_Bodies(QString &out, const QString &class_name) const
{
  QString name;
  QStringList parameters;
  for (int i = 0; result.Get_Slot(i, &name, &parameters); ++i) {
    if (parameters.isEmpty()) {
      out += "void " + class_name + "::" + name + "(void)\n{\n}\n\n";
      continue;
    }
    out += "void " + class_name + "::" + name + "(\n";
    QString unused;
    for (int p = 0; p < parameters.size(); ++p) {
      if (p > 0)
        out += ",\n";
      QString type, own_name;
      if (!Split_Parameter_Name(parameters.at(p), &type, &own_name)) {
        type = parameters.at(p);
        own_name = "v" + QString::number(p + 1);
      }
      Append_Declaration(out, type, own_name, QString());
      unused += "\tQ_UNUSED(" + own_name + ");\n";
    }
    out += ")\n{\n";
    if (options.Mode().Marks_Unused_Parameters())
      out += unused;
    out += "}\n\n";
  }
}

QString TEmitter::Main_Text() const
{
  const QString &base_name = paths.Base_Name();
  const QString class_name = result.Qualified_Class_Name(Class_Name());
  QString out;
  out += "\n";
  out += "#include <QApplication>\n";
  out += "#include <QIcon>\n";
  out += "#include <QStyleFactory>\n\n";
  out += "#include \"" + base_name + ".h\"\n\n";
  out += "int main(int argc, char *argv[])\n";
  out += "{\n";
  Append_Declaration(out, "int", "ret_value", ";\n\n");
  out += "\tQApplication app(argc, argv);\n\n";
  out += "#ifndef Q_OS_MAC\n";
  out += QString("\tQApplication::setStyle(QStyleFactory::create(") + options.Mode().Style_Name() + "));\n";
  out += "#endif\n\n";
  out += "\tapp.setWindowIcon(QIcon(QStringLiteral(\":/icons/" + base_name + ".png\")));\n\n";
  out += "\t" + class_name + " *w = new " + class_name + ";\n\n";
  out += "\tw->show();\n";
  out += "\tret_value = app.exec();\n\n";
  out += "\tdelete w;\n";
  out += "\treturn ret_value;\n";
  out += "}\n";
  return out;
}

QString TEmitter::Resource_Text() const
{
  QString out;
  out += "<!DOCTYPE RCC><RCC version=\"1.0\">\n";
  out += "\t<qresource prefix=\"/icons\">\n";
  out += "\t\t<file>" + paths.Base_Name() + ".png</file>\n";
  out += "\t</qresource>\n";
  out += "\t<qresource prefix=\"/gui\">\n";
  out += "\t</qresource>\n";
  out += "\t<qresource prefix=\"/images\">\n";
  out += "\t</qresource>\n";
  out += "</RCC>\n";
  return out;
}
