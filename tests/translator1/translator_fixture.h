#ifndef FORMWRIGHT_TESTS_TRANSLATOR_FIXTURE_H
#define FORMWRIGHT_TESTS_TRANSLATOR_FIXTURE_H

// Small helpers for the translator tests: an XML snippet loaded as the
// translator's document, a form text written to a temporary file and
// translated, and outcomes turned into comparable texts.

#include "core/formloader.h"
#include "ttestrun.h"
#include "ui/tformtranslator.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>

namespace TFixture {

// The translator's form becomes the snippet; its root is returned.
inline TXmlElement Load(TFormTranslator &translator, const QString &snippet)
{
  QXmlStreamReader probe(snippet);
  probe.readNextStartElement();
  translator.form = TFormLoader().Load_Form_Data(snippet.toUtf8(), probe.name().toString());
  return translator.form.Root();
}

// The message of the exception an operation threw, or "ok".
inline QString Outcome(const std::function<void()> &operation)
{
  try {
    operation();
    return "ok";
  } catch (const TXmlFileException &exception) {
    return exception.message;
  }
}

// A whole form around the top widget's children.
inline QString Form(const QString &children, const QString &top_class = "QWidget",
                    const QString &version = "4.0", const QString &root_children = QString())
{
  return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"%1\">\n"
                 "<class>MainDialog</class>\n<widget class=\"%2\" name=\"MainDialog\">\n%3\n</widget>\n%4\n</ui>\n")
      .arg(version, top_class, children, root_children);
}

// Writes the form text to a temporary file and translates it.
inline bool Translate(TFormResult &result, const QString &form_text,
                      const TFormOptions &options = Test_Run::Options())
{
  QTemporaryDir folder;
  QFile file(folder.filePath("form.ui"));
  if (!file.open(QIODevice::WriteOnly))
    return false;
  file.write(form_text.toUtf8());
  file.close();
  return TFormTranslator(result, options).Translate_Form(file.fileName());
}

// The declarations of a list as "type name" texts, in list order.
inline QStringList Declarations(const TFormResult &result, bool members = false)
{
  QStringList texts;
  QString type, name;
  for (int i = 0; members ? result.Get_Member_Object(i, &type, &name) : result.Get_Local_Object(i, &type, &name); ++i)
    texts.append(type + " " + name);
  return texts;
}

}

#endif
