/*
 * Tests how history entries are built and filtered and how statistics are formatted, using QtTest.
 * The record helper parses a JSON literal and hands the object to R::fromJson, so cases read like
 * service payloads. iso writes times in UTC with milliseconds and a trailing Z for those payloads.
 * Time-dependent checks pass their own now into statusDigital and entryOf, so a case's result does
 * not depend on when the function itself would read the clock.
 */
#include <QJsonDocument>
#include <QTest>

#include "presentation/statistik/controller/statistik_format.h"
#include "presentation/statistik/controller/statistik_models.h"
#include "presentation/transaksi/controller/riwayat.h"

using namespace halora;

namespace {

template <class R>
R record(const char *json) {
    // Malformed JSON gives a null QJsonDocument, whose object() is empty, so R::fromJson then
    // receives an empty object.
    return R::fromJson(QJsonDocument::fromJson(json).object());
}

// For example, this gives "2025-03-12T12:00:00.000Z"; converting to UTC first is what yields the Z
// suffix.
QString iso(const QDateTime &when) {
    return when.toUTC().toString(Qt::ISODateWithMs);
}

}  // namespace

// The history's status pills and filters, and the statistics' axis, durations and folding.
class TestRiwayatStatistik : public QObject {
    Q_OBJECT

private slots:
    // A due date 3 days 23 hours ahead is flagged, while 4 days 1 hour ahead is not, so the
    // warning edge lies between them. A past date gives the ended status, and no due date reads as
    // active.
    void digitalStatusFollowsTheDueDate() {
        const QDateTime now = QDateTime::currentDateTime();
        const struct {
            std::optional<QDateTime> due;
            const char *label;
            NadaStatus nada;
        } cases[] = {
            {now.addSecs((3 * 24 + 23) * 3600), "Jatuh Tempo", NadaStatus::Warning},
            {now.addSecs((4 * 24 + 1) * 3600), "Aktif", NadaStatus::Primary},
            {now.addSecs(-3600), "Berakhir", NadaStatus::Secondary},
            {std::nullopt, "Aktif", NadaStatus::Primary},
        };
        for (const auto &c : cases) {
            const auto [label, nada] = statusDigital(c.due, now);
            QCOMPARE(label, QString::fromLatin1(c.label));
            QCOMPARE(nada, c.nada);
        }
    }

    // For DIPINJAM, a date 12 hours past is late, 2 days ahead is due soon and 10 days ahead is a
    // plain loan. DIKEMBALIKAN with a past date is not late, so the status is checked before the
    // date. Every detail starts with the return date prefix.
    void printedLoanStatusAndItsLateDate() {
        const QDateTime now = QDateTime::currentDateTime();
        // The status and the UTC return time are spliced into one JSON object with a minimal book.
        const auto item = [](const char *status, const QDateTime &due) {
            return record<TransaksiFisikItem>(
                QStringLiteral(
                    "{\"status\":\"%1\",\"tanggalKembali\":\"%2\",\"bukuFisik\":{\"judul\":\"A\"}}")
                    .arg(QLatin1String(status), iso(due))
                    .toUtf8()
                    .constData());
        };
        const struct {
            TransaksiFisikItem item;
            const char *label;
            bool late;
        } cases[] = {
            {item("DIPINJAM", now.addSecs(-12 * 3600)), "Terlambat", true},
            {item("DIPINJAM", now.addDays(2)), "Jatuh Tempo", false},
            {item("DIPINJAM", now.addDays(10)), "Dipinjam", false},
            {item("DIKEMBALIKAN", now.addDays(-5)), "Dikembalikan", false},
        };
        for (const auto &c : cases) {
            const RiwayatEntry entry = entryOf(c.item, now);
            QCOMPARE(entry.statusLabel, QString::fromLatin1(c.label));
            QCOMPARE(entry.detailTerlambat, c.late);
            QVERIFY(entry.detail.startsWith(QStringLiteral("Kembali: ")));
        }
    }

