#include "storage/text_index.h"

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
    if (stream.status() != QDataStream::Ok || readMagic != magic || readVersion != version)
        return std::nullopt;
    // The list is read page by page: its stored count is checked against the bytes that follow
    // (each page takes at least four), so a damaged count never asks for a huge allocation.
    quint32 count = 0;
    stream >> count;
    const qint64 left = bytes.size() - stream.device()->pos();
    if (stream.status() != QDataStream::Ok || qint64(count) > left / 4)
        return std::nullopt;
    QStringList pages;
    pages.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        QString page;
        stream >> page;
        if (stream.status() != QDataStream::Ok)
            return std::nullopt;
        pages.append(page);
    }
    if (!stream.atEnd())
        return std::nullopt;
    return pages;
}

}  // namespace halora::text_index
