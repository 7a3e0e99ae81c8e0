#pragma once

#include <QString>
#include <optional>

namespace halora {

// The service's paths with a variable part. Every variable part is percent-encoded for its place:
// as one path segment, or as a query value in skemaSewa.
struct APIPath {
    static QString perpustakaanGetOne(const QString &kode);
    static QString fakultasPerpustakaan(const QString &idPerpustakaan);
    static QString checkAccess(const QString &idPerpustakaan);
    static QString katalogBukuPerpustakaan(const QString &idPerpustakaan);
    static QString terbaru(const QString &idPerpustakaan);
    static QString terpopuler(const QString &idPerpustakaan);
    static QString baruDibaca(const QString &idPerpustakaan);
    static QString allBukuPerpus(const QString &idPerpustakaan);
    static QString oneBukuPerpus(const QString &id);
    static QString oneBuku(const QString &id);
    static QString oneBukuAnggota(const QString &id);
    static QString skemaSewa(const QString &bukuId);
    static QString koleksi(const QString &idPerpustakaan);
    static QString koleksiCheck(const QString &bukuId);
    static QString wishlist(const std::optional<QString> &idPerpustakaan = std::nullopt);
    static QString statusPoinMembaca(const QString &bukuId);
    static QString resensiPoinMembaca(const QString &bukuId);
    static QString topupStatus(const QString &id);
    static QString redeemVoucher(const QString &kode);

    // Complete URLs on the service base URL.
    static QString publicAsset(const QString &baseUrl, const QString &id);
    static QString asset(const QString &baseUrl, const QString &id);
    static QString bookSample(const QString &baseUrl, const QString &id);

    // One path segment, percent-encoded ("a/b" stays one segment).
    static QString segment(const QString &value);
    // Whether a path (as built here, percent-encoded) has a segment "." or "..", in any
    // spelling: HTTP stacks and servers resolve those, so an id "..", even encoded, could move a
    // call to another endpoint. Such calls are refused instead of sent.
    static bool hasDotSegment(const QString &path);
};

}  // namespace halora
