/*
 * Typed, read-only views over the JSON objects the library service returns, one class per entity,
 * each adding const accessors that look up one member by its JSON name. Scalar accessors go
 * through the inherited text, flag, integer, dateTime and value readers. nested and nestedList
 * wrap a member as another record type, so a reply is walked downward, for example AuthValidate to
 * User to Perpustakaan to AssetLogo. Paging envelopes derive from PagedRecord, and the variant
 * functions supply the reduced schemas that particular replies are read against.
 */
#pragma once

#include "api/records/record.h"

// The entities the service describes in many replies. Each record's canonical schema lists every
// member the client knows; the `variant` schemas are the subsets particular replies carry.
namespace halora {

// Declares no named accessors; only what the HALORA_RECORD expansion provides is available on it.
// Profil below is the same.
class Alamat : public Record {
    HALORA_RECORD(Alamat)
};

// An uploaded file reference (logos, rules documents, section and voucher icons).
class AssetLogo : public Record {
    HALORA_RECORD(AssetLogo)
    QString id() const { return text(QStringLiteral("id")); }
    QString originalName() const { return text(QStringLiteral("originalName")); }
};

class Banner : public Record {
    HALORA_RECORD(Banner)
    QString id() const { return text(QStringLiteral("id")); }
};

class Icon : public Record {
    HALORA_RECORD(Icon)
    QString id() const { return text(QStringLiteral("id")); }
};

// Several other records embed this one (User, AuthProfile, BukuPerpustakaan, Access,
// ModelCheckAccess), and the variant functions below list different subsets of its members for
// different replies.
class Perpustakaan : public Record {
    HALORA_RECORD(Perpustakaan)
    QString id() const { return text(QStringLiteral("id")); }
    QString kode() const { return text(QStringLiteral("kode")); }
    QString nama() const { return text(QStringLiteral("nama")); }
    QString namaPerguruanTinggi() const { return text(QStringLiteral("namaPerguruanTinggi")); }
    QString warnaDasar() const { return text(QStringLiteral("warnaDasar")); }
    QString noTelepon() const { return text(QStringLiteral("noTelepon")); }
    QString email() const { return text(QStringLiteral("email")); }
    // Returned as std::optional<bool>, so callers must handle an empty result as well as true and
    // false rather than collapsing it without deciding what an empty result means.
    std::optional<bool> isAktif() const { return flag(QStringLiteral("isAktif")); }
    // assetLogo and assetTataTertib are both read as AssetLogo, so each exposes only id and
    // originalName.
    std::optional<AssetLogo> assetLogo() const {
        return nested<AssetLogo>(QStringLiteral("assetLogo"));
    }
    std::optional<AssetLogo> assetTataTertib() const {
        return nested<AssetLogo>(QStringLiteral("assetTataTertib"));
    }
    // Reads a list of Banner records from the "banner" member; BannerDefault reads its banners
    // from "listBanner" instead.
    QList<Banner> banner() const { return nestedList<Banner>(QStringLiteral("banner")); }
};

class Role : public Record {
    HALORA_RECORD(Role)
    QString nama() const { return text(QStringLiteral("nama")); }
};

class Penerbit : public Record {
    HALORA_RECORD(Penerbit)
    QString nama() const { return text(QStringLiteral("nama")); }
};

class Profil : public Record {
    HALORA_RECORD(Profil)
};

// User and AuthProfile read id, username, nama, role and perpustakaan under the same member names
// but are unrelated types, so code taking one does not accept the other.
class User : public Record {
    HALORA_RECORD(User)
    QString id() const { return text(QStringLiteral("id")); }
    QString username() const { return text(QStringLiteral("username")); }
    QString nama() const { return text(QStringLiteral("nama")); }
    // Role is nested, so only its nama is reachable through it.
    std::optional<Role> role() const { return nested<Role>(QStringLiteral("role")); }
    std::optional<Perpustakaan> perpustakaan() const {
        return nested<Perpustakaan>(QStringLiteral("perpustakaan"));
    }
};

class ProfilAkademik : public Record {
    HALORA_RECORD(ProfilAkademik)
    QString civitas() const { return text(QStringLiteral("civitas")); }
};

// The signed-in member's own profile.
class AuthProfile : public Record {
    HALORA_RECORD(AuthProfile)
    QString id() const { return text(QStringLiteral("id")); }
    QString nama() const { return text(QStringLiteral("nama")); }
    QString email() const { return text(QStringLiteral("email")); }
    QString username() const { return text(QStringLiteral("username")); }
    QString noTelepon() const { return text(QStringLiteral("noTelepon")); }
    QString jenisKelamin() const { return text(QStringLiteral("jenisKelamin")); }
    QString nomorKeanggotaan() const { return text(QStringLiteral("nomorKeanggotaan")); }
    QString assetFotoProfilId() const { return text(QStringLiteral("assetFotoProfilId")); }
    // Any JSON value in this reply; text when the service sent text.
    QString urlFotoProfil() const { return text(QStringLiteral("urlFotoProfil")); }
    std::optional<bool> isPending() const { return flag(QStringLiteral("isPending")); }
    // Checks has first, so a reply without kategoriMinat yields nullopt and only a present member
    // is handed to texts; without the check a missing key would reach texts and come back as a
    // list.
    std::optional<QStringList> kategoriMinat() const {
        if (!has(QStringLiteral("kategoriMinat")))
            return std::nullopt;
        return texts(QStringLiteral("kategoriMinat"));
    }
    std::optional<Role> role() const { return nested<Role>(QStringLiteral("role")); }
    std::optional<Perpustakaan> perpustakaan() const {
        return nested<Perpustakaan>(QStringLiteral("perpustakaan"));
    }
    // The profil member is read as ProfilAkademik, not as the Profil class above.
    std::optional<ProfilAkademik> profil() const {
        return nested<ProfilAkademik>(QStringLiteral("profil"));
    }
};

class Promo : public Record {
    HALORA_RECORD(Promo)
    QString tipe() const { return text(QStringLiteral("tipe")); }
    // tipe, jumlah and the two dates are read independently; this class neither combines them nor
    // checks the mulaiPromo to batasPromo window against the current time.
    std::optional<qint64> jumlah() const { return integer(QStringLiteral("jumlah")); }
    std::optional<QDateTime> mulaiPromo() const { return dateTime(QStringLiteral("mulaiPromo")); }
    std::optional<QDateTime> batasPromo() const { return dateTime(QStringLiteral("batasPromo")); }
};

class Bahasa : public Record {
    HALORA_RECORD(Bahasa)
    QString id() const { return text(QStringLiteral("id")); }
    QString bahasaResmi() const { return text(QStringLiteral("bahasaResmi")); }
    QString negara() const { return text(QStringLiteral("negara")); }
};

// One entry of the language list: the id and the label shown for it.
struct BahasaOption {
    // A plain value pair, not a Record, so it carries no schema; readBahasaList returns a list of
    // these.
    QString id;
    QString label;
};

class Kategori : public Record {
    HALORA_RECORD(Kategori)
    QString id() const { return text(QStringLiteral("id")); }
    QString nama() const { return text(QStringLiteral("nama")); }
};

class KatalogBukuPerpustakaan : public Record {
    HALORA_RECORD(KatalogBukuPerpustakaan)
    QString id() const { return text(QStringLiteral("id")); }
    QString nama() const { return text(QStringLiteral("nama")); }
    // Read as an integer; this class does no sorting by it, so any ordering is up to the caller.
    std::optional<qint64> urutanDitampilkan() const {
        return integer(QStringLiteral("urutanDitampilkan"));
    }
    std::optional<Icon> icon() const { return nested<Icon>(QStringLiteral("icon")); }
    // sampulId is a plain id string, while the icon arrives as a nested Icon record holding its
    // own id.
    QString sampulId() const { return text(QStringLiteral("sampulId")); }
};

// The widest record here: the prices and page count are integers, tahunTerbit is kept as text, and
// keterangan is returned unconverted.
class Buku : public Record {
    HALORA_RECORD(Buku)
    QString id() const { return text(QStringLiteral("id")); }
    QString judul() const { return text(QStringLiteral("judul")); }
    QString sinopsis() const { return text(QStringLiteral("sinopsis")); }
    std::optional<qint64> jumlahHalaman() const { return integer(QStringLiteral("jumlahHalaman")); }
    QString tahunTerbit() const { return text(QStringLiteral("tahunTerbit")); }
    QString isbn() const { return text(QStringLiteral("isbn")); }
    QString eIsbn() const { return text(QStringLiteral("eIsbn")); }
    QString ilustrator() const { return text(QStringLiteral("ilustrator")); }
    QString penulis() const { return text(QStringLiteral("penulis")); }
    std::optional<qint64> hargaBeli() const { return integer(QStringLiteral("hargaBeli")); }
    std::optional<qint64> hargaSewa() const { return integer(QStringLiteral("hargaSewa")); }
    QString assetSampulId() const { return text(QStringLiteral("assetSampulId")); }
    QString assetBukuId() const { return text(QStringLiteral("assetBukuId")); }
    QString namaPenerbitReal() const { return text(QStringLiteral("namaPenerbitReal")); }
    std::optional<bool> peringatan() const { return flag(QStringLiteral("peringatan")); }
    // Not converted: the caller gets the QJsonValue as received and must check its type (string,
    // null, object and so on) itself.
    QJsonValue keterangan() const { return value(QStringLiteral("keterangan")); }
    // bahasa, kategori, penerbit and promo are each a single nested record, not a list.
    std::optional<Bahasa> bahasa() const { return nested<Bahasa>(QStringLiteral("bahasa")); }
    std::optional<Kategori> kategori() const {
        return nested<Kategori>(QStringLiteral("kategori"));
    }
    std::optional<Penerbit> penerbit() const {
        return nested<Penerbit>(QStringLiteral("penerbit"));
    }
    std::optional<Promo> promo() const { return nested<Promo>(QStringLiteral("promo")); }
};

// Pairs a nested Buku and Perpustakaan with per-entry counts, a next-available time, a pin flag
// and its KatalogBukuPerpustakaan.
class BukuPerpustakaan : public Record {
    HALORA_RECORD(BukuPerpustakaan)
    QString id() const { return text(QStringLiteral("id")); }
    // bukuId and buku read separate members; neither accessor falls back to the other.
    QString bukuId() const { return text(QStringLiteral("bukuId")); }
    std::optional<Buku> buku() const { return nested<Buku>(QStringLiteral("buku")); }
    std::optional<Perpustakaan> perpustakaan() const {
        return nested<Perpustakaan>(QStringLiteral("perpustakaan"));
    }
    std::optional<qint64> jumlahSoftCopy() const {
        return integer(QStringLiteral("jumlahSoftCopy"));
    }
    std::optional<qint64> jumlahSiapPinjam() const {
        return integer(QStringLiteral("jumlahSiapPinjam"));
    }
    // Parsed by dateTime; jumlahSoftCopy and jumlahSiapPinjam stay plain integers, with no
    // relation enforced between them.
    std::optional<QDateTime> pinjamTersediaLagi() const {
        return dateTime(QStringLiteral("pinjamTersediaLagi"));
    }
    std::optional<bool> isPin() const { return flag(QStringLiteral("isPin")); }
    std::optional<KatalogBukuPerpustakaan> katalogBukuPerpustakaan() const {
        return nested<KatalogBukuPerpustakaan>(QStringLiteral("katalogBukuPerpustakaan"));
    }
};

class Token : public Record {
    HALORA_RECORD(Token)
    QString accessToken() const { return text(QStringLiteral("accessToken")); }
    QString refreshToken() const { return text(QStringLiteral("refreshToken")); }
};

class Version : public Record {
    HALORA_RECORD(Version)
    std::optional<qint64> versionCode() const { return integer(QStringLiteral("versionCode")); }
    QString versionName() const { return text(QStringLiteral("versionName")); }
    // updatedAt stays text, unlike the members elsewhere that are read through dateTime.
    QString updatedAt() const { return text(QStringLiteral("updatedAt")); }
};

// Reads one Version per platform key. The keys differ in case ("iOS" against "macos"), and each
// literal must match the reply exactly.
class Versions : public Record {
    HALORA_RECORD(Versions)
    std::optional<Version> android() const { return nested<Version>(QStringLiteral("android")); }
    std::optional<Version> iOS() const { return nested<Version>(QStringLiteral("iOS")); }
    std::optional<Version> macos() const { return nested<Version>(QStringLiteral("macos")); }
    std::optional<Version> windows() const { return nested<Version>(QStringLiteral("windows")); }
};

class AuthValidate : public Record {
    HALORA_RECORD(AuthValidate)
    std::optional<User> user() const { return nested<User>(QStringLiteral("user")); }
    // The version member is read as the whole Versions set, not as a single Version.
    std::optional<Versions> version() const { return nested<Versions>(QStringLiteral("version")); }
};

// Reads the same perpustakaan and hakAkses members as ModelCheckAccess, but also has an id and
// appears as list items inside ModelAllAccess.
class Access : public Record {
    HALORA_RECORD(Access)
    QString id() const { return text(QStringLiteral("id")); }
    std::optional<Perpustakaan> perpustakaan() const {
        return nested<Perpustakaan>(QStringLiteral("perpustakaan"));
    }
    std::optional<bool> hakAkses() const { return flag(QStringLiteral("hakAkses")); }
};

class ModelAllAccess : public Record {
    HALORA_RECORD(ModelAllAccess)
    std::optional<User> user() const { return nested<User>(QStringLiteral("user")); }
    QList<Access> listAccess() const { return nestedList<Access>(QStringLiteral("listAccess")); }
};

// The reply of checking and of setting the access right to one library.
class ModelCheckAccess : public Record {
    HALORA_RECORD(ModelCheckAccess)
    std::optional<Perpustakaan> perpustakaan() const {
        return nested<Perpustakaan>(QStringLiteral("perpustakaan"));
    }
    std::optional<bool> hakAkses() const { return flag(QStringLiteral("hakAkses")); }
};

// Reuses the accessors of ModelCheckAccess and, through the using-declaration, its constructors;
// only fromJson is added.
class ModelSetDefaultAccessRight : public ModelCheckAccess {
public:
    using ModelCheckAccess::ModelCheckAccess;
    // Declared here so readRecord is instantiated with this type and the result is a
    // ModelSetDefaultAccessRight rather than its base.
    static ModelSetDefaultAccessRight fromJson(const QJsonObject &json) {
        return readRecord<ModelSetDefaultAccessRight>(json);
    }
};

// Names the library only by its perpustakaanId text, unlike the records that nest a whole
// Perpustakaan.
class ModelLastAccess : public Record {
    HALORA_RECORD(ModelLastAccess)
    QString perpustakaanId() const { return text(QStringLiteral("perpustakaanId")); }
};

// Flatter than Buku: category and publisher arrive as namaKategori and namaPenerbit text, not as
// nested records.
class BukuAnggota : public Record {
    HALORA_RECORD(BukuAnggota)
    QString id() const { return text(QStringLiteral("id")); }
    QString judul() const { return text(QStringLiteral("judul")); }
    QString penulis() const { return text(QStringLiteral("penulis")); }
    QString namaKategori() const { return text(QStringLiteral("namaKategori")); }
    QString namaPenerbit() const { return text(QStringLiteral("namaPenerbit")); }
    QString assetSampulId() const { return text(QStringLiteral("assetSampulId")); }
    QString assetBukuId() const { return text(QStringLiteral("assetBukuId")); }
    std::optional<qint64> jumlahHalaman() const { return integer(QStringLiteral("jumlahHalaman")); }
};

class ModelPinjam : public Record {
    HALORA_RECORD(ModelPinjam)
    QString id() const { return text(QStringLiteral("id")); }
    std::optional<QDateTime> tanggalPinjam() const {
        return dateTime(QStringLiteral("tanggalPinjam"));
    }
    std::optional<QDateTime> tanggalKembali() const {
        return dateTime(QStringLiteral("tanggalKembali"));
    }
    // The member key is "bukuPerpust", shorter than the type name; the literal must stay as the
    // reply spells it.
    std::optional<BukuPerpustakaan> bukuPerpust() const {
        return nested<BukuPerpustakaan>(QStringLiteral("bukuPerpust"));
    }
};

class ModelSewa : public Record {
    HALORA_RECORD(ModelSewa)
    QString id() const { return text(QStringLiteral("id")); }
    // The rental's own hargaSewa member, separate from Buku::hargaSewa; the book itself comes as a
    // flattened BukuAnggota.
    std::optional<qint64> hargaSewa() const { return integer(QStringLiteral("hargaSewa")); }
    std::optional<QDateTime> tanggalSewa() const { return dateTime(QStringLiteral("tanggalSewa")); }
    std::optional<QDateTime> tanggalHabisSewa() const {
        return dateTime(QStringLiteral("tanggalHabisSewa"));
    }
    std::optional<BukuAnggota> bukuAnggota() const {
        return nested<BukuAnggota>(QStringLiteral("bukuAnggota"));
    }
};

// The named list envelopes.
class ListBukuPerpustakaan : public Record {
    // Reads the listData member as BukuPerpustakaan records; unlike the PagedRecord envelopes it
    // has no page counters.
    HALORA_RECORD(ListBukuPerpustakaan)
    QList<BukuPerpustakaan> listData() const {
        return nestedList<BukuPerpustakaan>(QStringLiteral("listData"));
    }
};

// The paging envelope of list endpoints; "payload" holds the page's items.
class PagedRecord : public Record {
public:
    using Record::Record;
    // Each page counter is an optional integer; the class does not check currentPage against
    // totalPage or lastPage.
    std::optional<qint64> totalAllData() const { return integer(QStringLiteral("totalAllData")); }
    std::optional<qint64> currentPage() const { return integer(QStringLiteral("currentPage")); }
    std::optional<qint64> totalPage() const { return integer(QStringLiteral("totalPage")); }
    std::optional<qint64> lastPage() const { return integer(QStringLiteral("lastPage")); }
    // Kept as a raw QJsonValue because pagedListSchema lets its kind vary between envelopes, so
    // callers must test whether it is a number before using it as one.
    QJsonValue nextPage() const { return value(QStringLiteral("nextPage")); }
};

class ModelAllBukuPerpustakaan : public PagedRecord {
public:
    ModelAllBukuPerpustakaan() = default;
    // Takes an object that is already normalised, plus a pointer to its canonical schema, and
    // hands both to PagedRecord; fromJson goes through readRecord instead.
    ModelAllBukuPerpustakaan(QJsonObject normalised, const Schema *canonical)
        : PagedRecord(std::move(normalised), canonical) {}
    static const Schema &schema();
    static ModelAllBukuPerpustakaan fromJson(const QJsonObject &json) {
        return readRecord<ModelAllBukuPerpustakaan>(json);
    }
    // Items come from the payload member, not from listData as in ListBukuPerpustakaan.
    QList<BukuPerpustakaan> payload() const {
        return nestedList<BukuPerpustakaan>(QStringLiteral("payload"));
    }
};

class KatalogPerpusAll : public Record {
    // Each named list envelope reads one list member whose key differs per class, so the literal,
    // not the class name, decides which member is read.
    HALORA_RECORD(KatalogPerpusAll)
    QList<KatalogBukuPerpustakaan> listKatalogBukuPerpustakaan() const {
        return nestedList<KatalogBukuPerpustakaan>(QStringLiteral("listKatalogBukuPerpustakaan"));
    }
};

class DaftarPerpustakaanPublik : public Record {
    HALORA_RECORD(DaftarPerpustakaanPublik)
    QList<Perpustakaan> listPerpustakaan() const {
        return nestedList<Perpustakaan>(QStringLiteral("listPerpustakaan"));
    }
};

class BannerDefault : public Record {
    HALORA_RECORD(BannerDefault)
    QList<Banner> listBanner() const { return nestedList<Banner>(QStringLiteral("listBanner")); }
};

// Builds the paging envelope around the schema of its items. `nextPage` is a whole number in
// the holding and collection envelopes and any value in the others.
Schema pagedListSchema(const Schema &item, Kind nextPage);

// Reads the reply of GET /bahasa: entries still in use, each reduced to its id and label.
QList<BahasaOption> readBahasaList(const QJsonObject &result);

// The subsets particular replies carry.
namespace variant {
// Each function returns a reference to a Schema listing the members one kind of reply carries;
// callers do not own it. A record read against a subset still offers every accessor of its class,
// including accessors for members the subset leaves out.
const Schema &bukuInReadingReplies();
const Schema &bukuInWishlist();
const Schema &bukuListItem();
const Schema &bukuInLoan();
const Schema &bukuHolding();
const Schema &bukuDetail();
const Schema &bukuPerpustakaanInWishlist();
const Schema &bukuPerpustakaanListItem();
const Schema &bukuPerpustakaanInLoan();
const Schema &bukuPerpustakaanFull();
const Schema &perpustakaanFull();
const Schema &perpustakaanInProfile();
const Schema &perpustakaanInLogin();
const Schema &perpustakaanInRental();
const Schema &perpustakaanShort();
const Schema &perpustakaanInValidation();
const Schema &userInReviews();
const Schema &userInRegistration();
const Schema &userInForgot();
const Schema &userInLogin();
const Schema &userInLoan();
const Schema &userInAccess();
const Schema &bukuAnggotaInRental();
const Schema &bukuAnggotaInCollection();
const Schema &modelPinjam();
// Unlike the others, modelPinjam and modelSewa are named after whole record types rather than
// after a reply context.
const Schema &modelSewa();
}  // namespace variant

}  // namespace halora
