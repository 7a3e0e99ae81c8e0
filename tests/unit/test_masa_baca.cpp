/*
 * Checks the offline reading-period helpers against a fixed current time: whether a stored end has
 * passed, the label naming the end day, and the hours and minutes left when the end falls later on
 * the same day.
 */
#include <QTest>

#include "presentation/offline/controller/masa_baca.h"

using namespace halora;

// The reading period of a stored book, judged by the end last synchronised.
class TestMasaBaca : public QObject {
    Q_OBJECT

private slots:
    void periodTexts() {
        // The end counts as reached at or before now, so exactly 10:00 has ended while 59 seconds
        // later still shows 0j 0m. An end after midnight shows no time left, the year appears only
        // when it differs from now's, and an invalid end gives empty texts.
        const QDateTime now(QDate(2026, 12, 17), QTime(10, 0));
        const struct {
            QDateTime expired;
            bool ended;
            const char *text;
            const char *left;
        } cases[] = {
            {QDateTime(QDate(2026, 12, 24), QTime(9, 0)), false, "Dapat dibaca hingga 24 Des", ""},
            {QDateTime(QDate(2026, 12, 17), QTime(23, 30)), false, "Dapat dibaca hingga 17 Des",
             "13j 30m"},
            {QDateTime(QDate(2026, 12, 17), QTime(10, 0, 59)), false, "Dapat dibaca hingga 17 Des",
             "0j 0m"},
            {QDateTime(QDate(2026, 12, 17), QTime(10, 0)), true, "Masa baca berakhir 17 Des", ""},
            {QDateTime(QDate(2026, 12, 17), QTime(9, 45)), true, "Masa baca berakhir 17 Des", ""},
            {QDateTime(QDate(2026, 3, 1), QTime(8, 0)), true, "Masa baca berakhir 1 Mar", ""},
            {QDateTime(QDate(2027, 1, 5), QTime(8, 0)), false, "Dapat dibaca hingga 5 Jan 2027",
             ""},
            {QDateTime(QDate(2026, 12, 18), QTime(0, 30)), false, "Dapat dibaca hingga 18 Des", ""},
            {QDateTime(), false, "", ""},
        };
        for (const auto &c : cases) {
            // The ISO form of each end names the failing case.
            const QByteArray at = c.expired.toString(Qt::ISODate).toUtf8();
            QVERIFY2(masa_baca::berakhir(c.expired, now) == c.ended, at);
            QCOMPARE(masa_baca::keterangan(c.expired, now), QString::fromUtf8(c.text));
            QCOMPARE(masa_baca::sisaHariIni(c.expired, now), QString::fromUtf8(c.left));
        }
    }

    void storedInUtcIsJudgedInLocalTime() {
        // An end kept in UTC is compared as the same instant, whatever the zone.
        const QDateTime now = QDateTime::currentDateTime();
        // One second in the past counts as ended even though it is expressed in UTC; a minute
        // ahead does not.
        QVERIFY(masa_baca::berakhir(now.toUTC().addSecs(-1), now));
        QVERIFY(!masa_baca::berakhir(now.toUTC().addSecs(60), now));
    }
};

QTEST_GUILESS_MAIN(TestMasaBaca)
#include "test_masa_baca.moc"
