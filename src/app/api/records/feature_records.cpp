/*
 * Builds the field schemas behind the records of feature_records.h, plus the few accessors that
 * need more than a one-line read. Each schema() builds its Schema once, in a function-local
 * static, and returns a reference that stays valid for the rest of the program. A schema lists the
 * expected keys with their kinds: text, date, whole, number, any, a Kind, or an object or list
 * pointing at another record's schema. Several schemas reuse shared variants or pagedListSchema.
 * The out-of-line accessors read fields declared `any` and turn them into text through anyAsText,
 * most with a fallback of their own.
 */
#include "api/records/feature_records.h"

#include "api/api_response.h"
#include "api/records/field_rules.h"

namespace halora {

namespace {

// Any JSON value as text: numbers without a needless fraction, null as null text.
QString anyAsText(const QJsonValue &value) {
    // Strings come back untouched, including an empty one, which stays distinct from the null
    // result at the end.
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        // When exactInt gives a whole value, the number prints without a point, so 3.0 becomes
        // "3". Otherwise QString::number's default formatting applies, so 2.5 becomes "2.5".
        const std::optional<qint64> whole = exactInt(value);
        return whole ? QString::number(*whole) : QString::number(value.toDouble());
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Undefined values, arrays and objects end here too, so anything other than a string, number
    // or bool yields a null QString that callers can tell apart from "" with isNull().
    return QString();
}

// Narrows the shared Token schema to accessToken, for the token nested in the password-change
// reply.
const Schema &tokenInChangePassword() {
    static const Schema schema = Token::schema().only({"accessToken"});
    return schema;
}

}  // namespace

// The token is checked against the full Token schema here, whereas the password-change reply keeps
// only accessToken. The user is checked against the login variant.
const Schema &AuthLogin::schema() {
    static const Schema schema{field::object("user", variant::userInLogin()),
                               field::object("token", Token::schema())};
    return schema;
}

const Schema &AuthForgot::schema() {
    static const Schema schema{field::object("user", variant::userInForgot())};
    return schema;
}

const Schema &AuthRegister::schema() {
    static const Schema schema{field::object("user", variant::userInRegistration())};
    return schema;
}

// Declares the whole user object with its role, perpustakaan and token, while the
// AuthChangePassword class reads only token().
const Schema &AuthChangePassword::schema() {
    static const Schema schema{field::text("id"),
                               field::text("username"),
                               field::text("email"),
                               field::text("nama"),
                               field::text("jenisKelamin"),
                               field::text("tokenForgotPassword"),
                               field::date("createdAt"),
                               field::date("updatedAt"),
                               field::date("passwordUpdatedAt"),
                               field::date("tokenForgotPasswordExpiredAt"),
                               field::any("urlFotoProfil"),
                               field::object("role", Role::schema()),
                               field::object("perpustakaan", variant::perpustakaanInLogin()),
                               field::object("token", tokenInChangePassword())};
    return schema;
}

const Schema &ProgramStudi::schema() {
    static const Schema schema{field::text("id"), field::text("fakultasId"), field::text("nama")};
    return schema;
}

const Schema &Fakultas::schema() {
    static const Schema schema{field::text("id"), field::text("nama"),
                               field::list("programStudi", ProgramStudi::schema())};
    return schema;
}

// totalAllData is whole, and the header reads it with value_or(0).
const Schema &DaftarFakultas::schema() {
    static const Schema schema{field::whole("totalAllData"),
                               field::list("listFakultas", Fakultas::schema())};
    return schema;
}

// Every field is `any` because Peminat::field converts whatever arrives to text. A number sent for
// noWhatsapp reads back as digits with no fraction.
const Schema &Peminat::schema() {
    static const Schema schema{field::any("id"),         field::any("nama"),
                               field::any("email"),      field::any("noWhatsapp"),
                               field::any("asalKampus"), field::any("prodi")};
    return schema;
}

// Has no fallback of its own, so a member that is null or holds an array or object comes back as a
// null QString.
QString Peminat::field(const QString &key) const {
    return anyAsText(value(key));
}

// id is `any` rather than text, so id() can turn a numeric id into text.
const Schema &SkemaSewa::schema() {
    // The service also sends "durasiHari"; nothing here uses it.
    static const Schema schema{field::any("id"), field::text("nama"), field::number("hargaToken")};
    return schema;
}

// Unlike Peminat::field, a null result is swapped for an empty but non-null string. A numeric id 7
// gives "7"; a null one gives "".
QString SkemaSewa::id() const {
    const QString id = anyAsText(value(QStringLiteral("id")));
    return id.isNull() ? QString(QLatin1String("")) : id;
}

// Falls back to "-" only when has() reports the key absent; a present key goes through text()
// whatever it holds.
QString SkemaSewa::nama() const {
    return has(QStringLiteral("nama")) ? text(QStringLiteral("nama")) : QStringLiteral("-");
}

const Schema &ListSkemaSewa::schema() {
    static const Schema schema{field::list("listSkemaSewa", SkemaSewa::schema())};
    return schema;
}

const Schema &Wishlist::schema() {
    static const Schema schema{
        field::text("id"), field::date("createdAt"), field::date("updatedAt"),
        field::object("bukuPerpustakaan", variant::bukuPerpustakaanInWishlist())};
    return schema;
}

const Schema &WishlistAll::schema() {
    static const Schema schema{field::list("listWishlist", Wishlist::schema())};
    return schema;
}

// durasi is an integer list read through integers(), beside the single whole totalDurasi.
// statusHalaman is a Flag read as an optional bool.
const Schema &Detail::schema() {
    static const Schema schema{field::whole("halaman"), field::of("durasi", Kind::IntList),
                               field::whole("totalDurasi"), field::of("statusHalaman", Kind::Flag)};
    return schema;
}

// halamanDibaca and halamanBelumDibaca are integer lists, each paired with a whole jml count. The
// class exposes the lists but not the counts.
const Schema &StatusPoinMembaca::schema() {
    static const Schema schema{field::object("buku", variant::bukuInReadingReplies()),
                               field::number("persentaseBacaBuku"),
                               field::whole("totalHalaman"),
                               field::of("halamanDibaca", Kind::IntList),
                               field::whole("jmlHalamanDibaca"),
                               field::of("halamanBelumDibaca", Kind::IntList),
                               field::whole("jmlHalamanBelumDibaca"),
                               field::list("detail", Detail::schema())};
    return schema;
}

const Schema &ResensiPoinMembaca::schema() {
    static const Schema schema{field::object("user", variant::userInReviews()),
                               field::object("buku", variant::bukuInReadingReplies()),
                               field::text("resensi")};
    return schema;
}

// harga is text here, whereas PaketToken and Topup declare it a LenientInt; Payload::harga()
// returns it as a QString.
const Schema &Payload::schema() {
    static const Schema schema{field::text("id"),
                               field::date("createdAt"),
                               field::date("updatedAt"),
                               field::text("tipe"),
                               field::text("harga"),
                               field::date("waktuHabis"),
                               field::object("bukuAnggota", variant::bukuAnggotaInCollection()),
                               field::text("bukuId")};
    return schema;
}

// The item schema is Payload, and the second argument is Kind::Int, where the three history lists
// below pass Kind::Any.
const Schema &ModelKoleksi::schema() {
    static const Schema schema = pagedListSchema(Payload::schema(), Kind::Int);
    return schema;
}

// harga and tambahanMasaAktif use LenientInt and jumlahToken uses LenientNumber, matching the
// header's integer() and number() readers.
const Schema &PaketToken::schema() {
    static const Schema schema{field::text("id"),
                               field::text("nama"),
                               field::of("harga", Kind::LenientInt),
                               field::of("jumlahToken", Kind::LenientNumber),
                               field::of("tambahanMasaAktif", Kind::LenientInt),
                               field::text("deskripsi")};
    return schema;
}

const Schema &PaketTokenList::schema() {
    static const Schema schema{field::list("listPaketToken", PaketToken::schema())};
    return schema;
}

// expiresAt is declared text rather than date, and the Topup class offers no accessor for it.
const Schema &Topup::schema() {
    static const Schema schema{field::text("id"),
                               field::text("status"),
                               field::text("metode"),
                               field::text("bankCode"),
                               field::text("vaNumber"),
                               field::text("qrString"),
                               field::text("expiresAt"),
                               field::of("harga", Kind::LenientInt),
                               field::of("jumlahToken", Kind::LenientNumber)};
    return schema;
}

// token is a whole number here, read by Redeem::token() as an integer, not the nested Token object
// of the sign-in replies. passwordUpdatedAt is `any`, where the password-change reply declares it
// a date.
const Schema &Redeem::schema() {
    static const Schema schema{field::text("id"),
                               field::text("username"),
                               field::text("email"),
                               field::text("nama"),
                               field::text("jenisKelamin"),
                               field::any("passwordUpdatedAt"),
                               field::any("urlFotoProfil"),
                               field::any("tokenForgotPassword"),
                               field::any("tokenForgotPasswordExpiredAt"),
                               field::whole("token"),
                               field::object("role", Role::schema())};
    return schema;
}

const Schema &GetVoucher::schema() {
    static const Schema schema{field::text("id"),        field::date("createdAt"),
                               field::date("updatedAt"), field::text("judul"),
                               field::text("link"),      field::object("icon", Icon::schema())};
    return schema;
}

const Schema &VoucherInfoAll::schema() {
    static const Schema schema{field::list("listGetVoucher", GetVoucher::schema())};
    return schema;
}

// pagedListSchema wraps the ModelPinjam item schema, with Kind::Any as its second argument.
const Schema &ModelAllPinjam::schema() {
    static const Schema schema = pagedListSchema(ModelPinjam::schema(), Kind::Any);
    return schema;
}

const Schema &ModelAllSewa::schema() {
    static const Schema schema = pagedListSchema(ModelSewa::schema(), Kind::Any);
    return schema;
}

const Schema &AssetRef::schema() {
    static const Schema schema{field::text("id")};
    return schema;
}

// assetSampul is narrowed to AssetRef, so only its id is declared.
const Schema &BukuFisikItem::schema() {
    static const Schema schema{field::text("judul"), field::text("penulis"),
                               field::object("assetSampul", AssetRef::schema())};
    return schema;
}

const Schema &TransaksiFisikItem::schema() {
    static const Schema schema{field::text("id"),
                               field::date("createdAt"),
                               field::date("updatedAt"),
                               field::text("userId"),
                               field::text("bukuFisikId"),
                               field::text("perpustakaanId"),
                               field::date("tanggalPinjam"),
                               field::date("tanggalKembali"),
                               field::date("tanggalDikembalikan"),
                               field::text("status"),
                               field::object("bukuFisik", BukuFisikItem::schema())};
    return schema;
}

const Schema &ModelAllTransaksiFisik::schema() {
    static const Schema schema = pagedListSchema(TransaksiFisikItem::schema(), Kind::Any);
    return schema;
}

// All three totals are numbers. The header reads totalBukuDibaca and totalDurasiMembaca but not
// totalHalamanDibaca.
const Schema &RingkasanAnggota::schema() {
    static const Schema schema{field::number("totalBukuDibaca"),
                               field::number("totalHalamanDibaca"),
                               field::number("totalDurasiMembaca")};
    return schema;
}

// kategori is `any`, so KategoriStat::kategori() can turn a number into text.
const Schema &KategoriStat::schema() {
    static const Schema schema{field::any("kategori"), field::number("jumlah")};
    return schema;
}

// Undefined or null gives "-", and a number such as 4 gives "4". An array or object passes this
// check and comes back from anyAsText as a null QString, not "-".
QString KategoriStat::kategori() const {
    const QJsonValue value = this->value(QStringLiteral("kategori"));
    return value.isUndefined() || value.isNull() ? QStringLiteral("-") : anyAsText(value);
}

const Schema &StatistikKategori::schema() {
    static const Schema schema{field::list("listData", KategoriStat::schema())};
    return schema;
}

const Schema &DurasiHarian::schema() {
    static const Schema schema{field::any("tanggal"), field::number("totalDurasi")};
    return schema;
}

// The same conversion as SkemaSewa::id: a null result becomes an empty non-null string, and a
// numeric tanggal such as 20 reads "20".
QString DurasiHarian::tanggal() const {
    const QString tanggal = anyAsText(value(QStringLiteral("tanggal")));
    return tanggal.isNull() ? QString(QLatin1String("")) : tanggal;
}

const Schema &StatistikDurasi::schema() {
    static const Schema schema{field::list("listData", DurasiHarian::schema())};
    return schema;
}

const Schema &FAQ::schema() {
    static const Schema schema{field::text("id"), field::date("createdAt"),
                               field::date("updatedAt"), field::text("pertanyaan"),
                               field::text("jawaban")};
    return schema;
}

const Schema &ModelFaq::schema() {
    static const Schema schema{field::list("listFAQ", FAQ::schema())};
    return schema;
}

}  // namespace halora
