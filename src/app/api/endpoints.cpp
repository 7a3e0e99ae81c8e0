/*
 * Wraps each service call in a function that builds an APIParam (route, optional ordered JSON
 * body, query pairs and result reader) and passes it to the matching APIClient verb: get, post,
 * patch, remove or download. By default readResult reads the reply according to the result type; a
 * few calls replace it with readRecord and a fuller variant. Bodies are JsonBody values, so
 * members are sent in the order they are written here, and optional fields are inserted only when
 * present. Paths with a variable part come from APIPath, which encodes each id as a single
 * segment.
 */
#include "api/endpoints.h"

#include <QDir>

#include "api/api_path.h"
#include "utils/book_id.h"

namespace halora::endpoints {

namespace {

// if constexpr compiles only the branch for R, so NoData and RawObject need no fromJson. RawObject
// receives the "result" object as it is, NoData ignores it, and any other type reads it with its
// own fromJson.
template <class R>
R readResult(const QJsonObject &result) {
    if constexpr (std::is_same_v<R, RawObject>)
        return result;
    else if constexpr (std::is_same_v<R, NoData>)
        return NoData{};
    else
        return R::fromJson(result);
}

// The file list starts empty and only updateFotoProfil fills it later. With the defaults,
// param<AuthProfile>("/auth/profile") is a request with no body and no query.
template <class R>
APIParam<R> param(QString path, std::optional<JsonBody> body = std::nullopt, Query query = {}) {
    return APIParam<R>{std::move(path), &readResult<R>, std::move(body), std::move(query), {}};
}

// A short form of the JsonBody constructor; the members keep the order of the braces, which is the
// order they are written to JSON.
JsonBody body(std::initializer_list<QPair<QString, QJsonValue>> members) {
    return JsonBody(members);
}

}  // namespace

// A POST with no body; cancel is passed to the client along with the request.
Call<AuthValidate> authValidate(APIClient &client, CancelToken *cancel) {
    return client.post(param<AuthValidate>(QStringLiteral("/auth/validate")), cancel);
}

// The parameters arrive as idPerpustakaan, password, username, but the body is written username,
// password, idPerpustakaan, and JsonBody sends it in that order.
Call<AuthLogin> login(APIClient &client, const QString &idPerpustakaan, const QString &password,
                      const QString &username) {
    return client.post(param<AuthLogin>(
        QStringLiteral("/auth/login"), body({{QStringLiteral("username"), username},
                                             {QStringLiteral("password"), password},
                                             {QStringLiteral("idPerpustakaan"), idPerpustakaan}})));
}

Call<AuthForgot> forgotPassword(APIClient &client, const QString &email) {
    return client.post(param<AuthForgot>(QStringLiteral("/auth/forgot-password"),
                                         body({{QStringLiteral("email"), email}})));
}

// The first five members are always sent. noTelepon follows only when it is not empty, and profil
// only when set, so an empty phone number leaves the key out instead of sending "".
Call<AuthRegister> registerAccount(APIClient &client, const RegisterForm &form) {
    JsonBody data = body({{QStringLiteral("username"), form.username},
                          {QStringLiteral("email"), form.email},
                          {QStringLiteral("password"), form.password},
                          {QStringLiteral("nama"), form.nama},
                          {QStringLiteral("kodePerpustakaan"), form.kodePerpustakaan}});
    if (!form.noTelepon.isEmpty())
        data.insert(QStringLiteral("noTelepon"), form.noTelepon);
    if (form.profil)
        data.insert(QStringLiteral("profil"), *form.profil);
    return client.post(param<AuthRegister>(QStringLiteral("/auth/register"), data));
}

Call<RawObject> logout(APIClient &client) {
    return client.post(param<RawObject>(QStringLiteral("/auth/logout")));
}

Call<AuthProfile> authProfile(APIClient &client) {
    return client.get(param<AuthProfile>(QStringLiteral("/auth/profile")));
}

// Each field is optional and only the fields that are set are sent, so an update with none set
// sends "{}". kategoriMinat becomes a JSON array of strings: {"a","b"} is sent as ["a","b"], and a
// set but empty list still sends [].
Call<AuthProfile> updateYourProfile(APIClient &client, const ProfileUpdate &update) {
    JsonBody data;
    if (update.nama)
        data.insert(QStringLiteral("nama"), *update.nama);
    if (update.noTelepon)
        data.insert(QStringLiteral("noTelepon"), *update.noTelepon);
    if (update.jenisKelamin)
        data.insert(QStringLiteral("jenisKelamin"), *update.jenisKelamin);
    if (update.profil)
        data.insert(QStringLiteral("profil"), *update.profil);
    if (update.kategoriMinat)
        data.insert(QStringLiteral("kategoriMinat"),
                    QJsonArray::fromStringList(*update.kategoriMinat));
    return client.patch(param<AuthProfile>(QStringLiteral("/auth/update-your-profile"), data));
}

Call<AuthChangePassword> changePassword(APIClient &client, const QString &newPassword,
                                        const QString &currentPassword) {
    return client.patch(
        param<AuthChangePassword>(QStringLiteral("/auth/change-password"),
                                  body({{QStringLiteral("currentPassword"), currentPassword},
                                        {QStringLiteral("newPassword"), newPassword}})));
}

// Because files is not empty, the client sends multipart/form-data with the file under field
// "foto". The content type is always "image/jpeg", whatever the file at path holds.
Call<RawObject> updateFotoProfil(APIClient &client, const QString &path) {
    APIParam<RawObject> upload = param<RawObject>(QStringLiteral("/auth/foto-profil"));
    upload.files.append({QStringLiteral("foto"), path, "image/jpeg"});
    return client.patch(std::move(upload));
}

Call<RawObject> deleteFotoProfil(APIClient &client) {
    return client.remove(param<RawObject>(QStringLiteral("/auth/foto-profil")));
}

Call<RawObject> hapusAkunSaya(APIClient &client) {
    return client.remove(param<RawObject>(QStringLiteral("/user/akun-saya")));
}

Call<DaftarPerpustakaanPublik> getPerpustakaanPublik(APIClient &client) {
    return client.get(param<DaftarPerpustakaanPublik>(QStringLiteral("/perpustakaan/publik")));
}

// The default reader is replaced with readRecord and the full Perpustakaan variant;
// getOneBukuPerpustakaan and getOneBuku do the same with their own variants.
Call<Perpustakaan> getOnePerpustakaan(APIClient &client, const QString &kode) {
    APIParam<Perpustakaan> request = param<Perpustakaan>(APIPath::perpustakaanGetOne(kode));
    request.fromJson = [](const QJsonObject &json) {
        return readRecord<Perpustakaan>(json, variant::perpustakaanFull());
    };
    return client.get(std::move(request));
}

Call<BannerDefault> getBannerDefault(APIClient &client) {
    return client.get(param<BannerDefault>(QStringLiteral("/perpustakaan/default/banner")));
}

Call<DaftarFakultas> getFakultasPerpustakaan(APIClient &client, const QString &idPerpustakaan) {
    return client.get(param<DaftarFakultas>(APIPath::fakultasPerpustakaan(idPerpustakaan)));
}

// The parameters are in alphabetical order, but the body is nama, email, noWhatsapp, asalKampus.
// prodi is appended only when it is not empty.
Call<Peminat> daftarPeminat(APIClient &client, const QString &asalKampus, const QString &email,
                            const QString &nama, const QString &noWhatsapp, const QString &prodi) {
    JsonBody data = body({{QStringLiteral("nama"), nama},
                          {QStringLiteral("email"), email},
                          {QStringLiteral("noWhatsapp"), noWhatsapp},
                          {QStringLiteral("asalKampus"), asalKampus}});
    if (!prodi.isEmpty())
        data.insert(QStringLiteral("prodi"), prodi);
    return client.post(param<Peminat>(QStringLiteral("/peminat"), data));
}

Call<ModelAllAccess> getAllAccess(APIClient &client) {
    return client.get(param<ModelAllAccess>(QStringLiteral("/hak-akses/all-access")));
}

Call<ModelLastAccess> getLastAccess(APIClient &client) {
    return client.get(param<ModelLastAccess>(QStringLiteral("/hak-akses/last-access")));
}

Call<ModelCheckAccess> checkAccess(APIClient &client, const QString &idPerpustakaan) {
    return client.post(param<ModelCheckAccess>(APIPath::checkAccess(idPerpustakaan)));
}

Call<ModelSetDefaultAccessRight> setDefaultAccessRight(APIClient &client) {
    return client.post(
        param<ModelSetDefaultAccessRight>(QStringLiteral("/hak-akses/set-default-access-right")));
}

// The body is always {"platform":"mobile"}.
Call<RawObject> catatKunjungan(APIClient &client) {
    return client.post(
        param<RawObject>(QStringLiteral("/laporan-kunjungan/catat"),
                         body({{QStringLiteral("platform"), QStringLiteral("mobile")}})));
}

Call<KatalogPerpusAll> getAllKatalogPerpus(APIClient &client, const QString &idPerpustakaan) {
    return client.get(param<KatalogPerpusAll>(APIPath::katalogBukuPerpustakaan(idPerpustakaan)));
}

Call<ListBukuPerpustakaan> getTerbaru(APIClient &client, const QString &idPerpustakaan) {
    return client.get(param<ListBukuPerpustakaan>(APIPath::terbaru(idPerpustakaan)));
}

// A "days" pair is added only when given, so days = 30 sends days=30, and without it no query is
// sent.
Call<ListBukuPerpustakaan> getTerpopuler(APIClient &client, const QString &idPerpustakaan,
                                         std::optional<int> days) {
    Query query;
    if (days)
        query.append({QStringLiteral("days"), QString::number(*days)});
    return client.get(
        param<ListBukuPerpustakaan>(APIPath::terpopuler(idPerpustakaan), std::nullopt, query));
}

Call<ListBukuPerpustakaan> getBaruDibaca(APIClient &client, const QString &idPerpustakaan) {
    return client.get(param<ListBukuPerpustakaan>(APIPath::baruDibaca(idPerpustakaan)));
}

// The caller's query pairs go to the client unchanged, together with the cancel token.
Call<ModelAllBukuPerpustakaan> getAllBukuPerpustakaan(APIClient &client,
                                                      const QString &idPerpustakaan,
                                                      const Query &query, CancelToken *cancel) {
    return client.get(param<ModelAllBukuPerpustakaan>(APIPath::allBukuPerpus(idPerpustakaan),
                                                      std::nullopt, query),
                      cancel);
}

Call<BukuPerpustakaan> getOneBukuPerpustakaan(APIClient &client, const QString &id) {
    APIParam<BukuPerpustakaan> request = param<BukuPerpustakaan>(APIPath::oneBukuPerpus(id));
    request.fromJson = [](const QJsonObject &json) {
        return readRecord<BukuPerpustakaan>(json, variant::bukuPerpustakaanFull());
    };
    return client.get(std::move(request));
}

Call<Buku> getOneBuku(APIClient &client, const QString &id) {
    APIParam<Buku> request = param<Buku>(APIPath::oneBuku(id));
    request.fromJson = [](const QJsonObject &json) {
        return readRecord<Buku>(json, variant::bukuDetail());
    };
    return client.get(std::move(request));
}

// Built as an APIParam directly because the result is a list, read by readBahasaList instead of
// through readResult.
Call<QList<BahasaOption>> getAllBahasa(APIClient &client) {
    return client.get(
        APIParam<QList<BahasaOption>>{QStringLiteral("/bahasa"), &readBahasaList, {}, {}, {}});
}

Call<ListSkemaSewa> getAllSkemaSewa(APIClient &client, const QString &bukuId) {
    return client.get(param<ListSkemaSewa>(APIPath::skemaSewa(bukuId)));
}

Call<ModelPinjam> pinjamCreateOne(APIClient &client, const QString &bukuPerpustakaanId) {
    return client.post(
        param<ModelPinjam>(QStringLiteral("/pinjam"),
                           body({{QStringLiteral("bukuPerpustakaanId"), bukuPerpustakaanId}})));
}

// skemaSewaId follows bukuId only when it is not empty; an empty id leaves the key out.
Call<ModelSewa> sewaCreateOne(APIClient &client, const QString &bukuId,
                              const QString &skemaSewaId) {
    JsonBody data = body({{QStringLiteral("bukuId"), bukuId}});
    if (!skemaSewaId.isEmpty())
        data.insert(QStringLiteral("skemaSewaId"), skemaSewaId);
    return client.post(param<ModelSewa>(QStringLiteral("/sewa"), data));
}

Call<RawObject> checkCollection(APIClient &client, const QString &bukuId) {
    return client.get(param<RawObject>(APIPath::koleksiCheck(bukuId)));
}

Call<ModelKoleksi> getCollections(APIClient &client, const QString &idPerpustakaan,
                                  const Query &query) {
    return client.get(param<ModelKoleksi>(APIPath::koleksi(idPerpustakaan), std::nullopt, query));
}

Call<BukuAnggota> getOneBukuAnggota(APIClient &client, const QString &id) {
    return client.get(param<BukuAnggota>(APIPath::oneBukuAnggota(id)));
}

Call<ModelAllPinjam> getPinjamMyHistory(APIClient &client) {
    return client.get(param<ModelAllPinjam>(QStringLiteral("/pinjam/my-history")));
}

Call<ModelAllSewa> getSewaMyHistory(APIClient &client) {
    return client.get(param<ModelAllSewa>(QStringLiteral("/sewa/my-history")));
}

Call<ModelAllTransaksiFisik> getTransaksiFisikMyHistory(APIClient &client) {
    return client.get(param<ModelAllTransaksiFisik>(QStringLiteral("/transaksi-fisik/my-history")));
}

Call<WishlistAll> getAllWishlist(APIClient &client, const std::optional<QString> &idPerpustakaan,
                                 CancelToken *cancel) {
    return client.get(param<WishlistAll>(APIPath::wishlist(idPerpustakaan)), cancel);
}

// Posts to the bare "/wishlist" and names the book in the body, not in the path.
Call<Wishlist> createOneWishlist(APIClient &client, const QString &bukuPerpustakaanId,
                                 CancelToken *cancel) {
    return client.post(
        param<Wishlist>(APIPath::wishlist(),
                        body({{QStringLiteral("bukuPerpustakaanId"), bukuPerpustakaanId}})),
        cancel);
}

// A DELETE that carries a JSON body. With NoData, success shows only as the absence of an error.
Call<NoData> deleteOneWishlist(APIClient &client, const QString &bukuPerpustakaanId,
                               CancelToken *cancel) {
    return client.remove(
        param<NoData>(APIPath::wishlist(),
                      body({{QStringLiteral("bukuPerpustakaanId"), bukuPerpustakaanId}})),
        cancel);
}

// bukuId is sent twice: encoded in the path and as the only member of the body.
Call<StatusPoinMembaca> checkStatusPoinMembaca(APIClient &client, const QString &bukuId) {
    return client.post(param<StatusPoinMembaca>(APIPath::statusPoinMembaca(bukuId),
                                                body({{QStringLiteral("bukuId"), bukuId}})));
}

Call<ResensiPoinMembaca> getResensi(APIClient &client, const QString &bukuId) {
    return client.get(param<ResensiPoinMembaca>(APIPath::resensiPoinMembaca(bukuId)));
}

Call<ResensiPoinMembaca> postResensi(APIClient &client, const QString &bukuId,
                                     const QString &resensi) {
    return client.post(param<ResensiPoinMembaca>(APIPath::resensiPoinMembaca(bukuId),
                                                 body({{QStringLiteral("resensi"), resensi}})));
}

// page is a QJsonObject, so Qt stores its keys sorted whatever order is written here; only the
// outer body keeps its order. waktuMembaca is sent as ISO 8601 with milliseconds, and
// durasiHalaman is a one-element array.
Call<RawObject> postLaporanLiterasi(APIClient &client, const QString &bukuId, int durasi,
                                    int halaman, const QDateTime &waktuMembaca) {
    const QJsonObject page{
        {QStringLiteral("halaman"), halaman},
        {QStringLiteral("durasi"), durasi},
        {QStringLiteral("waktuMembaca"), waktuMembaca.toString(Qt::ISODateWithMs)}};
    return client.post(
        param<RawObject>(QStringLiteral("/laporan-literasi/durasi-membaca"),
                         body({{QStringLiteral("bukuId"), bukuId},
                               {QStringLiteral("durasiHalaman"), QJsonArray{page}}})));
}

// The query is always days=7.
Call<StatistikDurasi> getStatistikDurasi(APIClient &client) {
    return client.get(param<StatistikDurasi>(QStringLiteral("/laporan-literasi/statistik-durasi"),
                                             std::nullopt,
                                             {{QStringLiteral("days"), QStringLiteral("7")}}));
}

Call<StatistikKategori> getStatistikKategori(APIClient &client) {
    return client.get(
        param<StatistikKategori>(QStringLiteral("/laporan-literasi/statistik-kategori")));
}

Call<RingkasanAnggota> getRingkasanAnggota(APIClient &client) {
    return client.get(
        param<RingkasanAnggota>(QStringLiteral("/laporan-literasi/ringkasan-anggota")));
}

Call<PaketTokenList> getPaketToken(APIClient &client) {
    return client.get(param<PaketTokenList>(QStringLiteral("/paket-token")));
}

// Members are written as paketTokenId, customAmount, metode, bankCode, each only when set except
// metode, which is always sent.
Call<Topup> postTopup(APIClient &client, const std::optional<QString> &bankCode,
                      std::optional<qint64> customAmount, const QString &metode,
                      const std::optional<QString> &paketTokenId) {
    JsonBody data;
    if (paketTokenId)
        data.insert(QStringLiteral("paketTokenId"), *paketTokenId);
    if (customAmount)
        data.insert(QStringLiteral("customAmount"), *customAmount);
    data.insert(QStringLiteral("metode"), metode);
    if (bankCode)
        data.insert(QStringLiteral("bankCode"), *bankCode);
    return client.post(param<Topup>(QStringLiteral("/topup"), data));
}

Call<Topup> getTopupStatus(APIClient &client, const QString &id) {
    return client.get(param<Topup>(APIPath::topupStatus(id)));
}

Call<Redeem> redeemVoucher(APIClient &client, const QString &kode) {
    return client.post(param<Redeem>(APIPath::redeemVoucher(kode)));
}

Call<VoucherInfoAll> getVoucherInfoAll(APIClient &client) {
    return client.get(param<VoucherInfoAll>(QStringLiteral("/list-get-voucher")));
}

Call<ModelFaq> getFaq(APIClient &client) {
    return client.get(param<ModelFaq>(QStringLiteral("/faq")));
}

// Refuses a bookId that fails isValidBookId before any request is made, because bookId becomes the
// file name.
halora::Task<APIResponse<NoData>> downloadSampul(APIClient &client, const QString &assetSampulId,
                                                 const QString &folder, const QString &bookId) {
    // The book id names a file: a plain file name only, never a way out of the folder.
    if (!isValidBookId(bookId)) {
        // The lambda is called at once and returns a Task that completes with an error whose body
        // has the message "invalid book id". Its status is empty, so isConnectionError is false.
        return []() -> Call<NoData> {
            APIResponse<NoData> refused;
            refused.error = APIError{
                std::nullopt,
                QJsonObject{{QStringLiteral("message"), QStringLiteral("invalid book id")}}};
            co_return refused;
        }();
    }
    // The cover is fetched from the public asset URL on the client's base URL and saved as
    // "<bookId>.png" inside folder.
    return client.download(param<NoData>(APIPath::publicAsset(client.baseUrl(), assetSampulId)),
                           QDir(folder).filePath(bookId + QStringLiteral(".png")));
}

}  // namespace halora::endpoints
