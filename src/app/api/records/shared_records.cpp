/*
 * Defines the canonical schema of each record type and the narrower variants that particular
 * replies are read with. Each schema lives in a function-local static that is built on first call
 * and kept for the program's life, so the nested pointers stored by field::object and field::list
 * stay valid. Building a schema first calls the schema() or variant functions it names. Variants
 * start from a canonical schema, keep some members with only, and swap rules with with: they make
 * a member lenient, accept any kind, or narrow a nested record. readRecord stores the canonical
 * schema next to what a variant read, so toJson still writes every canonical key.
 */
#include "api/records/shared_records.h"

#include "api/records/field_rules.h"

namespace halora {

namespace {

// Penerbit as nested in book replies: the canonical members without warnaDasar, NPSN and isAktif,
// with deskripsi still accepting any kind.
const Schema &penerbitInBooks() {
    static const Schema schema =
        Penerbit::schema().only({"id", "nama", "kode", "noTelepon", "deskripsi", "email", "namaPIC",
                                 "contactPersonPIC", "tahunBerdiri", "createdAt", "updatedAt"});
    return schema;
}

// Drops mulaiPromo and keeps jumlah strict, unlike promoInLoan.
const Schema &promoInWishlist() {
    static const Schema schema =
        Promo::schema().only({"id", "batasPromo", "tipe", "jumlah", "createdAt", "updatedAt"});
    return schema;
}

// Keeps every Promo member, but a jumlah that asInt cannot read is left out instead of failing the
// reply.
const Schema &promoInLoan() {
    static const Schema schema = Promo::schema().with(field::lenient("jumlah"));
    return schema;
}

const Schema &kategoriPlain() {
    static const Schema schema = Kategori::schema().only({"id", "nama"});
    return schema;
}

// only keeps deletedAt, so the with call replaces its date rule in place. A deletedAt of any kind,
// even an object, is then kept as it arrived instead of throwing.
const Schema &katalogShort() {
    static const Schema schema = KatalogBukuPerpustakaan::schema()
                                     .only({"id", "nama", "urutanDitampilkan", "deletedAt"})
                                     .with(field::any("deletedAt"));
    return schema;
}

const Schema &bannerInPerpustakaan() {
    static const Schema schema = Banner::schema().only({"id", "originalName"});
    return schema;
}

// A schema with no members. A role must still be an object, but it reads as {} whatever it carries
// and is written as {}.
const Schema &roleNothingRead() {
    static const Schema schema = Role::schema().only({});
    return schema;
}

// userInLoan with perpustakaan swapped for the validation variant; every other userInLoan rule is
// kept.
const Schema &userInValidation() {
    static const Schema schema = variant::userInLoan().with(
        field::object("perpustakaan", variant::perpustakaanInValidation()));
    return schema;
}

}  // namespace

// Every member is text, so a number for kodePos, for instance, throws RecordError.
const Schema &Alamat::schema() {
    static const Schema schema{field::text("detailAlamat"), field::text("kelurahan"),
                               field::text("kecamatan"),    field::text("kabupatenKota"),
                               field::text("provinsi"),     field::text("kodePos")};
    return schema;
}

const Schema &AssetLogo::schema() {
    static const Schema schema{field::text("id"), field::text("originalName"), field::whole("size"),
                               field::date("createdAt"), field::date("updatedAt")};
    return schema;
}

const Schema &Banner::schema() {
    static const Schema schema{field::text("id"), field::text("originalName"),
                               field::date("createdAt"), field::date("updatedAt"),
                               field::whole("size")};
    return schema;
}

const Schema &Icon::schema() {
    static const Schema schema{field::text("id"), field::text("originalName")};
    return schema;
}

const Schema &Perpustakaan::schema() {
    // banner is a list, so a missing or null banner reads as [], and each entry keeps only id and
    // originalName.
    static const Schema schema{field::text("id"),
                               field::text("kode"),
                               field::text("nama"),
                               field::text("namaPerguruanTinggi"),
                               field::text("deskripsi"),
                               field::text("noTelepon"),
                               field::text("email"),
                               field::text("tahunBerdiri"),
                               field::text("warnaDasar"),
                               field::text("namaPIC"),
                               field::text("contactPersonPIC"),
                               field::text("NPSN"),
                               field::text("nomorIndukSekolah"),
                               field::flag("isAktif"),
                               field::object("assetLogo", AssetLogo::schema()),
                               field::object("assetTataTertib", AssetLogo::schema()),
                               field::list("banner", bannerInPerpustakaan()),
                               field::object("alamat", Alamat::schema()),
                               field::date("createdAt"),
                               field::date("updatedAt")};
    return schema;
}

const Schema &Role::schema() {
    static const Schema schema{field::text("nama")};
    return schema;
}

const Schema &Penerbit::schema() {
    // deskripsi accepts any kind, so a non-text deskripsi is kept as it arrived.
    static const Schema schema{field::text("id"),           field::text("nama"),
                               field::text("kode"),         field::text("noTelepon"),
                               field::any("deskripsi"),     field::text("email"),
                               field::text("namaPIC"),      field::text("contactPersonPIC"),
                               field::text("tahunBerdiri"), field::date("createdAt"),
                               field::date("updatedAt"),    field::text("warnaDasar"),
                               field::text("NPSN"),         field::flag("isAktif")};
    return schema;
}

const Schema &Profil::schema() {
    static const Schema schema{field::text("id"), field::date("createdAt"),
                               field::date("updatedAt")};
    return schema;
}

const Schema &User::schema() {
    // The full user, of which each user variant below keeps a subset. poin must be a whole number,
    // so 3.5 throws.
    static const Schema schema{field::text("id"),
                               field::text("username"),
                               field::text("email"),
                               field::text("nama"),
                               field::text("jenisKelamin"),
                               field::text("noTelepon"),
                               field::text("urlFotoProfil"),
                               field::date("passwordUpdatedAt"),
                               field::text("tokenForgotPassword"),
                               field::date("tokenForgotPasswordExpiredAt"),
                               field::text("token"),
                               field::flag("isAktif"),
                               field::object("role", Role::schema()),
                               field::object("perpustakaan", Perpustakaan::schema()),
                               field::object("penerbit", Penerbit::schema()),
                               field::object("profil", Profil::schema()),
                               field::text("roleId"),
                               field::text("perpustakaanId"),
                               field::whole("poin"),
                               field::date("createdAt"),
                               field::date("updatedAt")};
    return schema;
}

const Schema &ProfilAkademik::schema() {
    static const Schema schema{
        field::text("id"),         field::text("civitas"),      field::text("nim"),
        field::text("nip"),        field::text("nidn"),         field::text("programStudi"),
        field::text("fakultas"),   field::text("unitKerja"),    field::text("tahunMasuk"),
        field::text("tahunLulus"), field::text("tanggalLahir"), field::text("statusMahasiswa")};
    return schema;
}

const Schema &AuthProfile::schema() {
    // kategoriMinat is a raw FieldRule so that absentWhenMissing can be set. A missing
    // kategoriMinat stays absent instead of becoming [], which lets has() tell the two cases
    // apart. urlFotoProfil and penerbit accept any kind.
    static const Schema schema{field::text("id"),
                               field::date("createdAt"),
                               field::date("updatedAt"),
                               field::text("username"),
                               field::date("passwordUpdatedAt"),
                               field::text("email"),
                               field::text("nama"),
                               field::text("jenisKelamin"),
                               field::text("noTelepon"),
                               field::any("urlFotoProfil"),
                               field::text("tokenForgotPassword"),
                               field::date("tokenForgotPasswordExpiredAt"),
                               field::text("token"),
                               field::object("role", Role::schema()),
                               field::object("perpustakaan", variant::perpustakaanInProfile()),
                               field::any("penerbit"),
                               field::text("assetFotoProfilId"),
                               field::whole("totalBukuFisikDipinjam"),
                               field::text("nomorKeanggotaan"),
                               field::flag("isPending"),
                               {QStringLiteral("kategoriMinat"), Kind::TextList, nullptr, true},
                               field::object("profil", ProfilAkademik::schema())};
    return schema;
}

const Schema &Promo::schema() {
    static const Schema schema{field::text("id"),         field::date("mulaiPromo"),
                               field::date("batasPromo"), field::text("tipe"),
                               field::whole("jumlah"),    field::date("createdAt"),
                               field::date("updatedAt")};
    return schema;
}

// deletedAt accepts any kind; readBahasaList skips entries where it is present.
const Schema &Bahasa::schema() {
    static const Schema schema{field::text("id"), field::text("bahasaResmi"), field::text("negara"),
                               field::any("deletedAt")};
    return schema;
}

const Schema &Kategori::schema() {
    static const Schema schema{field::text("id"), field::text("nama"), field::date("createdAt"),
                               field::date("updatedAt"), field::any("deletedAt")};
    return schema;
}

const Schema &KatalogBukuPerpustakaan::schema() {
    // deletedAt must be date text here, unlike in katalogShort.
    static const Schema schema{field::text("id"),
                               field::text("nama"),
                               field::whole("urutanDitampilkan"),
                               field::object("icon", Icon::schema()),
                               field::text("sampulId"),
                               field::date("deletedAt"),
                               field::date("createdAt"),
                               field::date("updatedAt")};
    return schema;
}

const Schema &Buku::schema() {
    // The canonical book, which the buku variants below narrow. hargaBeli and hargaSewa must be
    // whole numbers unless a variant makes them lenient.
    static const Schema schema{field::text("id"),
                               field::text("judul"),
                               field::text("sinopsis"),
                               field::whole("jumlahHalaman"),
                               field::text("tahunTerbit"),
                               field::text("isbn"),
                               field::text("eIsbn"),
                               field::text("ilustrator"),
                               field::text("penulis"),
                               field::whole("hargaBeli"),
                               field::whole("hargaSewa"),
                               field::text("assetSampulId"),
                               field::text("assetBukuId"),
                               field::text("namaPenerbitReal"),
                               field::flag("peringatan"),
                               field::text("keterangan"),
                               field::object("bahasa", Bahasa::schema()),
                               field::object("kategori", Kategori::schema()),
                               field::object("penerbit", Penerbit::schema()),
                               field::object("promo", Promo::schema()),
                               field::date("createdAt"),
                               field::date("updatedAt")};
    return schema;
}

const Schema &BukuPerpustakaan::schema() {
    // pinjamTersediaLagi must be text, but text that is not an ISO-8601 date-time leaves it absent
    // instead of failing the reply.
    static const Schema schema{
        field::text("id"),
        field::text("bukuId"),
        field::object("buku", Buku::schema()),
        field::object("perpustakaan", Perpustakaan::schema()),
        field::whole("jumlahSoftCopy"),
        field::whole("jumlahSiapPinjam"),
        field::of("pinjamTersediaLagi", Kind::LenientDateTime),
        field::flag("isPin"),
        field::flag("isVisible"),
        field::object("katalogBukuPerpustakaan", KatalogBukuPerpustakaan::schema()),
        field::date("createdAt"),
        field::date("updatedAt")};
    return schema;
}

const Schema &Token::schema() {
    static const Schema schema{field::text("accessToken"), field::text("refreshToken")};
    return schema;
}

const Schema &Version::schema() {
    // "updatedAt" is shown as it arrives, never parsed.
    static const Schema schema{field::whole("versionCode"), field::text("versionName"),
                               field::text("updatedAt")};
    return schema;
}

const Schema &Versions::schema() {
    // Each platform entry is read with the same Version schema; a missing entry is left out.
    static const Schema schema{
        field::object("android", Version::schema()), field::object("iOS", Version::schema()),
        field::object("macos", Version::schema()), field::object("windows", Version::schema())};
    return schema;
}

const Schema &AuthValidate::schema() {
    // This canonical schema already nests userInValidation, so toJson writes user with that
    // variant's keys only.
    static const Schema schema{field::object("user", userInValidation()),
                               field::object("version", Versions::schema())};
    return schema;
}

const Schema &Access::schema() {
    // perpustakaan is read with perpustakaanShort, so only that variant's nine members are kept.
    static const Schema schema{field::text("id"),
                               field::object("perpustakaan", variant::perpustakaanShort()),
                               field::flag("hakAkses")};
    return schema;
}

const Schema &ModelAllAccess::schema() {
    // A missing or null listAccess reads as [], and each entry is checked against Access::schema.
    static const Schema schema{field::object("user", variant::userInAccess()),
                               field::list("listAccess", Access::schema())};
    return schema;
}

const Schema &ModelCheckAccess::schema() {
    static const Schema schema{field::text("id"), field::object("user", variant::userInAccess()),
                               field::object("perpustakaan", variant::perpustakaanShort()),
                               field::flag("hakAkses")};
    return schema;
}

const Schema &ModelLastAccess::schema() {
    static const Schema schema{field::text("id"), field::object("user", variant::userInAccess()),
                               field::text("perpustakaanId")};
    return schema;
}

const Schema &BukuAnggota::schema() {
    static const Schema schema{
        field::text("id"),          field::text("namaKategori"),   field::text("namaPenerbit"),
        field::text("judul"),       field::text("sinopsis"),       field::text("tahunTerbit"),
        field::text("isbn"),        field::text("eIsbn"),          field::text("bahasa"),
        field::text("penulis"),     field::text("ilustrator"),     field::text("assetSampulId"),
        field::text("assetBukuId"), field::whole("jumlahHalaman"), field::date("createdAt"),
        field::date("updatedAt")};
    return schema;
}

const Schema &ModelPinjam::schema() {
    // The canonical schema itself nests the loan variants, so toJson writes user and bukuPerpust
    // with only their keys.
    static const Schema schema{field::text("id"),
                               field::date("createdAt"),
                               field::date("updatedAt"),
                               field::date("tanggalPinjam"),
                               field::date("tanggalKembali"),
                               field::object("user", variant::userInLoan()),
                               field::object("bukuPerpust", variant::bukuPerpustakaanInLoan())};
    return schema;
}

const Schema &ModelSewa::schema() {
    // hargaSewa is lenient here. Inside bukuAnggota, only jumlahHalaman is relaxed, by
    // bukuAnggotaInRental.
    static const Schema schema{field::text("id"),
                               field::date("createdAt"),
                               field::date("updatedAt"),
                               field::lenient("hargaSewa"),
                               field::date("tanggalSewa"),
                               field::date("tanggalHabisSewa"),
                               field::object("user", variant::userInLoan()),
                               field::object("bukuAnggota", variant::bukuAnggotaInRental())};
    return schema;
}

const Schema &ListBukuPerpustakaan::schema() {
    // A missing or null listData reads as [].
    static const Schema schema{field::list("listData", variant::bukuPerpustakaanListItem())};
    return schema;
}

const Schema &ModelAllBukuPerpustakaan::schema() {
    // Built once from pagedListSchema; nextPage must be a whole number in this reply.
    static const Schema schema = pagedListSchema(variant::bukuPerpustakaanListItem(), Kind::Int);
    return schema;
}

const Schema &KatalogPerpusAll::schema() {
    // Items keep the strict date rule for deletedAt, unlike katalogShort.
    static const Schema schema{
        field::whole("totalAllData"),
        field::list("listKatalogBukuPerpustakaan", KatalogBukuPerpustakaan::schema())};
    return schema;
}

const Schema &DaftarPerpustakaanPublik::schema() {
    // Entries use perpustakaanFull, which accepts tahunBerdiri of any kind and does not read
    // nomorIndukSekolah.
    static const Schema schema{field::list("listPerpustakaan", variant::perpustakaanFull())};
    return schema;
}

const Schema &BannerDefault::schema() {
    // totalData must be a whole number, and a missing listBanner reads as [].
    static const Schema schema{field::whole("totalData"),
                               field::list("listBanner", Banner::schema())};
    return schema;
}

// Returns a new schema by value, not a static. It holds a pointer to item, so item must outlive
// it, as the static variants passed in do. nextPage takes the caller's kind, previousPage accepts
// any kind, and a missing payload reads as [].
Schema pagedListSchema(const Schema &item, Kind nextPage) {
    return Schema{field::whole("totalAllData"),
                  field::whole("totalData"),
                  field::whole("limit"),
                  field::whole("totalPage"),
                  field::whole("currentPage"),
                  field::whole("lastPage"),
                  {QStringLiteral("nextPage"), nextPage},
                  field::any("previousPage"),
                  field::list("payload", item)};
}

QList<BahasaOption> readBahasaList(const QJsonObject &result) {
    // envelope.read first checks every listBahasa entry against Bahasa::schema and throws
    // RecordError on a wrong kind. The normalised entries are then wrapped directly, without a
    // second read.
    static const Schema envelope{field::list("listBahasa", Bahasa::schema())};
    QList<BahasaOption> options;
    for (const QJsonValue &item :
         envelope.read(result).value(QStringLiteral("listBahasa")).toArray()) {
        const Bahasa bahasa(item.toObject(), &Bahasa::schema());
        // read drops a null deletedAt, so only entries with a non-null deletedAt are skipped.
        if (bahasa.has(QStringLiteral("deletedAt")))
            continue;
        // The label falls back from bahasaResmi() to negara() and then to "-", moving on each time
        // the previous one is a null string.
        QString label = bahasa.bahasaResmi();
        if (label.isNull())
            label = bahasa.negara();
        // A null id becomes an empty but non-null string.
        options.append({bahasa.id().isNull() ? QString(QLatin1String("")) : bahasa.id(),
                        label.isNull() ? QStringLiteral("-") : label});
    }
    return options;
}

namespace variant {

const Schema &bukuInReadingReplies() {
    // Keeps the members used in reading replies. namaPenerbitReal and keterangan accept any kind,
    // and promo keeps the full Promo rules.
    static const Schema schema =
        Buku::schema()
            .only({"id", "judul", "jumlahHalaman", "tahunTerbit", "penulis", "hargaBeli",
                   "hargaSewa", "namaPenerbitReal", "peringatan", "keterangan", "assetSampulId",
                   "promo"})
            .with({field::any("namaPenerbitReal"), field::any("keterangan")});
    return schema;
}

const Schema &bukuInWishlist() {
    // penerbit and promo are narrowed to penerbitInBooks and promoInWishlist. peringatan,
    // keterangan, bahasa and kategori are not read.
    static const Schema schema =
        Buku::schema()
            .only({"judul", "sinopsis", "jumlahHalaman", "tahunTerbit", "isbn", "eIsbn",
                   "ilustrator", "penulis", "hargaBeli", "hargaSewa", "assetSampulId",
                   "namaPenerbitReal", "penerbit", "promo", "id", "createdAt", "updatedAt",
                   "assetBukuId"})
            .with({field::any("namaPenerbitReal"), field::object("penerbit", penerbitInBooks()),
                   field::object("promo", promoInWishlist())});
    return schema;
}

const Schema &bukuListItem() {
    // Adds peringatan, keterangan and bahasa to the wishlist set. kategori is not read, and promo
    // keeps the full Promo rules.
    static const Schema schema =
        Buku::schema()
            .only(
                {"judul",         "sinopsis",         "jumlahHalaman", "tahunTerbit", "isbn",
                 "eIsbn",         "ilustrator",       "penulis",       "hargaBeli",   "hargaSewa",
                 "assetSampulId", "namaPenerbitReal", "penerbit",      "promo",       "id",
                 "createdAt",     "updatedAt",        "assetBukuId",   "peringatan",  "keterangan",
                 "bahasa"})
            .with({field::any("namaPenerbitReal"), field::any("keterangan"),
                   field::object("penerbit", penerbitInBooks())});
    return schema;
}

const Schema &bukuInLoan() {
    // Starts from bukuListItem and keeps its member set. The with call makes jumlahHalaman,
    // hargaBeli and hargaSewa lenient, relaxes promo's jumlah and restores the full Penerbit
    // rules.
    static const Schema schema = bukuListItem().with(
        {field::lenient("jumlahHalaman"), field::lenient("hargaBeli"), field::lenient("hargaSewa"),
         field::object("promo", promoInLoan()), field::object("penerbit", Penerbit::schema())});
    return schema;
}

const Schema &bukuHolding() {
    // Every Buku member, with penerbit narrowed and kategori reduced to id and nama.
    static const Schema schema = Buku::schema().with(
        {field::object("penerbit", penerbitInBooks()), field::object("kategori", kategoriPlain())});
    return schema;
}

const Schema &bukuDetail() {
    // Every Buku member; keterangan accepts any kind and penerbit is narrowed.
    static const Schema schema = Buku::schema().with(
        {field::any("keterangan"), field::object("penerbit", penerbitInBooks())});
    return schema;
}

const Schema &bukuPerpustakaanInWishlist() {
    // Drops perpustakaan, pinjamTersediaLagi and katalogBukuPerpustakaan, and reads buku with the
    // wishlist variant.
    static const Schema schema =
        BukuPerpustakaan::schema()
            .only({"id", "createdAt", "updatedAt", "buku", "jumlahSoftCopy", "jumlahSiapPinjam",
                   "bukuId", "isPin", "isVisible"})
            .with(field::object("buku", bukuInWishlist()));
    return schema;
}

const Schema &bukuPerpustakaanListItem() {
    static const Schema schema =
        BukuPerpustakaan::schema()
            .only({"id", "createdAt", "updatedAt", "buku", "jumlahSoftCopy", "jumlahSiapPinjam",
                   "bukuId", "isPin", "isVisible", "katalogBukuPerpustakaan"})
            .with({field::object("buku", bukuListItem()), field::any("katalogBukuPerpustakaan")});
    return schema;
}

const Schema &bukuPerpustakaanInLoan() {
    // jumlahSoftCopy and jumlahSiapPinjam are lenient, and every nested record is narrowed or
    // relaxed. pinjamTersediaLagi is not read.
    static const Schema schema =
        BukuPerpustakaan::schema()
            .only({"id", "createdAt", "updatedAt", "perpustakaan", "buku", "jumlahSoftCopy",
                   "jumlahSiapPinjam", "bukuId", "isPin", "isVisible", "katalogBukuPerpustakaan"})
            .with({field::object("perpustakaan", perpustakaanShort()),
                   field::object("buku", bukuInLoan()), field::lenient("jumlahSoftCopy"),
                   field::lenient("jumlahSiapPinjam"),
                   field::object("katalogBukuPerpustakaan", katalogShort())});
    return schema;
}

const Schema &bukuPerpustakaanFull() {
    // Every BukuPerpustakaan member, including pinjamTersediaLagi, with all three nested records
    // narrowed.
    static const Schema schema = BukuPerpustakaan::schema().with(
        {field::object("perpustakaan", perpustakaanShort()), field::object("buku", bukuHolding()),
         field::object("katalogBukuPerpustakaan", katalogShort())});
    return schema;
}

const Schema &perpustakaanFull() {
    // Every Perpustakaan member except nomorIndukSekolah; tahunBerdiri accepts any kind.
    static const Schema schema =
        Perpustakaan::schema()
            .only({"id", "kode", "nama", "namaPerguruanTinggi", "deskripsi", "noTelepon", "email",
                   "tahunBerdiri", "warnaDasar", "namaPIC", "contactPersonPIC", "NPSN", "isAktif",
                   "assetLogo", "assetTataTertib", "banner", "alamat", "createdAt", "updatedAt"})
            .with(field::any("tahunBerdiri"));
    return schema;
}

const Schema &perpustakaanInProfile() {
    // Neither nested records nor banner are in this schema. A missing banner is therefore not
    // defaulted to [].
    static const Schema schema = Perpustakaan::schema().only(
        {"id", "createdAt", "updatedAt", "nama", "namaPerguruanTinggi", "kode", "noTelepon",
         "deskripsi", "tahunBerdiri", "warnaDasar", "isAktif"});
    return schema;
}

const Schema &perpustakaanInLogin() {
    static const Schema schema = Perpustakaan::schema().only(
        {"id", "createdAt", "updatedAt", "nama", "kode", "noTelepon", "deskripsi", "tahunBerdiri"});
    return schema;
}

const Schema &perpustakaanInRental() {
    static const Schema schema = Perpustakaan::schema().only(
        {"id", "createdAt", "updatedAt", "nama", "kode", "noTelepon", "deskripsi", "tahunBerdiri",
         "warnaDasar", "email", "namaPIC", "contactPersonPIC", "NPSN", "isAktif"});
    return schema;
}

const Schema &perpustakaanShort() {
    // Only nine members are read, and deskripsi accepts any kind.
    static const Schema schema = Perpustakaan::schema()
                                     .only({"id", "kode", "nama", "deskripsi", "noTelepon", "email",
                                            "tahunBerdiri", "warnaDasar", "NPSN"})
                                     .with(field::any("deskripsi"));
    return schema;
}

const Schema &perpustakaanInValidation() {
    // Unlike perpustakaanShort, reads nomorIndukSekolah rather than NPSN.
    static const Schema schema =
        Perpustakaan::schema()
            .only({"id", "createdAt", "updatedAt", "nama", "kode", "noTelepon", "deskripsi",
                   "tahunBerdiri", "warnaDasar", "email", "namaPIC", "contactPersonPIC",
                   "nomorIndukSekolah", "isAktif"})
            .with(field::any("deskripsi"));
    return schema;
}

const Schema &userInReviews() {
    static const Schema schema =
        User::schema().only({"id", "username", "passwordUpdatedAt", "email", "nama", "jenisKelamin",
                             "noTelepon", "urlFotoProfil", "tokenForgotPassword",
                             "tokenForgotPasswordExpiredAt", "token", "isAktif"});
    return schema;
}

const Schema &userInRegistration() {
    // The only user variant here that reads roleId, perpustakaanId and poin.
    static const Schema schema = User::schema().only(
        {"id", "username", "email", "nama", "jenisKelamin", "noTelepon", "isAktif", "roleId",
         "perpustakaanId", "poin", "createdAt", "updatedAt"});
    return schema;
}

const Schema &userInForgot() {
    static const Schema schema = User::schema().only(
        {"id", "username", "passwordUpdatedAt", "email", "nama", "jenisKelamin", "urlFotoProfil",
         "tokenForgotPassword", "tokenForgotPasswordExpiredAt", "createdAt", "updatedAt"});
    return schema;
}

const Schema &userInLogin() {
    // perpustakaan and penerbit are narrowed, while role keeps Role::schema.
    static const Schema schema =
        User::schema()
            .only({"id", "username", "passwordUpdatedAt", "email", "nama", "jenisKelamin",
                   "urlFotoProfil", "tokenForgotPassword", "tokenForgotPasswordExpiredAt",
                   "createdAt", "updatedAt", "role", "perpustakaan", "penerbit"})
            .with({field::object("perpustakaan", perpustakaanInLogin()),
                   field::object("penerbit", penerbitInBooks())});
    return schema;
}

const Schema &userInLoan() {
    // penerbit accepts any kind and is kept as it arrived; perpustakaan uses perpustakaanInRental.
    static const Schema schema =
        User::schema()
            .only({"id", "createdAt", "updatedAt", "username", "passwordUpdatedAt", "email", "nama",
                   "jenisKelamin", "noTelepon", "urlFotoProfil", "tokenForgotPassword",
                   "tokenForgotPasswordExpiredAt", "token", "role", "perpustakaan", "penerbit",
                   "isAktif"})
            .with({field::object("perpustakaan", perpustakaanInRental()), field::any("penerbit")});
    return schema;
}

const Schema &userInAccess() {
    // token accepts any kind. role must be an object, but it is read with no members, so it
    // becomes {}.
    static const Schema schema =
        User::schema()
            .only({"id", "username", "passwordUpdatedAt", "email", "nama", "jenisKelamin",
                   "noTelepon", "urlFotoProfil", "tokenForgotPassword",
                   "tokenForgotPasswordExpiredAt", "token", "role", "profil", "isAktif"})
            .with({field::any("token"), field::object("role", roleNothingRead())});
    return schema;
}

const Schema &bukuAnggotaInRental() {
    // Only jumlahHalaman is relaxed; every other BukuAnggota rule stays strict.
    static const Schema schema = BukuAnggota::schema().with(field::lenient("jumlahHalaman"));
    return schema;
}

const Schema &bukuAnggotaInCollection() {
    // Returns the canonical schema itself, so these replies are read with every BukuAnggota rule.
    return BukuAnggota::schema();
}

const Schema &modelPinjam() {
    // modelPinjam and modelSewa return the canonical ModelPinjam and ModelSewa schemas under
    // variant names.
    return ModelPinjam::schema();
}

const Schema &modelSewa() {
    return ModelSewa::schema();
}

}  // namespace variant

}  // namespace halora
