#pragma once

#include <QByteArray>

namespace halora {

// A byte array for a whole book, its pages already mapped. Its memory is asked for in huge pages
// where the system allows it, and mapped in one call: touching a fresh 4 KiB page is expensive on
// virtual machines, and a book spans thousands.
QByteArray allocateLargeBuffer(qsizetype size);

}  // namespace halora