    // A rental's card tells the tokens paid, never rupiah, and the day it ends.
    void aRentalShowsTheTokensPaidAndItsEnd() {
        // A fixed UTC now keeps the dd/MM/yyyy end dates stable.
        const QDateTime now(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);
        const struct {
            const char *json;
            const char *detail;
        } cases[] = {
            {R"({"hargaSewa":15,"tanggalHabisSewa":"2025-03-12T12:00:00.000Z"})",
             "15 token · Berakhir: 12/03/2025"},
            {R"({"hargaSewa":"45","tanggalHabisSewa":"2025-03-31T12:00:00.000Z"})",
             "45 token · Berakhir: 31/03/2025"},
            {R"({"hargaSewa":15})", "15 token"},
            {R"({"tanggalHabisSewa":"2025-03-12T12:00:00.000Z"})", "Berakhir: 12/03/2025"},
            {R"({})", ""},
        };
        // hargaSewa is read from a number or a numeric string. Present parts are joined with " ·
        // ", a missing part drops its separator, and an empty record gives an empty detail.
        for (const auto &c : cases)
            QCOMPARE(entryOf(record<ModelSewa>(c.json), now).detail, QString::fromUtf8(c.detail));
    }

    void theFiltersNarrowInOrder() {
        const auto entry = [](const char *judul, const char *penulis, const char *status,
                              std::optional<QDateTime> tanggal) {
            RiwayatEntry e;
            e.judul = QString::fromLatin1(judul);
            e.penulis = QString::fromLatin1(penulis);
            e.status = QString::fromLatin1(status);
            e.tanggal = tanggal;
            return e;
        };
        const QList<RiwayatEntry> all{
            entry("Ani dan Kota", "Budi", "DIPINJAM", QDateTime(QDate(2025, 3, 3), QTime(23, 0))),
            entry("Lautan", "Maniak", "DIKEMBALIKAN", QDateTime(QDate(2025, 3, 4), QTime(0, 0))),
            entry("Tanpa Tanggal", "Citra", "", std::nullopt),
        };
        const auto titles = [&](const RiwayatFilter &filter) {
            QStringList shown;
            for (const RiwayatEntry &e : filterRiwayat(all, filter))
                shown.append(e.judul);
            return shown;
        };
        // Search ignores case and covers authors too: "ani" matches the title "Ani dan Kota" and
        // the author "Maniak". The fields are text, status, from and to, in that order.
        QCOMPARE(titles({QStringLiteral("ani"), {}, {}, {}}),
                 QStringList({"Ani dan Kota", "Lautan"}));
        // The range 1–3 March keeps 23:00 on the 3rd, drops midnight of the 4th, and keeps the
        // entry with no date.
        QCOMPARE(titles({{}, {}, QDate(2025, 3, 1), QDate(2025, 3, 3)}),
                 QStringList({"Ani dan Kota", "Tanpa Tanggal"}));
        QCOMPARE(titles({{}, QStringLiteral("DIKEMBALIKAN"), {}, {}}), QStringList({"Lautan"}));
        // An empty filter keeps all three entries.
        QCOMPARE(titles({}).size(), 3);
    }

    // batasAtas rounds the largest minute value up to a top that splits into three ticks. For
    // example, 90 stays 90, 100 becomes 180 and 1200 becomes 1260 (21 hours in 7-hour steps).
    // Labels under an hour use m, and hours use j with a comma decimal: 90 minutes is "1,5j". 61
    // minutes rounds to "1j" with no ",0", and 63 becomes "1,1j".
    void theDurationAxisRoundsToReadableSteps() {
        const struct {
            double largest;
            double top;
            const char *labels;
        } cases[] = {
            {0, 30, "0m,10m,20m,30m"}, {45, 60, "0m,20m,40m,1j"},     {90, 90, "0m,30m,1j,1,5j"},
            {100, 180, "0m,1j,2j,3j"}, {181, 360, "0m,2j,4j,6j"},     {200, 360, "0m,2j,4j,6j"},
            {361, 540, "0m,3j,6j,9j"}, {1200, 1260, "0m,7j,14j,21j"},
        };
        for (const auto &c : cases) {
            const double top = SkalaDurasi::batasAtas(c.largest);
            QCOMPARE(top, c.top);
            QStringList labels;
            for (int i = 0; i <= 3; ++i)
                labels.append(SkalaDurasi::label(top * i / 3));
            QCOMPARE(labels.join(QLatin1Char(',')), QString::fromLatin1(c.labels));
        }
        QCOMPARE(SkalaDurasi::label(61), QStringLiteral("1j"));
        QCOMPARE(SkalaDurasi::label(63), QStringLiteral("1,1j"));
        QCOMPARE(SkalaDurasi::label(120), QStringLiteral("2j"));
    }

