/*
 * Serialises a list of page texts with QDataStream behind a fixed magic and version header. It
 * reads the list back only if the header matches and nothing follows the list.
 */
#include "reader/text_index.h"

#include <QDataStream>
#include <QIODevice>

namespace halora::text_index {

namespace {

constexpr quint32 magic = 0x484c5458;  // "HLTX"
constexpr quint32 version = 1;

}  // namespace

QByteArray encode(const QStringList &pages) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_4);
    stream << magic << version << pages;
    return bytes;
}

std::optional<QStringList> decode(const QByteArray &bytes) {
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_6_4);
    quint32 readMagic = 0, readVersion = 0;
    stream >> readMagic >> readVersion;
    // A blob that is too short or foreign fails here, before any page is read.
    if (stream.status() != QDataStream::Ok || readMagic != magic || readVersion != version)
        return std::nullopt;
    QStringList pages;
    stream >> pages;
    // Bytes left over after the list are treated as a bad blob, not ignored.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return pages;
}

}  // namespace halora::text_index
