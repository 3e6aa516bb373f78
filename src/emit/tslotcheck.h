#ifndef FORMWRIGHT_TSLOTCHECK_H
#define FORMWRIGHT_TSLOTCHECK_H

// The slots of an edited class that Qt would connect by their names
// (on_<object>_<signal>, "Go to slot..." in Qt's designer writes them) but
// that nothing connects: the default output does not end the constructor
// with connectSlotsByName, so such a slot never fires. Read from the
// user's header and source as a line scan, not a parser.
//
// Promises: a slot is named only when the header declares it in a slots
// section, its object part is one of the objects given, and neither the
// class files nor the other texts given name it anywhere but in its
// declaration and its definition (a connect of the user's or of the form
// counts as connected). Each once, as "'name(parameters)'", in the
// header's order.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

class TSlotCheck
{
public:
  static QStringList Unconnected_Slots(const QByteArray &header, const QByteArray &source, const QString &connections,
                                       const QSet<QString> &objects);
};

#endif
