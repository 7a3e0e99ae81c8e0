#pragma once

#include <QString>

namespace halora {

// Whether `bookId` can name files: one plain file-name component that every supported system
// accepts as an ordinary file (no Windows device name, reserved character or trailing dot).
bool isValidBookId(const QString &bookId);

}  // namespace halora
