#include <QJsonDocument>
#include <QTest>
#include <limits>

#include "presentation/token/controller/payment_status.h"
#include "presentation/token/controller/token_format.h"
#include "shared/qr_code_item.h"

using namespace halora;

// The free amount as the member types it and its price, the rupiah and token texts, the payment
// statuses, and the QR code's limits.
class TestTokenFormat : public QObject {
    Q_OBJECT

private slots:
    // Whole tokens only, the minimum told only while it is not met, and the price at the rate
    // the packages set.
    void theFreeAmountIsWholeTokensAtThePackagesRate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("tokens");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("error");
        const QString notWhole = QStringLiteral("Jumlah token harus bilangan bulat");
        const QString notPositive = QStringLiteral("Masukkan jumlah token lebih dari 0");
        const QString notNumber = QStringLiteral("Masukkan jumlah token dengan angka");
        const QString minimum = QStringLiteral("Minimal 100 token");
        const QString tooLarge = QStringLiteral("Jumlah token terlalu besar");
        QTest::newRow("plain") << "150" << qint64(150) << "Rp 75.000"
                               << "";
        QTest::newRow("the minimum") << "100" << qint64(100) << "Rp 50.000"
                                     << "";
        QTest::newRow("thousands separators") << "1.500" << qint64(1500) << "Rp 750.000"
                                              << "";
        QTest::newRow("spaces and a suffix") << " 2 000 token" << qint64(2000) << "Rp 1.000.000"
                                             << "";
        QTest::newRow("nothing typed") << "" << qint64(0) << "Rp 0"
                                       << "";
        QTest::newRow("only spaces") << "   " << qint64(0) << "Rp 0"
                                     << "";
        QTest::newRow("under the minimum") << "99" << qint64(0) << "Rp 0" << minimum;
        QTest::newRow("one") << "1" << qint64(0) << "Rp 0" << minimum;
        QTest::newRow("a fraction with a point") << "300.5" << qint64(0) << "Rp 0" << notWhole;
        QTest::newRow("a fraction with a comma") << "300,5" << qint64(0) << "Rp 0" << notWhole;
        QTest::newRow("a short group") << "1.50" << qint64(0) << "Rp 0" << notWhole;
        QTest::newRow("a fraction after thousands")
            << "1.500,25" << qint64(0) << "Rp 0" << notWhole;
        QTest::newRow("a small fraction") << "5.5" << qint64(0) << "Rp 0" << notWhole;
        QTest::newRow("negative") << "-150" << qint64(0) << "Rp 0" << notPositive;
        QTest::newRow("zero") << "000" << qint64(0) << "Rp 0" << notPositive;
        QTest::newRow("letters only") << "abc" << qint64(0) << "Rp 0" << notNumber;
        QTest::newRow("digits then letters") << "150abc" << qint64(0) << "Rp 0" << notNumber;
        QTest::newRow("beyond 64 bits")
            << "99999999999999999999" << qint64(0) << "Rp 0" << tooLarge;
        // The price must fit too, and stay within what the service takes for one top-up.
        const qint64 largest = std::numeric_limits<qint64>::max() / 500;
        QTest::newRow("one past the largest")
            << QString::number(largest + 1) << qint64(0) << "Rp 0" << tooLarge;
        const QString ceiling = QStringLiteral("Maksimal Rp10.000.000 sekali top up");
        QTest::newRow("the largest top-up") << "20000" << qint64(20000) << "Rp 10.000.000"
                                            << "";
        QTest::newRow("one token more") << "20001" << qint64(0) << "Rp 0" << ceiling;
        QTest::newRow("the largest count whose price fits")
            << QString::number(largest) << qint64(0) << "Rp 0" << ceiling;
    }
    void theFreeAmountIsWholeTokensAtThePackagesRate() {
        QFETCH(QString, typed);
        QFETCH(qint64, tokens);
        QFETCH(QString, price);
        QFETCH(QString, error);
        const CustomAmount amount = readCustomAmount(typed, 500);
        QCOMPARE(amount.tokens, tokens);
        QCOMPARE(formatRupiah(amount.harga), price);
        QCOMPARE(amount.error, error);
        if (tokens > 0)
            QCOMPARE(amount.harga, tokens * 500);
    }

    // Until the packages give a price, an amount that could be ordered waits for it; a wrong
    // one still says what is wrong.
    void withoutAPriceNothingCanBeOrdered() {
        const CustomAmount waiting = readCustomAmount(QStringLiteral("150"), std::nullopt);
        QCOMPARE(waiting.tokens, 0);
        QCOMPARE(waiting.harga, 0);
        QCOMPARE(waiting.error, QStringLiteral("Harga token belum tersedia"));
        QCOMPARE(readCustomAmount(QStringLiteral("300,5"), std::nullopt).error,
                 QStringLiteral("Jumlah token harus bilangan bulat"));
        QCOMPARE(readCustomAmount(QStringLiteral("50"), std::nullopt).error,
                 QStringLiteral("Minimal 100 token"));
    }

    // The free amount's rate is the dearest per-token price of the packages, rounded up to whole
    // rupiah; packages without a price or tokens say nothing about it.
    void thePackagesSetTheRate() {
        const auto paket = [](const char *json) {
            return PaketToken::fromJson(QJsonDocument::fromJson(json).object());
        };
        // As the service lists them: 500, 416.67 and 332.78 rupiah a token.
        const QList<PaketToken> listed{
            paket(R"({"id":"paket-50","harga":25000,"jumlahToken":50})"),
            paket(R"({"id":"paket-120","harga":"50000.00","jumlahToken":120})"),
            paket(R"({"id":"paket-300","harga":100000,"jumlahToken":300.5})"),
        };
        using Rate = std::optional<qint64>;
        QCOMPARE(hargaPerToken(listed), Rate(500));
        // So a free amount never costs less than a package of its size: 120 tokens at Rp 60.000
        // against the package's Rp 50.000.
        QCOMPARE(readCustomAmount(QStringLiteral("120"), hargaPerToken(listed)).harga, 60000);
        QCOMPARE(hargaPerToken({listed[1]}), Rate(417));
        QCOMPARE(hargaPerToken({listed[1], listed[2]}), Rate(417));
        QCOMPARE(hargaPerToken({listed[2]}), Rate(333));
        QCOMPARE(hargaPerToken({}), Rate());
        QCOMPARE(hargaPerToken({paket(R"({"harga":25000})"), paket(R"({"jumlahToken":50})"),
                                paket(R"({"harga":0,"jumlahToken":50})"),
                                paket(R"({"harga":25000,"jumlahToken":0})"),
                                paket(R"({"harga":-25000,"jumlahToken":50})"),
                                paket(R"({"harga":25000,"jumlahToken":1e-300})")}),
                 Rate());
    }

    // Every payment status reads as words, one the client does not know too.
    void paymentStatusesInWords() {
        const struct {
            const char *service;
            const char *label;
        } cases[] = {
            {"PENDING", "Menunggu Pembayaran"},
            {"PAID", "Pembayaran Berhasil"},
            {"EXPIRED", "Kedaluwarsa"},
            {"FAILED", "Pembayaran gagal"},
            {"SETTLING", "Status pembayaran belum diketahui"},
            {"", "Status pembayaran belum diketahui"},
        };
        for (const auto &c : cases)
            QCOMPARE(
                PaymentStatus::label(PaymentStatus::fromService(QString::fromLatin1(c.service))),
                QString::fromUtf8(c.label));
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
