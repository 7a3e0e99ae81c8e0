#include <QTest>
#include <limits>

#include "presentation/token/controller/token_format.h"
#include "shared/qr_code_item.h"

using namespace halora;

// The free amount as the member types it, the rupiah and token texts, and the QR code's limits.
class TestTokenFormat : public QObject {
    Q_OBJECT

private slots:
    void theFreeAmountKeepsOnlyItsDigits_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("tokens");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("error");
        const QString tooSmall = QStringLiteral("Masukkan jumlah token lebih dari 0");
        QTest::newRow("plain") << "150" << qint64(150) << "Rp 15.000"
                               << "";
        QTest::newRow("thousands separators") << "1.000" << qint64(1000) << "Rp 100.000"
                                              << "";
        QTest::newRow("spaces and a suffix") << " 2 000 token" << qint64(2000) << "Rp 200.000"
                                             << "";
        QTest::newRow("a minus sign is dropped") << "-5" << qint64(5) << "Rp 500"
                                                 << "";
        QTest::newRow("empty") << "" << qint64(0) << "Rp 0"
                               << "";
        QTest::newRow("letters only") << "abc" << qint64(0) << "Rp 0" << tooSmall;
        QTest::newRow("zero") << "000" << qint64(0) << "Rp 0" << tooSmall;
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << qint64(0) << "Rp 0"
                                        << "Jumlah token terlalu besar";
        // The price must fit too: the largest count whose price does.
        const qint64 largest = std::numeric_limits<qint64>::max() / hargaPerToken;
        QTest::newRow("largest") << QString::number(largest) << largest
                                 << formatRupiah(largest * hargaPerToken) << "";
        QTest::newRow("one past the largest") << QString::number(largest + 1) << qint64(0) << "Rp 0"
                                              << "Jumlah token terlalu besar";
    }
    void theFreeAmountKeepsOnlyItsDigits() {
        QFETCH(QString, typed);
        QFETCH(qint64, tokens);
        QFETCH(QString, price);
        QFETCH(QString, error);
        QCOMPARE(parseCustomAmount(typed), tokens);
        QCOMPARE(formatRupiah(tokens * hargaPerToken), price);
        QCOMPARE(customAmountError(typed), error);
    }

    void rupiahAndTokenTexts() {
        const struct {
            std::optional<qint64> amount;
            const char *text;
        } rupiah[] = {{std::nullopt, "Rp 0"},    {0, "Rp 0"},
                      {100, "Rp 100"},           {15000, "Rp 15.000"},
                      {1234567, "Rp 1.234.567"}, {-25000, "Rp -25.000"}};
        for (const auto &c : rupiah)
            QCOMPARE(formatRupiah(c.amount), QString::fromLatin1(c.text));
        QCOMPARE(formatJumlahToken(std::nullopt), QStringLiteral("0"));
        QCOMPARE(formatJumlahToken(120.0), QStringLiteral("120"));
        QCOMPARE(formatJumlahToken(300.5), QStringLiteral("300.5"));
        QCOMPARE(formatJumlahToken(1e7), QStringLiteral("10000000"));
    }

    void aQrCodeHoldsWhatFitsAndNothingMore() {
        QVERIFY(QrMatrix::encode(QString()).isEmpty());
        const QrMatrix small = QrMatrix::encode(QStringLiteral("00020101021226570011ID.HALORA"));
        QVERIFY(!small.isEmpty());
        QCOMPARE(small.dark.size(), small.size * small.size);
        // Version 40 at level L holds 2953 bytes.
        QCOMPARE(QrMatrix::encode(QString(2953, QLatin1Char('a'))).size, 177);
        QVERIFY(QrMatrix::encode(QString(2954, QLatin1Char('a'))).isEmpty());
    }
};

QTEST_MAIN(TestTokenFormat)
#include "test_token_format.moc"
