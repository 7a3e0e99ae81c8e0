#pragma once

#include <QString>

namespace halora {

// The SHA-256 digest of the text's UTF-8 bytes as 64 lower-case hexadecimal digits. Passwords
// leave the client only in this form.
QString hashString(const QString &text);

}  // namespace halora
