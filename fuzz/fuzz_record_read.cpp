// libFuzzer target: any byte string taken as the "result" of a reply is either read by the
// record readers or refused with RecordError; it never crashes or meets undefined behaviour, and
// a record read once is read again unchanged from what it writes back.

#include <QJsonDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "api/records/feature_records.h"

using namespace halora;

namespace {

// Every generic accessor on every member, whatever the member's kind.
void readMembers(const Record &record) {
    const QJsonObject written = record.toJson();
    for (auto it = written.begin(); it != written.end(); ++it) {
        const QString &key = it.key();
        (void)record.text(key);
        (void)record.integer(key);
        (void)record.number(key);
        (void)record.flag(key);
        (void)record.dateTime(key);
        (void)record.texts(key);
        (void)record.integers(key);
        if (it.value().isObject())
            readMembers(Record(it.value().toObject(), nullptr));
    }
}

// What a record read by its own schema writes back is a reply that schema reads to the same
// record. (A variant's record may write members its canonical schema reads differently.)
template <class R>
void checkRoundTrip(const R &record) {
    const QJsonObject written = record.toJson();
    try {
        if (R::fromJson(written).toJson() != written)
            std::abort();
    } catch (const RecordError &) {
        std::abort();
    }
}

template <class R>
void readAs(const QJsonObject &reply, const Schema &variant = R::schema()) {
    try {
        const R record = readRecord<R>(reply, variant);
        readMembers(record);
        if (&variant == &R::schema())
            checkRoundTrip(record);
    } catch (const RecordError &) {
    }
}

// The accessors that turn members into text or numbers their own way.
void readTypedAccessors(const QJsonObject &reply) {
    try {
        for (const QString &key : reply.keys())
            (void)Peminat::fromJson(reply).field(key);
        for (const SkemaSewa &skema : ListSkemaSewa::fromJson(reply).listSkemaSewa())
            (void)(skema.id() + skema.nama() + QString::number(skema.hargaToken()));
        for (const KategoriStat &kategori : StatistikKategori::fromJson(reply).listData())
            (void)(kategori.kategori() + QString::number(kategori.jumlah()));
        for (const DurasiHarian &hari : StatistikDurasi::fromJson(reply).listData())
            (void)(hari.tanggal() + QString::number(hari.totalDurasi()));
        (void)readBahasaList(reply);
    } catch (const RecordError &) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    const QJsonObject reply = document.object();
    readAs<AuthLogin>(reply);
    readAs<AuthProfile>(reply);
    readAs<BukuPerpustakaan>(reply, variant::bukuPerpustakaanListItem());
    readAs<BukuPerpustakaan>(reply, variant::bukuPerpustakaanFull());
    readAs<ModelPinjam>(reply);
    readAs<ModelSewa>(reply);
    readAs<ModelKoleksi>(reply);
    readAs<ModelAllBukuPerpustakaan>(reply);
    readAs<ModelAllSewa>(reply);
    readAs<WishlistAll>(reply);
    readAs<StatusPoinMembaca>(reply);
    readAs<PaketTokenList>(reply);
    readAs<Topup>(reply);
    readAs<StatistikDurasi>(reply);
    readAs<Versions>(reply);
    readAs<Peminat>(reply);
    readTypedAccessors(reply);
    return 0;
}
