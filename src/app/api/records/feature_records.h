/*
 * Declares typed read-only views over the schemas in feature_records.cpp. Each class wraps a JSON
 * object and reads it through Record's helpers, so an accessor is a named read of one key. Scalar
 * readers that may find nothing return std::optional (integer, number, dateTime, flag, nested),
 * list readers return a QList, and text() returns a QString. A few integer readers collapse
 * absence to 0 with value_or. Most classes open with HALORA_RECORD, while the four paged ones
 * write out their constructors, schema() and a fromJson that calls readRecord. Parent records
 * reach their children through nested and nestedList, so a whole reply is walked from the top
 * down.
 */
#pragma once

#include "api/records/shared_records.h"

// The result records of single features: sign-in, registration, renting, wishlist, reading
// points, collection, tokens, vouchers, history, statistics, account and help.
namespace halora {

// user() and token() each return their own optional, so either can be nullopt while the other is
// present.
class AuthLogin : public Record {
    HALORA_RECORD(AuthLogin)
    std::optional<User> user() const { return nested<User>(QStringLiteral("user")); }
    std::optional<Token> token() const { return nested<Token>(QStringLiteral("token")); }
};

class AuthForgot : public Record {
    HALORA_RECORD(AuthForgot)
    std::optional<User> user() const { return nested<User>(QStringLiteral("user")); }
};

class AuthRegister : public Record {
    HALORA_RECORD(AuthRegister)
    std::optional<User> user() const { return nested<User>(QStringLiteral("user")); }
};

// Exposes only the token, although its schema declares the whole user object.
class AuthChangePassword : public Record {
    HALORA_RECORD(AuthChangePassword)
    std::optional<Token> token() const { return nested<Token>(QStringLiteral("token")); }
};

class ProgramStudi : public Record {
    HALORA_RECORD(ProgramStudi)
    QString nama() const { return text(QStringLiteral("nama")); }
};

class Fakultas : public Record {
    HALORA_RECORD(Fakultas)
    QString nama() const { return text(QStringLiteral("nama")); }
    // Each Fakultas carries its own ProgramStudi list, read with nestedList.
    QList<ProgramStudi> programStudi() const {
        return nestedList<ProgramStudi>(QStringLiteral("programStudi"));
    }
};

// totalAllData() falls back to 0, so a missing total and a real zero read the same. listFakultas()
// holds Fakultas records, each with its ProgramStudi list.
class DaftarFakultas : public Record {
    HALORA_RECORD(DaftarFakultas)
    qint64 totalAllData() const { return integer(QStringLiteral("totalAllData")).value_or(0); }
    QList<Fakultas> listFakultas() const {
        return nestedList<Fakultas>(QStringLiteral("listFakultas"));
    }
};

// A registration of interest from someone whose campus is not a member yet. Every member is
// read leniently and given back as text.
class Peminat : public Record {
    // field() takes the key itself, for example field("noWhatsapp"), and converts the value to
    // text out of line.
    HALORA_RECORD(Peminat)
    QString field(const QString &key) const;
};

// id() and nama() are out of line for their fallbacks: id() never returns null text, and nama()
// returns "-" when the key is absent. hargaToken() reads the number field through integer() and
// gives 0 when it is absent.
class SkemaSewa : public Record {
    HALORA_RECORD(SkemaSewa)
    QString id() const;
    QString nama() const;
    qint64 hargaToken() const { return integer(QStringLiteral("hargaToken")).value_or(0); }
};

class ListSkemaSewa : public Record {
    HALORA_RECORD(ListSkemaSewa)
    QList<SkemaSewa> listSkemaSewa() const {
        return nestedList<SkemaSewa>(QStringLiteral("listSkemaSewa"));
    }
};

// bukuPerpustakaan() reads the nested object as a full BukuPerpustakaan, although its schema is
// the wishlist variant.
class Wishlist : public Record {
    HALORA_RECORD(Wishlist)
    QString id() const { return text(QStringLiteral("id")); }
    std::optional<BukuPerpustakaan> bukuPerpustakaan() const {
        return nested<BukuPerpustakaan>(QStringLiteral("bukuPerpustakaan"));
    }
};

class WishlistAll : public Record {
    HALORA_RECORD(WishlistAll)
    QList<Wishlist> listWishlist() const {
        return nestedList<Wishlist>(QStringLiteral("listWishlist"));
    }
};

// halaman and totalDurasi stay optional, so a missing value is not mistaken for zero. durasi is a
// plain list.
class Detail : public Record {
    HALORA_RECORD(Detail)
    std::optional<qint64> halaman() const { return integer(QStringLiteral("halaman")); }
    QList<qint64> durasi() const { return integers(QStringLiteral("durasi")); }
    std::optional<qint64> totalDurasi() const { return integer(QStringLiteral("totalDurasi")); }
    std::optional<bool> statusHalaman() const { return flag(QStringLiteral("statusHalaman")); }
};

// persentaseBacaBuku is a double and the page figures are integers. The schema's jmlHalamanDibaca
// and jmlHalamanBelumDibaca counts have no reader here.
class StatusPoinMembaca : public Record {
    HALORA_RECORD(StatusPoinMembaca)
    std::optional<Buku> buku() const { return nested<Buku>(QStringLiteral("buku")); }
    std::optional<double> persentaseBacaBuku() const {
        return number(QStringLiteral("persentaseBacaBuku"));
    }
    std::optional<qint64> totalHalaman() const { return integer(QStringLiteral("totalHalaman")); }
    QList<qint64> halamanDibaca() const { return integers(QStringLiteral("halamanDibaca")); }
    QList<qint64> halamanBelumDibaca() const {
        return integers(QStringLiteral("halamanBelumDibaca"));
    }
    QList<Detail> detail() const { return nestedList<Detail>(QStringLiteral("detail")); }
};

class ResensiPoinMembaca : public Record {
    HALORA_RECORD(ResensiPoinMembaca)
    std::optional<User> user() const { return nested<User>(QStringLiteral("user")); }
    std::optional<Buku> buku() const { return nested<Buku>(QStringLiteral("buku")); }
    QString resensi() const { return text(QStringLiteral("resensi")); }
};

// One entry of the member's collection.
class Payload : public Record {
    // harga() is text here, while PaketToken::harga() and Topup::harga() are optional integers.
    // waktuHabis() is the only date this class reads.
    HALORA_RECORD(Payload)
    QString id() const { return text(QStringLiteral("id")); }
    QString tipe() const { return text(QStringLiteral("tipe")); }
    QString harga() const { return text(QStringLiteral("harga")); }
    QString bukuId() const { return text(QStringLiteral("bukuId")); }
    std::optional<QDateTime> waktuHabis() const { return dateTime(QStringLiteral("waktuHabis")); }
    std::optional<BukuAnggota> bukuAnggota() const {
        return nested<BukuAnggota>(QStringLiteral("bukuAnggota"));
    }
};

// Derives from PagedRecord, so its plumbing is written out. The two-argument constructor takes an
// already normalised object and a pointer to the canonical schema and passes both on; fromJson
// builds through readRecord.
class ModelKoleksi : public PagedRecord {
public:
    ModelKoleksi() = default;
    ModelKoleksi(QJsonObject normalised, const Schema *canonical)
        : PagedRecord(std::move(normalised), canonical) {}
    static const Schema &schema();
    static ModelKoleksi fromJson(const QJsonObject &json) { return readRecord<ModelKoleksi>(json); }
    // Reads Payload records from the "payload" key.
    QList<Payload> payload() const { return nestedList<Payload>(QStringLiteral("payload")); }
};

// harga and tambahanMasaAktif are read as integers and jumlahToken as a double, matching their
// lenient kinds in the schema. All three stay optional.
class PaketToken : public Record {
    HALORA_RECORD(PaketToken)
    QString id() const { return text(QStringLiteral("id")); }
    QString nama() const { return text(QStringLiteral("nama")); }
    std::optional<qint64> harga() const { return integer(QStringLiteral("harga")); }
    std::optional<double> jumlahToken() const { return number(QStringLiteral("jumlahToken")); }
    std::optional<qint64> tambahanMasaAktif() const {
        return integer(QStringLiteral("tambahanMasaAktif"));
    }
    QString deskripsi() const { return text(QStringLiteral("deskripsi")); }
};

class PaketTokenList : public Record {
    HALORA_RECORD(PaketTokenList)
    QList<PaketToken> listPaketToken() const {
        return nestedList<PaketToken>(QStringLiteral("listPaketToken"));
    }
};

// The text fields come back as QString straight from text(); only harga and jumlahToken are
// optional.
class Topup : public Record {
    HALORA_RECORD(Topup)
    QString id() const { return text(QStringLiteral("id")); }
    QString status() const { return text(QStringLiteral("status")); }
    QString metode() const { return text(QStringLiteral("metode")); }
    QString bankCode() const { return text(QStringLiteral("bankCode")); }
    QString vaNumber() const { return text(QStringLiteral("vaNumber")); }
    QString qrString() const { return text(QStringLiteral("qrString")); }
    std::optional<qint64> harga() const { return integer(QStringLiteral("harga")); }
    std::optional<double> jumlahToken() const { return number(QStringLiteral("jumlahToken")); }
};

// token() is an optional integer, not the Token record that AuthLogin::token() returns.
class Redeem : public Record {
    HALORA_RECORD(Redeem)
    std::optional<qint64> token() const { return integer(QStringLiteral("token")); }
};

class GetVoucher : public Record {
    HALORA_RECORD(GetVoucher)
    QString id() const { return text(QStringLiteral("id")); }
    QString judul() const { return text(QStringLiteral("judul")); }
    QString link() const { return text(QStringLiteral("link")); }
    std::optional<Icon> icon() const { return nested<Icon>(QStringLiteral("icon")); }
};

class VoucherInfoAll : public Record {
    HALORA_RECORD(VoucherInfoAll)
    QList<GetVoucher> listGetVoucher() const {
        return nestedList<GetVoucher>(QStringLiteral("listGetVoucher"));
    }
};

// Same shape as ModelKoleksi, with ModelPinjam items under "payload".
class ModelAllPinjam : public PagedRecord {
public:
    ModelAllPinjam() = default;
    ModelAllPinjam(QJsonObject normalised, const Schema *canonical)
        : PagedRecord(std::move(normalised), canonical) {}
    static const Schema &schema();
    static ModelAllPinjam fromJson(const QJsonObject &json) {
        return readRecord<ModelAllPinjam>(json);
    }
    QList<ModelPinjam> payload() const {
        return nestedList<ModelPinjam>(QStringLiteral("payload"));
    }
};

// Same paged shape again, with ModelSewa items.
class ModelAllSewa : public PagedRecord {
public:
    ModelAllSewa() = default;
    ModelAllSewa(QJsonObject normalised, const Schema *canonical)
        : PagedRecord(std::move(normalised), canonical) {}
    static const Schema &schema();
    static ModelAllSewa fromJson(const QJsonObject &json) { return readRecord<ModelAllSewa>(json); }
    QList<ModelSewa> payload() const { return nestedList<ModelSewa>(QStringLiteral("payload")); }
};

class AssetRef : public Record {
    HALORA_RECORD(AssetRef)
    QString id() const { return text(QStringLiteral("id")); }
};

// assetSampul() gives an AssetRef, whose id() is the only field read.
class BukuFisikItem : public Record {
    HALORA_RECORD(BukuFisikItem)
    QString judul() const { return text(QStringLiteral("judul")); }
    QString penulis() const { return text(QStringLiteral("penulis")); }
    std::optional<AssetRef> assetSampul() const {
        return nested<AssetRef>(QStringLiteral("assetSampul"));
    }
};

// The three date readers are optional, each independently of the others.
class TransaksiFisikItem : public Record {
    HALORA_RECORD(TransaksiFisikItem)
    QString id() const { return text(QStringLiteral("id")); }
    QString status() const { return text(QStringLiteral("status")); }
    std::optional<QDateTime> tanggalPinjam() const {
        return dateTime(QStringLiteral("tanggalPinjam"));
    }
    std::optional<QDateTime> tanggalKembali() const {
        return dateTime(QStringLiteral("tanggalKembali"));
    }
    std::optional<QDateTime> tanggalDikembalikan() const {
        return dateTime(QStringLiteral("tanggalDikembalikan"));
    }
    std::optional<BukuFisikItem> bukuFisik() const {
        return nested<BukuFisikItem>(QStringLiteral("bukuFisik"));
    }
};

// Same paged shape, with TransaksiFisikItem items under "payload".
class ModelAllTransaksiFisik : public PagedRecord {
public:
    ModelAllTransaksiFisik() = default;
    ModelAllTransaksiFisik(QJsonObject normalised, const Schema *canonical)
        : PagedRecord(std::move(normalised), canonical) {}
    static const Schema &schema();
    static ModelAllTransaksiFisik fromJson(const QJsonObject &json) {
        return readRecord<ModelAllTransaksiFisik>(json);
    }
    QList<TransaksiFisikItem> payload() const {
        return nestedList<TransaksiFisikItem>(QStringLiteral("payload"));
    }
};

// Both readers give 0 when the value is absent. The schema's totalHalamanDibaca has no reader.
class RingkasanAnggota : public Record {
    HALORA_RECORD(RingkasanAnggota)
    qint64 totalBukuDibaca() const {
        return integer(QStringLiteral("totalBukuDibaca")).value_or(0);
    }
    qint64 totalDurasiMembaca() const {
        return integer(QStringLiteral("totalDurasiMembaca")).value_or(0);
    }
};

// kategori() is out of line for its "-" fallback on a missing or null value; jumlah() gives 0 when
// absent.
class KategoriStat : public Record {
    HALORA_RECORD(KategoriStat)
    QString kategori() const;
    qint64 jumlah() const { return integer(QStringLiteral("jumlah")).value_or(0); }
};

class StatistikKategori : public Record {
    HALORA_RECORD(StatistikKategori)
    QList<KategoriStat> listData() const {
        return nestedList<KategoriStat>(QStringLiteral("listData"));
    }
};

// tanggal() never returns null text: it gives "" when nothing usable arrives.
class DurasiHarian : public Record {
    HALORA_RECORD(DurasiHarian)
    QString tanggal() const;
    qint64 totalDurasi() const { return integer(QStringLiteral("totalDurasi")).value_or(0); }
};

class StatistikDurasi : public Record {
    HALORA_RECORD(StatistikDurasi)
    QList<DurasiHarian> listData() const {
        return nestedList<DurasiHarian>(QStringLiteral("listData"));
    }
};

class FAQ : public Record {
    HALORA_RECORD(FAQ)
    QString id() const { return text(QStringLiteral("id")); }
    QString pertanyaan() const { return text(QStringLiteral("pertanyaan")); }
    QString jawaban() const { return text(QStringLiteral("jawaban")); }
};

// A plain Record holding listFAQ, not a PagedRecord like the history lists.
class ModelFaq : public Record {
    HALORA_RECORD(ModelFaq)
    QList<FAQ> listFAQ() const { return nestedList<FAQ>(QStringLiteral("listFAQ")); }
};

}  // namespace halora
