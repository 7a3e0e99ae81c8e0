/*
 * Gives every screen's route one named string constant, so code refers to a single spelling per
 * route. Each is an inline constant: one object shared by every translation unit that includes the
 * header.
 */
#pragma once

#include <QString>

namespace halora {

// The name of every screen's route. Controllers and screens need the names, not the table
// (`routes/app_routes.h`) that maps them onto pages.
namespace Routes {
// Router keys its route hash by these exact strings, so a name reaches a page only if the route
// table uses the same constant.
inline const QString splash = QStringLiteral("/splash");
inline const QString offline = QStringLiteral("/offline");
// Lookup is by whole key, so a name that begins with another, such as "/offline-read" and
// "/offline", or "/books" and "/book", never matches it.
inline const QString offlineRead = QStringLiteral("/offline-read");
inline const QString update = QStringLiteral("/update");
inline const QString authLibrary = QStringLiteral("/auth-library");
inline const QString authCariKode = QStringLiteral("/auth-cari-kode");
inline const QString peminat = QStringLiteral("/peminat");
inline const QString authUser = QStringLiteral("/auth-user");
inline const QString authRegister = QStringLiteral("/auth-register");
// The bare root path belongs to navigator; "/index" is a separate route.
inline const QString navigator = QStringLiteral("/");
inline const QString index = QStringLiteral("/index");
inline const QString statistik = QStringLiteral("/statistik");
inline const QString bukuSaya = QStringLiteral("/buku-saya");
inline const QString token = QStringLiteral("/token");
inline const QString buyToken = QStringLiteral("/buy-token");
inline const QString topupDetail = QStringLiteral("/topup-detail");
inline const QString highlight = QStringLiteral("/highlight");
inline const QString search = QStringLiteral("/search");
inline const QString books = QStringLiteral("/books");
inline const QString book = QStringLiteral("/book");
inline const QString read = QStringLiteral("/read");
inline const QString readCollection = QStringLiteral("/read-collection");
inline const QString category = QStringLiteral("/category");
inline const QString recommendation = QStringLiteral("/recommendation");
inline const QString wishlist = QStringLiteral("/wishlist");
inline const QString profile = QStringLiteral("/profile");
inline const QString editProfile = QStringLiteral("/edit-profile");
inline const QString kategoriMinat = QStringLiteral("/kategori-minat");
inline const QString resetPassword = QStringLiteral("/reset-password");
inline const QString faq = QStringLiteral("/faq");
inline const QString hapusAkun = QStringLiteral("/hapus-akun");
inline const QString aboutApp = QStringLiteral("/about-app");
inline const QString aboutLibrary = QStringLiteral("/about-library");
// The campus rules document, opened from "/about-library" with its asset id.
inline const QString tataTertib = QStringLiteral("/tata-tertib");
inline const QString transaksiDigital = QStringLiteral("/transaksi-digital");
inline const QString transaksiFisik = QStringLiteral("/transaksi-fisik");
}  // namespace Routes

}  // namespace halora
