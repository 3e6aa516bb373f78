#include "translator_fixture.h"
class TTestTranslatorform : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TTestTranslatorform)
#include "test_translator_form.moc"
