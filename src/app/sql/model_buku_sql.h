#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace halora {

// A row of "buku": one book on a member's shelf.
struct ModelBukuSql {
    QString idBuku;
    QString idUser;
    int lastPageSeen = 1;
    int totalPages = 0;
    QDateTime expired;
    QString status;
    std::optional<QString> assetSampulPath;
    std::optional<QString> assetBukuPath;
    QString judul;
    QString penulis;
    QString tipe;

    // Throws std::invalid_argument when a required column is missing or null.
    static ModelBukuSql fromJson(const QVariantMap &row);
    // The eleven columns, in table order.
    QList<QPair<QString, QVariant>> toJson() const;

    // ISO-8601 with milliseconds: UTC ends in "Z", local time carries no zone.
    static QString formatDateTime(const QDateTime &value);
    static std::optional<QDateTime> parseDateTime(const QString &text);

    bool operator==(const ModelBukuSql &other) const = default;
};

// A row of "buku_halaman_bintang": one marked page.
struct ModelStaredPagesSql {
    std::optional<qint64> id;
    std::optional<QString> idBuku;
    std::optional<QString> idUser;
    std::optional<int> halaman;

    static ModelStaredPagesSql fromJson(const QVariantMap &row);
    QList<QPair<QString, QVariant>> toJson() const;
};

}  // namespace halora
