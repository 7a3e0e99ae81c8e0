/*
 * Builds the service's request paths and asset URLs by appending one percent-encoded value to a
 * fixed route prefix, so a value such as "a/b" or "x?y" stays inside its own segment. Every
 * builder encodes through segment, and callers can check a finished path with hasDotSegment. The
 * asset builders also join a base URL, first dropping its trailing slashes.
 */
#include "api/api_path.h"

#include <QStringList>
#include <QUrl>
#include <algorithm>

namespace halora {

namespace {

// Removes every trailing slash, so "base//" becomes "base"; the routes appended later start with
// "/", which leaves exactly one separator between base and route.
QString trimmedBase(QString base) {
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

}  // namespace

// toPercentEncoding leaves "." unencoded because it is an unreserved character, so the exact
// values "." and ".." are handled first: each dot becomes "%2E", and ".." is sent as "%2E%2E". Any
// other value, including one with "/", "?" or "%", goes through toPercentEncoding.
QString APIPath::segment(const QString &value) {
    // "." and ".." would be read as dot segments and move the request elsewhere.
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        return QString(value).replace(QLatin1Char('.'), QStringLiteral("%2E"));
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

bool APIPath::hasDotSegment(const QString &path) {
    // Only the text before the first "?" is checked, so a query value is never counted. Each piece
    // is decoded before the comparison, so "%2E%2E", "%2e." and ".." all match, while "..." does
    // not.
    const QString pathOnly = path.section(QLatin1Char('?'), 0, 0);
    const QStringList segments = pathOnly.split(QLatin1Char('/'));
    return std::any_of(segments.cbegin(), segments.cend(), [](const QString &segment) {
        const QString decoded = QUrl::fromPercentEncoding(segment.toLatin1());
        return decoded == QLatin1String(".") || decoded == QLatin1String("..");
    });
}

QString APIPath::perpustakaanGetOne(const QString &kode) {
    return QStringLiteral("/perpustakaan/") + segment(kode);
}

QString APIPath::fakultasPerpustakaan(const QString &idPerpustakaan) {
    return QStringLiteral("/fakultas/perpustakaan/") + segment(idPerpustakaan);
}

QString APIPath::checkAccess(const QString &idPerpustakaan) {
    return QStringLiteral("/hak-akses/check-access-right/") + segment(idPerpustakaan);
}

QString APIPath::katalogBukuPerpustakaan(const QString &idPerpustakaan) {
    return QStringLiteral("/katalog-buku-perpustakaan/") + segment(idPerpustakaan);
}

QString APIPath::terbaru(const QString &idPerpustakaan) {
    return QStringLiteral("/buku-perpustakaan/terbaru/") + segment(idPerpustakaan);
}

QString APIPath::terpopuler(const QString &idPerpustakaan) {
    return QStringLiteral("/buku-perpustakaan/terpopuler/") + segment(idPerpustakaan);
}

QString APIPath::baruDibaca(const QString &idPerpustakaan) {
    return QStringLiteral("/buku-perpustakaan/baru-dibaca/") + segment(idPerpustakaan);
}

QString APIPath::allBukuPerpus(const QString &idPerpustakaan) {
    return QStringLiteral("/buku-perpustakaan/by-id/") + segment(idPerpustakaan);
}

QString APIPath::oneBukuPerpus(const QString &id) {
    return QStringLiteral("/buku-perpustakaan/") + segment(id);
}

QString APIPath::oneBuku(const QString &id) {
    return QStringLiteral("/buku/") + segment(id);
}

QString APIPath::oneBukuAnggota(const QString &id) {
    return QStringLiteral("/buku-anggota/") + segment(id);
}

QString APIPath::skemaSewa(const QString &bukuId) {
    // The id is a query value but still goes through segment, so a "&" or "=" in it is encoded and
    // cannot start another parameter.
    return QStringLiteral("/skema-sewa?bukuId=") + segment(bukuId);
}

QString APIPath::koleksi(const QString &idPerpustakaan) {
    return QStringLiteral("/koleksi/") + segment(idPerpustakaan);
}

QString APIPath::koleksiCheck(const QString &bukuId) {
    return QStringLiteral("/koleksi/check/") + segment(bukuId);
}

// With no library id this returns the bare "/wishlist", the path the create and delete wishlist
// calls use.
QString APIPath::wishlist(const std::optional<QString> &idPerpustakaan) {
    return idPerpustakaan ? QStringLiteral("/wishlist/") + segment(*idPerpustakaan)
                          : QStringLiteral("/wishlist");
}

QString APIPath::statusPoinMembaca(const QString &bukuId) {
    return QStringLiteral("/poin-membaca/cek-status/") + segment(bukuId);
}

QString APIPath::resensiPoinMembaca(const QString &bukuId) {
    return QStringLiteral("/poin-membaca/resensi/") + segment(bukuId);
}

QString APIPath::topupStatus(const QString &id) {
    return QStringLiteral("/topup/") + segment(id);
}

QString APIPath::redeemVoucher(const QString &kode) {
    return QStringLiteral("/voucher/redeem/") + segment(kode);
}

QString APIPath::publicAsset(const QString &baseUrl, const QString &id) {
    return trimmedBase(baseUrl) + QStringLiteral("/asset/public/") + segment(id);
}

QString APIPath::asset(const QString &baseUrl, const QString &id) {
    return trimmedBase(baseUrl) + QStringLiteral("/asset/") + segment(id);
}

// "/sample" comes after the encoded id, so an id "a/b" gives ".../buku/a%2Fb/sample".
QString APIPath::bookSample(const QString &baseUrl, const QString &id) {
    return trimmedBase(baseUrl) + QStringLiteral("/buku/") + segment(id) +
           QStringLiteral("/sample");
}

}  // namespace halora
