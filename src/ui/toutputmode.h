#ifndef FORMWRIGHT_TOUTPUTMODE_H
#define FORMWRIGHT_TOUTPUTMODE_H

// The output mode of a run, the one place that says what the two modes
// write differently, for the translator and the emitters alike: the default
// output writes the house code (Qt 5); the complete output builds every form
// element as drawn, in code that builds on Qt 5.15 and Qt 6 and under strict
// flags (QT_NO_KEYWORDS, QT_NO_CAST_FROM_ASCII), and keeps the translators'
// comments. Every difference of the modes is one function here; how a
// value is spelled in each mode is TValueSpelling's.
//
// Promises: a mode never changes once made; the default mode writes what
// the house style always wrote.

class TOutputMode
{
public:
  explicit constexpr TOutputMode(bool complete) : complete(complete) {}

  bool Is_Complete() const { return complete; }

  // The translator.
  // Whether the value classes beyond those of the house output (dates,
  // points, string lists ...) are read at all.
  bool Reads_Value_Classes() const { return complete; }
  // Whether an icon set of a property other than icon, a page's icon and a
  // combo item's icon are written (as a QIcon value).
  bool Writes_Icon_Values() const { return complete; }
  // The third argument of a translate call, and the comment for translators
  // before it, are written.
  bool Writes_Translator_Comments() const { return complete; }
  // A font weight as a weight name after setBold, not as a Qt 5 number.
  bool Writes_Weight_Names() const { return complete; }
  // Gradient and texture brushes (of a brush property or a palette role).
  bool Writes_Brush_Patterns() const { return complete; }
  // A layout's margin, and a widget's side margin, through
  // setContentsMargins (Qt 6 has no setMargin).
  bool Writes_Contents_Margins() const { return complete; }
  // A combo box's completion properties through its completer (Qt 6 took
  // them from the box).
  bool Writes_Completer() const { return complete; }
  // One addItem call per combo item, with its icon.
  bool Adds_Combo_Items_Singly() const { return complete; }
  // The raise() calls of a <zorder> list.
  bool Writes_Z_Order() const { return complete; }
  // insertToolBarBreak for a tool bar that starts a row.
  bool Writes_Tool_Bar_Breaks() const { return complete; }
  // Separators of a menu bar.
  bool Writes_Menu_Bar_Separators() const { return complete; }
  // A scroll area's page attached once it is built (a tool box's always is).
  bool Attaches_Scroll_Area_Pages_When_Built() const { return complete; }
  // The pages of tab widgets, stacks, dock widgets, wizards and MDI areas
  // attached once they are built (a tool box's always are).
  bool Attaches_Pages_When_Built() const { return complete; }
  // A text edit's translated document (html, plainText, markdown) set
  // after the construction, with the texts, so that a source set in the
  // construction does not clear it.
  bool Sets_Documents_Last() const { return complete; }
  // A button group that a button names and the form does not declare.
  bool Makes_Undeclared_Button_Groups() const { return complete; }
  // The constructor ends by connecting the slots named on_<object>_<signal>.
  bool Connects_Slots_By_Name() const { return complete; }

  // The emitters: the macro names that remain under QT_NO_KEYWORDS, nullptr
  // for the null pointer, override on the destructor, the style name as a
  // literal that QT_NO_CAST_FROM_ASCII accepts, and slot stubs that mark
  // their parameters as unused.
  const char *Signals_Label() const { return complete ? "Q_SIGNALS:" : "signals:"; }
  const char *Slots_Label() const { return complete ? "private Q_SLOTS:" : "private slots:"; }
  const char *Null_Pointer() const { return complete ? "nullptr" : "0"; }
  const char *Destructor_End() const { return complete ? " override;" : ";"; }
  const char *Style_Name() const { return complete ? "QStringLiteral(\"fusion\")" : "\"fusion\""; }
  bool Marks_Unused_Parameters() const { return complete; }

private:
  bool complete;
};

#endif
