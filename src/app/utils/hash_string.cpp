/*
 * A single stateless wrapper over QCryptographicHash; toHex output is ASCII, so the Latin-1
 * decoding is exact.
 */
#include "utils/hash_string.h"

#include <QCryptographicHash>

namespace halora {

QString hashString(const QString &text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace halora
