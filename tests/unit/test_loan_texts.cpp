/*
 * Checks the texts a held book's row shows and the order of those rows. sisa_waktu::sisa turns an
 * end time, the current time and a loan type into a label with "near" and "ended" flags. hingga
 * and jenis format the end date and the type name. ReadingProgress::of turns the last page, the
 * page count and a status into text and a fraction. LoanModel sorts rows by their end time. The
 * time cases use a fixed "now", so the calendar-day thresholds can be checked exactly.
 */
#include <QTest>

#include "presentation/buku_saya/controller/loan_model.h"
#include "presentation/shared/reading_progress.h"
#include "presentation/shared/sisa_waktu.h"

using namespace halora;

// What a held book's row says of its end and of the member's reading, and the order of rows.
class TestLoanTexts : public QObject {
    Q_OBJECT

private slots:
    void timeLeft() {
        const QDateTime now(QDate(2026, 12, 17), QTime(10, 0));
        // Each case gives the end time, the type as the server may spell it and the expected label
        // and flags.
        const struct {
            QDateTime ends;
            const char *tipe;
            const char *text;
            bool warn;
            bool ended;
        } cases[] = {
            {QDateTime(QDate(2026, 12, 31), QTime(9, 0)), "Pinjam", "Kembali 31 Des", false, false},
            {QDateTime(QDate(2026, 12, 31), QTime(9, 0)), "SEWA", "Hingga 31 Des", false, false},
            {QDateTime(QDate(2027, 1, 5), QTime(8, 0)), "Pinjam", "Kembali 5 Jan 2027", false,
             false},
            // Four calendar days away is not yet near, three is.
            {QDateTime(QDate(2026, 12, 21), QTime(0, 5)), "Pinjam", "Kembali 21 Des", false, false},
            {QDateTime(QDate(2026, 12, 20), QTime(23, 0)), "Pinjam", "Berakhir 3 hari lagi", true,
             false},
            // Tomorrow morning is "besok" though less than a day is left.
            {QDateTime(QDate(2026, 12, 18), QTime(0, 30)), "Sewa", "Berakhir besok", true, false},
            {QDateTime(QDate(2026, 12, 17), QTime(23, 59)), "Pinjam", "Berakhir hari ini", true,
             false},
            {QDateTime(QDate(2026, 12, 17), QTime(10, 0)), "Pinjam", "Berakhir", false, true},
            {QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "Sewa", "Berakhir", false, true},
            {QDateTime(), "Pinjam", "", false, false},
        };
        // at names the end time in the messages of the flag checks; QCOMPARE already prints both
        // texts.
        for (const auto &c : cases) {
            const QByteArray at = c.ends.toString(Qt::ISODate).toUtf8();
            // The type is matched whatever its case: "SEWA" and "Sewa" both give the rental
            // wording, "Pinjam" the loan wording. An end in another year adds the year, and an
            // invalid end gives empty text with both flags off.
            const sisa_waktu::Keterangan left =
                sisa_waktu::sisa(c.ends, now, QString::fromUtf8(c.tipe));
            QCOMPARE(left.teks, QString::fromUtf8(c.text));
            QVERIFY2(left.hampirBerakhir == c.warn, at);
            QVERIFY2(left.berakhir == c.ended, at);
        }
        // The same instant given in UTC is judged by the local calendar.
        const QDateTime tomorrow(QDate(2026, 12, 18), QTime(0, 30));
        QCOMPARE(sisa_waktu::sisa(tomorrow.toUTC(), now.toUTC(), QStringLiteral("Pinjam")).teks,
                 QStringLiteral("Berakhir besok"));

        // Always includes the year and writes the time with a dot and zero padding, so 9:00
        // becomes "09.00". A lowercase type is accepted.
        QCOMPARE(sisa_waktu::hingga(QDateTime(QDate(2026, 12, 31), QTime(14, 5)),
                                    QStringLiteral("Pinjam")),
                 QStringLiteral("Dipinjam hingga 31 Des 2026, 14.05"));
        QCOMPARE(
            sisa_waktu::hingga(QDateTime(QDate(2026, 1, 2), QTime(9, 0)), QStringLiteral("sewa")),
            QStringLiteral("Disewa hingga 2 Jan 2026, 09.00"));
        QCOMPARE(sisa_waktu::hingga(QDateTime(), QStringLiteral("Pinjam")), QString());

        // Brings any casing to one capitalised form, and empty input stays empty.
        QCOMPARE(sisa_waktu::jenis(QStringLiteral("PINJAM")), QStringLiteral("Pinjam"));
        QCOMPARE(sisa_waktu::jenis(QStringLiteral("sewa")), QStringLiteral("Sewa"));
        QCOMPARE(sisa_waktu::jenis(QString()), QString());
    }

