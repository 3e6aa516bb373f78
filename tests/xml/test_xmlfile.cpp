#include "core/xmlfile.h"

#include <QtTest>

class TestXmlFile : public QObject
{
  Q_OBJECT

private slots:
  void Loads_Data();
};

void TestXmlFile::Loads_Data()
{
  TXmlFile xml;
  xml.Load_Data("<ui version=\"4.0\"/>", "ui", nullptr, true);
  QCOMPARE(xml.root.tagName(), QString("ui"));
}

QTEST_APPLESS_MAIN(TestXmlFile)
#include "test_xmlfile.moc"
