/*
 * Converts rows read from SQLite (column name to QVariant) into the shelf and marked-page structs,
 * and back into column-value pairs for inserts and updates. Dates are stored as ISO-8601 text,
 * which formatDateTime writes and parseDateTime reads.
 */
#include "sql/model_buku_sql.h"

#include <QTimeZone>
#include <stdexcept>

namespace halora {

namespace {

QVariant required(const QVariantMap &row, const char *column) {
    const QVariant value = row.value(QLatin1String(column));
    // A column absent from the map also yields a null QVariant, so a missing column and NULL are
    // treated alike.
    if (value.isNull())
        throw std::invalid_argument(std::string("the column ") + column + " is empty");
    return value;
}

std::optional<QString> optionalText(const QVariantMap &row, const char *column) {
    const QVariant value = row.value(QLatin1String(column));
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

QVariant orNull(const std::optional<QString> &value) {
    return value ? QVariant(*value) : QVariant();
}

}  // namespace

QString ModelBukuSql::formatDateTime(const QDateTime &value) {
    // A local time keeps its wall-clock reading; any other spec is converted, so 17:00 at +07:00
    // is stored as 10:00:00.000Z.
    if (value.timeSpec() == Qt::LocalTime)
        return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    return value.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

std::optional<QDateTime> ModelBukuSql::parseDateTime(const QString &text) {
    // Qt reads a trailing Z back as UTC and text with no suffix as local time, so a value written
    // by formatDateTime parses back to the same spec.
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

ModelBukuSql ModelBukuSql::fromJson(const QVariantMap &row) {
    ModelBukuSql model;
    model.idBuku = required(row, "id_buku").toString();
    model.idUser = required(row, "id_user").toString();
    // Every column except the two asset paths is required here, including last_page_seen and
    // expired.
    model.lastPageSeen = required(row, "last_page_seen").toInt();
    model.totalPages = required(row, "total_pages").toInt();
    // An expired text that is present but not ISO-8601 also throws.
    const auto expired = parseDateTime(required(row, "expired").toString());
    if (!expired)
        throw std::invalid_argument("the column expired is not a date-time");
    model.expired = *expired;
    model.status = required(row, "status").toString();
    model.assetSampulPath = optionalText(row, "asset_sampul_path");
    model.assetBukuPath = optionalText(row, "asset_buku_path");
    model.judul = required(row, "judul").toString();
    model.penulis = required(row, "penulis").toString();
    model.tipe = required(row, "tipe").toString();
    return model;
}

QList<QPair<QString, QVariant>> ModelBukuSql::toJson() const {
    // The autoincrement id is left out, so an insert lets SQLite assign it and an update does not
    // rewrite it.
    return {
        {QStringLiteral("id_buku"), idBuku},
        {QStringLiteral("id_user"), idUser},
        {QStringLiteral("last_page_seen"), lastPageSeen},
        {QStringLiteral("total_pages"), totalPages},
        {QStringLiteral("expired"), formatDateTime(expired)},
        {QStringLiteral("status"), status},
        {QStringLiteral("asset_sampul_path"), orNull(assetSampulPath)},
        {QStringLiteral("asset_buku_path"), orNull(assetBukuPath)},
        {QStringLiteral("judul"), judul},
        {QStringLiteral("penulis"), penulis},
        {QStringLiteral("tipe"), tipe},
    };
}

ModelStaredPagesSql ModelStaredPagesSql::fromJson(const QVariantMap &row) {
    ModelStaredPagesSql model;
    // A column that is missing or NULL leaves its field empty; nothing here throws.
    if (const QVariant id = row.value(QStringLiteral("id")); !id.isNull())
        model.id = id.toLongLong();
    model.idBuku = optionalText(row, "id_buku");
    model.idUser = optionalText(row, "id_user");
    if (const QVariant page = row.value(QStringLiteral("halaman")); !page.isNull())
        model.halaman = page.toInt();
    return model;
}

QList<QPair<QString, QVariant>> ModelStaredPagesSql::toJson() const {
    return {
        {QStringLiteral("id"), id ? QVariant(*id) : QVariant()},
        {QStringLiteral("id_buku"), orNull(idBuku)},
        {QStringLiteral("id_user"), orNull(idUser)},
        {QStringLiteral("halaman"), halaman ? QVariant(*halaman) : QVariant()},
    };
}

}  // namespace halora
