#ifndef FORMWRIGHT_XMLFASTREAD_H
#define FORMWRIGHT_XMLFASTREAD_H

// The direct reader of a form: it builds the form tree straight from the
// bytes of a form in the shape nearly every form has (UTF-8, no document
// type, no instructions inside, ASCII names without prefixes), several
// times faster than the stream reader's pass, and makes the tree that pass
// makes. It promises never to take a form the stream reader would refuse or
// read differently: on anything else it declines, and the stream reader
// reads the form and gives the messages (parse errors, the guard's
// refusals).

#include "core/xmltree.h"

#include <QtGlobal>

#include <optional>

namespace TXmlFastRead {

// The tree of the form in data, or none when the stream reader is to read
// it.
std::optional<TXmlTree> Read(const char *data, qint64 size);

} // namespace TXmlFastRead

#endif
