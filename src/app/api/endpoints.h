/*
 * Declares one free function per service route in halora::endpoints. Each takes the shared
 * APIClient by reference plus that route's inputs, and returns a Call: a halora::Task that
 * resolves to an APIResponse of the route's record type from feature_records.h and its includes.
 * Routes with no record type of their own give back the reply object as RawObject, or NoData. Only
 * authValidate, getAllBukuPerpustakaan and the three wishlist calls accept a CancelToken, which
 * defaults to null; the other calls have no such parameter.
 */
#pragma once

#include <optional>
#include "core/task.h"

#include "api/api_client.h"
#include "api/records/feature_records.h"

// Every conversation with the service, one typed operation per route. Each builds its path, body
// and query and hands them to the client, returning its response unchanged.
namespace halora::endpoints {

// Call<T> is shorthand only: Call<Wishlist> and halora::Task<APIResponse<Wishlist>> are the same
// type, as the spelled-out declaration of downloadSampul shows.
template <class T>
using Call = halora::Task<APIResponse<T>>;
using RawObject = QJsonObject;

// Sign-in, account and profile.
Call<AuthValidate> authValidate(APIClient &client, CancelToken *cancel = nullptr);
// The order is library id, password, then username. All three are QString, so a swapped argument
// still compiles.
Call<AuthLogin> login(APIClient &client, const QString &idPerpustakaan, const QString &password,
                      const QString &username);
Call<AuthForgot> forgotPassword(APIClient &client, const QString &email);
// profil is the only optional member. The other members are plain strings, where an empty string
// still counts as a given value.
struct RegisterForm {
    QString username;
    QString email;
    QString password;
    QString nama;
    QString kodePerpustakaan;
    QString noTelepon;
    std::optional<QJsonObject> profil;
};
// "register" is a reserved word in C++.
Call<AuthRegister> registerAccount(APIClient &client, const RegisterForm &form);
Call<RawObject> logout(APIClient &client);
Call<AuthProfile> authProfile(APIClient &client);
// Each member is a std::optional, so an unset member and one set to an empty string or empty list
// are different states.
struct ProfileUpdate {
    std::optional<QString> nama;
    std::optional<QString> noTelepon;
    std::optional<QString> jenisKelamin;
    std::optional<QJsonObject> profil;
    std::optional<QStringList> kategoriMinat;
};
Call<AuthProfile> updateYourProfile(APIClient &client, const ProfileUpdate &update);
// Both passwords are QString and the new one comes first, so swapping them still compiles.
Call<AuthChangePassword> changePassword(APIClient &client, const QString &newPassword,
                                        const QString &currentPassword);
Call<RawObject> updateFotoProfil(APIClient &client, const QString &path);
Call<RawObject> deleteFotoProfil(APIClient &client);
Call<RawObject> hapusAkunSaya(APIClient &client);

// Campus libraries and access rights.
Call<DaftarPerpustakaanPublik> getPerpustakaanPublik(APIClient &client);
Call<Perpustakaan> getOnePerpustakaan(APIClient &client, const QString &kode);
Call<BannerDefault> getBannerDefault(APIClient &client);
Call<DaftarFakultas> getFakultasPerpustakaan(APIClient &client, const QString &idPerpustakaan);
// The five QString parameters are in alphabetical order of their names, and a mix-up between them
// compiles without warning.
Call<Peminat> daftarPeminat(APIClient &client, const QString &asalKampus, const QString &email,
                            const QString &nama, const QString &noWhatsapp, const QString &prodi);
Call<ModelAllAccess> getAllAccess(APIClient &client);
Call<ModelLastAccess> getLastAccess(APIClient &client);
Call<ModelCheckAccess> checkAccess(APIClient &client, const QString &idPerpustakaan);
Call<ModelSetDefaultAccessRight> setDefaultAccessRight(APIClient &client);
Call<RawObject> catatKunjungan(APIClient &client);

// Catalogue and books.
Call<KatalogPerpusAll> getAllKatalogPerpus(APIClient &client, const QString &idPerpustakaan);
Call<ListBukuPerpustakaan> getTerbaru(APIClient &client, const QString &idPerpustakaan);
// days defaults to std::nullopt, which is distinct from every number, including 0.
Call<ListBukuPerpustakaan> getTerpopuler(APIClient &client, const QString &idPerpustakaan,
                                         std::optional<int> days = std::nullopt);
Call<ListBukuPerpustakaan> getBaruDibaca(APIClient &client, const QString &idPerpustakaan);
using Query = QList<QPair<QString, QString>>;
// Both query and cancel have defaults, so getAllBukuPerpustakaan(client, id) is a complete call.
Call<ModelAllBukuPerpustakaan> getAllBukuPerpustakaan(APIClient &client,
                                                      const QString &idPerpustakaan,
                                                      const Query &query = {},
                                                      CancelToken *cancel = nullptr);
Call<BukuPerpustakaan> getOneBukuPerpustakaan(APIClient &client, const QString &id);
Call<Buku> getOneBuku(APIClient &client, const QString &id);
Call<QList<BahasaOption>> getAllBahasa(APIClient &client);
Call<ListSkemaSewa> getAllSkemaSewa(APIClient &client, const QString &bukuId);

// Borrowing, renting, collection and history.
Call<ModelPinjam> pinjamCreateOne(APIClient &client, const QString &bukuPerpustakaanId);
Call<ModelSewa> sewaCreateOne(APIClient &client, const QString &bukuId, const QString &skemaSewaId);
Call<RawObject> checkCollection(APIClient &client, const QString &bukuId);
// Takes the same ordered Query list as getAllBukuPerpustakaan.
Call<ModelKoleksi> getCollections(APIClient &client, const QString &idPerpustakaan,
                                  const Query &query = {});
Call<BukuAnggota> getOneBukuAnggota(APIClient &client, const QString &id);
Call<ModelAllPinjam> getPinjamMyHistory(APIClient &client);
Call<ModelAllSewa> getSewaMyHistory(APIClient &client);
Call<ModelAllTransaksiFisik> getTransaksiFisikMyHistory(APIClient &client);

// Wishlist.
Call<WishlistAll> getAllWishlist(APIClient &client,
                                 const std::optional<QString> &idPerpustakaan = std::nullopt,
                                 CancelToken *cancel = nullptr);
// Create and delete are keyed on a bukuPerpustakaanId, not on the id that a returned Wishlist
// record carries.
Call<Wishlist> createOneWishlist(APIClient &client, const QString &bukuPerpustakaanId,
                                 CancelToken *cancel = nullptr);
Call<NoData> deleteOneWishlist(APIClient &client, const QString &bukuPerpustakaanId,
                               CancelToken *cancel = nullptr);

// Reading, reviews and literacy statistics.
Call<StatusPoinMembaca> checkStatusPoinMembaca(APIClient &client, const QString &bukuId);
Call<ResensiPoinMembaca> getResensi(APIClient &client, const QString &bukuId);
Call<ResensiPoinMembaca> postResensi(APIClient &client, const QString &bukuId,
                                     const QString &resensi);
// durasi and halaman are plain int, bounded by int's range, while the reading time travels as a
// QDateTime.
Call<RawObject> postLaporanLiterasi(APIClient &client, const QString &bukuId, int durasi,
                                    int halaman, const QDateTime &waktuMembaca);
Call<StatistikDurasi> getStatistikDurasi(APIClient &client);
Call<StatistikKategori> getStatistikKategori(APIClient &client);
Call<RingkasanAnggota> getRingkasanAnggota(APIClient &client);

// Tokens and vouchers.
Call<PaketTokenList> getPaketToken(APIClient &client);
// metode is the only required input. bankCode, customAmount and paketTokenId may each be left as
// nullopt, and customAmount is a 64-bit qint64.
Call<Topup> postTopup(APIClient &client, const std::optional<QString> &bankCode,
                      std::optional<qint64> customAmount, const QString &metode,
                      const std::optional<QString> &paketTokenId);
Call<Topup> getTopupStatus(APIClient &client, const QString &id);
Call<Redeem> redeemVoucher(APIClient &client, const QString &kode);
Call<VoucherInfoAll> getVoucherInfoAll(APIClient &client);

// Help.
Call<ModelFaq> getFaq(APIClient &client);

// Files: the cover of a book saved for offline use, as {book id}.png in `folder`.
halora::Task<APIResponse<NoData>> downloadSampul(APIClient &client, const QString &assetSampulId,
                                                 const QString &folder, const QString &bookId);

}  // namespace halora::endpoints