    void durationsAndTheirBars() {
        const struct {
            qint64 seconds;
            const char *text;
        } durations[] = {{0, "0 dtk"},   {45, "45 dtk"}, {59, "59 dtk"},     {60, "1 mnt"},
                         {125, "2 mnt"}, {3600, "1 j"},  {3725, "1 j 2 mnt"}};
        // Under a minute is shown in seconds. Minutes are truncated, so 125 seconds gives "2 mnt",
        // and 3725 seconds gives "1 j 2 mnt". A whole hour omits zero minutes.
        for (const auto &c : durations)
            QCOMPARE(formatDurasi(c.seconds), QString::fromLatin1(c.text));

        // A 20-hour day beside one-minute days; the first largest day is the peak.
        const StatistikDurasi days = record<StatistikDurasi>(
            "{\"listData\":[{\"tanggal\":\"2025-01-06\",\"totalDurasi\":60}, "
            "{\"tanggal\":\"2025-01-07\",\"totalDurasi\":72000}, "
            "{\"tanggal\":\"kemarin\",\"totalDurasi\":72000}]}");
        // An ISO date labels its bar with the two-digit day, and an unparseable date keeps its
        // text. The 72000 seconds become 1200 minutes, which scale to a top of 1260.
        const QList<DurasiBatang> bars = DurasiModel::fromDays(days.listData());
        QCOMPARE(bars.size(), 3);
        QCOMPARE(bars.at(1).label, QStringLiteral("07"));
        QCOMPARE(bars.at(2).label, QStringLiteral("kemarin"));
        QCOMPARE(bars.at(1).peak, true);
        QCOMPARE(bars.at(2).peak, false);
        QCOMPARE(SkalaDurasi::batasAtas(bars.at(1).menit), 1260.0);
        // Seven empty days: the first bar is the peak.
        const QList<DurasiBatang> empty = DurasiModel::fromDays(
            record<StatistikDurasi>("{\"listData\":[{\"tanggal\":\"a\"},{\"tanggal\":\"b\"}]}")
                .listData());
        QVERIFY(empty.at(0).peak && !empty.at(1).peak);
    }

    void manyCategoriesFoldIntoLainnya() {
        QByteArray nine = "{\"listData\":[";
        for (char c = 'A'; c <= 'I'; ++c)
            nine += QByteArray("{\"kategori\":\"") + c +
                    "\",\"jumlah\":" + QByteArray::number(c - 'A' + 1) + "},";
        nine.chop(1);
        nine += "]}";
        const QList<KategoriPotongan> folded =
            potonganKategori(record<StatistikKategori>(nine.constData()).listData());
        QCOMPARE(folded.size(), 8);
        QCOMPARE(folded.at(6).nama, QStringLiteral("G"));
        QCOMPARE(folded.at(7).nama, QStringLiteral("Lainnya"));
        QCOMPARE(folded.at(7).jumlah, qint64(8 + 9));
        QCOMPARE(folded.at(7).warna, QColor::fromRgba(0xFF9E9E9E));

        const QList<KategoriPotongan> kept =
            potonganKategori(record<StatistikKategori>(
                                 "{\"listData\":[{\"kategori\":null,\"jumlah\":3.9},{\"kategori\":"
                                 "\"B\"},{\"kategori\":\"C\"}, "
                                 "{\"kategori\":\"D\"},{\"kategori\":\"E\"},{\"kategori\":\"F\"},{"
                                 "\"kategori\":\"G\"}, {\"kategori\":\"H\",\"jumlah\":1}]}")
                                 .listData());
        // Exactly eight categories are not folded. A null name shows as "-", 3.9 is truncated to
        // 3, and the eighth slice keeps its own palette colour rather than the folded one.
        QCOMPARE(kept.size(), 8);
        QCOMPARE(kept.at(0).nama, QStringLiteral("-"));
        QCOMPARE(kept.at(0).jumlah, qint64(3));
        QCOMPARE(kept.at(7).warna, QColor::fromRgba(0xFFFDD835));
    }
};

// QTEST_MAIN creates a full application object, unlike the GUI-less runner of the registration
// tests.
QTEST_MAIN(TestRiwayatStatistik)
#include "test_riwayat_statistik.moc"