    // The status string decides the case. "Belum Dibaca" ignores the page, and page 1 of an
    // unfinished book shows the page but does not count as being read. The fraction is last /
    // total, so page 12 of 40 gives 0.3. A page past the count reads as finished with a fraction
    // of 1, and a count of 0 gives 0 without dividing.
    void readingProgress() {
        const struct {
            int last;
            int total;
            const char *status;
            const char *text;
            double share;
            bool reading;
        } cases[] = {
            {1, 40, "Belum Dibaca", "Belum dibaca", 0, false},
            {1, 40, "Belum Selesai", "Hal. 1 dari 40", 1.0 / 40, false},
            {12, 40, "Belum Selesai", "Hal. 12 dari 40", 12.0 / 40, true},
            {40, 40, "Selesai Dibaca", "Selesai dibaca", 1, false},
            // A listed page count smaller than the file's pages: past it is finished.
            {52, 40, "Belum Selesai", "Selesai dibaca", 1, false},
            {1, 0, "", "Belum dibaca", 0, false},
        };
        for (const auto &c : cases) {
            const ReadingProgress progress =
                ReadingProgress::of(c.last, c.total, QString::fromUtf8(c.status));
            QCOMPARE(progress.halaman, QString::fromUtf8(c.text));
            QCOMPARE(progress.kemajuan, c.share);
            QCOMPARE(progress.sedangDibaca, c.reading);
        }
    }

    // The row ending first on top, then rows without an end, then ended ones, latest first.
    void rowsAreOrderedByTimeLeft() {
        // Uses the real clock; each row is offset by whole days from it, so its position does not
        // depend on the time of day.
        const QDateTime now = QDateTime::currentDateTime();
        // bukuId copies the title so every row is distinct. Without a day count the end stays
        // invalid, and so does the label.
        const auto row = [&now](const char *judul, std::optional<qint64> daysLeft) {
            LoanRow loan;
            loan.judul = QString::fromUtf8(judul);
            loan.bukuId = loan.judul;
            if (daysLeft)
                loan.ends = now.addDays(*daysLeft);
            loan.sisa = sisa_waktu::sisa(loan.ends, now, QStringLiteral("Pinjam"));
            return loan;
        };
        LoanModel model;
        // The rows are handed over in mixed order; the model, not the caller, sorts them.
        model.setRows({row("lama berakhir", -9), row("tanpa akhir", std::nullopt), row("jauh", 20),
                       row("baru berakhir", -1), row("besok", 1), row("minggu depan", 7)});
        QStringList order;
        for (int i = 0; i < model.rowCount(); ++i)
            order.append(model.index(i, 0).data(LoanModel::JudulRole).toString());
        QCOMPARE(order, QStringList({"besok", "minggu depan", "jauh", "tanpa akhir",
                                     "baru berakhir", "lama berakhir"}));
        // The row ending in one day is on top and carries the near-end warning, while the oldest
        // ended row is last and flagged as ended.
        QVERIFY(model.index(0, 0).data(LoanModel::HampirBerakhirRole).toBool());
        QVERIFY(model.index(5, 0).data(LoanModel::BerakhirRole).toBool());
    }
};

QTEST_GUILESS_MAIN(TestLoanTexts)
#include "test_loan_texts.moc"
