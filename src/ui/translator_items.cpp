#include "ui/tformtranslator.h"

void TFormTranslator::Add_Combo_Items(const QString &, const QDomElement &) {}
void TFormTranslator::Add_List_Items(const QString &, const QDomElement &) {}
void TFormTranslator::Add_Tree_Header(const QString &, const QDomElement &) {}
void TFormTranslator::Add_Tree_Items(const QString &, const QDomElement &) {}
void TFormTranslator::Add_Table_Columns(const QString &, const QDomElement &) {}
void TFormTranslator::Add_Table_Rows(const QString &, const QDomElement &) {}
void TFormTranslator::Add_Table_Items(const QString &, const QDomElement &) {}
void TFormTranslator::Insert_Statement(int, int, const QString &) {}
