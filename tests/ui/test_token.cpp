#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include "core/messages.h"
#include "presentation/token/controller/buy_token_controller.h"
#include "presentation/token/controller/token_controller.h"
#include "presentation/token/controller/topup_detail_controller.h"
#include "routes/app_routes.h"
#include "session/session.h"
#include "support/app_window_test.h"
#include "support/keyring.h"

using namespace halora;

// Tokens as a member meets them against the substitute service: vouchers, buying by virtual
// account and by QRIS, and the payment followed until it is paid, expires or is left.
class TestToken : public AppWindowTest {
    Q_OBJECT

    // Payments are checked this often here, so that waiting for checks takes little time.
    static constexpr int poll = 500;
    // Long enough for several checks to have been made, had any been due.
    static constexpr int severalChecks = 4 * poll;

    // Signs in as ani (150 tokens) and opens the token page from the profile tab.
    void openTokenPage() {
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        m_app->router().push(Routes::token);
        QTRY_COMPARE(route(), Routes::token);
        QTRY_COMPARE_WITH_TIMEOUT(m_app->session()->tokenBalance(), QStringLiteral("150"), 10000);
    }

    // Orders from the buying page: the package at `row` (-1: the free amount already typed),
    // paid as `method` ("QRIS" or a bank), and waits for the payment screen.
    TopupDetailController *order(int row, const QString &method) {
        if (row >= 0)
            click(qPrintable(QStringLiteral("paket%1").arg(row)));
        else
            click("tombolMetode");
        click(method == QLatin1String("QRIS") ? "metodeQris"
                                              : qPrintable(QStringLiteral("bank") + method));
        TopupDetailController *controller = nullptr;
        [&] {
            QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::topupDetail, 10000);
            QTRY_VERIFY((controller = controllerOf<TopupDetailController>("topupDetailPage")));
            // The payment screen reads the order from the service before it shows it.
            QTRY_VERIFY_WITH_TIMEOUT(controller->state()->done(), 10000);
        }();
        return controller;
    }

    BuyTokenController *openBuyingPage() {
        click("tombolBeliToken");
        BuyTokenController *controller = nullptr;
        [&] {
            QTRY_COMPARE(route(), Routes::buyToken);
            QTRY_VERIFY((controller = controllerOf<BuyTokenController>("buyTokenPage")));
            QTRY_VERIFY_WITH_TIMEOUT(!controller->packagesState()->loading(), 10000);
        }();
        return controller;
    }

    int topupChecks() { return m_service->hits(QStringLiteral("GET /topup/")); }

private slots:
    void initTestCase() {
        useOwnDataAndKeyring();
        m_paymentPollInterval = poll;
    }
    void init() {
        beginCase();
        // Payments end only when a test says so.
        m_service = std::make_unique<ServiceProcess>(
            QStringList{QStringLiteral("--topup-paid-after"), QStringLiteral("0")});
        launch(m_service->baseUrl());
    }
    void cleanup() { endCase(); }

    // Every outcome of a voucher code, the field and button between them, and the balance.
    void vouchersRedeemOnceAndSayWhyNot() {
        SKIP_WITHOUT_KEYRING();
        openTokenPage();
        QCOMPARE(buttonState("tombolRedeem"), int(ButtonState::Disable));

        type("kodeVoucher", QStringLiteral("HALORA50"));
        QCOMPARE(buttonState("tombolRedeem"), int(ButtonState::Enable));
        click("tombolRedeem");
        QTRY_COMPARE_WITH_TIMEOUT(m_app->messages().text(),
                                  QStringLiteral("Voucher berhasil digunakan!"), 10000);
        QTRY_COMPARE(text("kodeVoucher"), QString());
        QCOMPARE(buttonState("tombolRedeem"), int(ButtonState::Disable));
        QTRY_COMPARE_WITH_TIMEOUT(m_app->session()->tokenBalance(), QStringLiteral("200"), 10000);
        QVERIFY(text("saldoToken").contains(QStringLiteral("200")));

        const struct {
            QString kode;
            QString message;
        } refused[] = {
            {QStringLiteral("HALORA50"), QStringLiteral("Voucher sudah pernah Anda gunakan")},
            {QStringLiteral("LAMA10"), QStringLiteral("Voucher sudah kedaluwarsa")},
            {QStringLiteral("TIDAKADA"), QStringLiteral("Kode voucher tidak valid")},
            // One path segment: never another route or a query.
            {QStringLiteral("BACA20/../x?y"), QStringLiteral("Kode voucher tidak valid")},
        };
        for (const auto &c : refused) {
            m_app->messages().dismiss();
            type("kodeVoucher", c.kode);
            // Enter submits the field.
            QTest::keyClick(m_view.get(), Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(m_app->messages().text(), c.message, 10000);
            // The code stays for correcting, and the button is pressable again.
            QCOMPARE(text("kodeVoucher"), c.kode);
            QTRY_COMPARE(buttonState("tombolRedeem"), int(ButtonState::Enable));
            type("kodeVoucher", QString(c.kode.size(), QLatin1Char('\b')));
        }
        QCOMPARE(m_app->session()->tokenBalance(), QStringLiteral("200"));
    }

    // A package by virtual account, paid at the gateway: the member is brought back to the token
    // page with the new balance, and the tracking stops.
    void aVirtualAccountPaymentLandsOnTheTokenPage() {
        SKIP_WITHOUT_KEYRING();
        openTokenPage();
        openBuyingPage();
        TopupDetailController *payment = order(0, QStringLiteral("BNI"));
        QCOMPARE(payment->status(), PaymentStatus::Pending);
        QCOMPARE(payment->vaTitle(), QStringLiteral("Virtual Account BNI"));
        // A bank's number: digits only.
        QVERIFY2(QRegularExpression(QStringLiteral("^8808\\d{12}$"))
                     .match(payment->vaNumber())
                     .hasMatch(),
                 qPrintable(payment->vaNumber()));
        QVERIFY(payment->polling());
        QVERIFY(!payment->timeLeft().isEmpty());
        // The number goes to the clipboard with a confirmation.
        click("salinVa");
        QTRY_COMPARE(m_app->messages().text(), QStringLiteral("Nomor VA disalin"));

        const QString id = payment->topupId();
        QVERIFY(!id.isEmpty());
        QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/topup/%1/paid").arg(id)), 200);
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::token, 15000);
        QCOMPARE(m_app->messages().text(),
                 QStringLiteral("Pembayaran berhasil! Token telah ditambahkan."));
        // The first package gives 50 tokens.
        QTRY_COMPARE_WITH_TIMEOUT(m_app->session()->tokenBalance(), QStringLiteral("200"), 10000);
        QCOMPARE(m_app->router().stack().count(Routes::buyToken), 0);
        const int checks = topupChecks();
        QVERIFY(checks > 0);
        QTest::qWait(severalChecks);
        QCOMPARE(topupChecks(), checks);
    }

    // A free amount by QRIS: the drawn code reads back as the payment string.
    void aQrisOrderShowsACodeThatReadsBack() {
        SKIP_WITHOUT_KEYRING();
        openTokenPage();
        BuyTokenController *buying = openBuyingPage();
        type("jumlahToken", QStringLiteral("1.500"));
        QCOMPARE(buying->customAmount(), 1500);
        QCOMPARE(buying->customRupiah(), QStringLiteral("Rp 750.000"));
        TopupDetailController *payment = order(-1, QStringLiteral("QRIS"));
        QCOMPARE(payment->tokenText(), QStringLiteral("1500 token"));
        QCOMPARE(payment->totalText(), QStringLiteral("Rp 750.000"));
        QVERIFY(payment->qris());
        QVERIFY(!payment->qrString().isEmpty());
        QQuickItem *code = nullptr;
        QTRY_VERIFY((code = item("kodeQr")) && code->isVisible() &&
                    code->property("valid").toBool());
        QTest::qWait(300);  // the page has finished sliding in

        QTemporaryFile png(QDir::tempPath() + QStringLiteral("/qr-XXXXXX.png"));
        QVERIFY(png.open());
        QVERIFY(m_view->grabWindow().save(png.fileName(), "PNG"));
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("-q"), QStringLiteral("--raw"), png.fileName()});
        if (!zbar.waitForStarted())
            QSKIP("zbarimg is not installed (scripts/setup installs it)");
        QVERIFY(zbar.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), payment->qrString());
    }

    // A free amount is whole tokens at the rate the packages set, shown before ordering, and the
    // service asks exactly that; the minimum is told only while the amount is under it.
    void aFreeAmountCostsWhatThePaymentAsks() {
        SKIP_WITHOUT_KEYRING();
        openTokenPage();
        BuyTokenController *buying = openBuyingPage();
        // The smallest package, 50 tokens for Rp 25.000, sets Rp 500 a token.
        QCOMPARE(text("hargaPerToken"), QStringLiteral("Rp 500 per token"));
        QCOMPARE(text("jumlahToken", "errorText"), QString());

        const struct {
            QString typed;  // what is typed next, "\b" deleting
            QString error;
            QString price;
        } steps[] = {
            {QStringLiteral("99"), QStringLiteral("Minimal 100 token"), QStringLiteral("Rp 0")},
            {QStringLiteral("\b\b"), QString(), QStringLiteral("Rp 0")},
            {QStringLiteral("300.5"), QStringLiteral("Jumlah token harus bilangan bulat"),
             QStringLiteral("Rp 0")},
            {QStringLiteral("\b\b"), QString(), QStringLiteral("Rp 150.000")},
            {QStringLiteral(",5"), QStringLiteral("Jumlah token harus bilangan bulat"),
             QStringLiteral("Rp 0")},
            {QStringLiteral("\b\b"), QString(), QStringLiteral("Rp 150.000")},
        };
        for (const auto &step : steps) {
            type("jumlahToken", step.typed);
            QCOMPARE(text("jumlahToken", "errorText"), step.error);
            QCOMPARE(buying->customRupiah(), step.price);
            QVERIFY(text("hargaCustom").contains(step.price));
            QCOMPARE(buttonState("tombolMetode"),
                     int(step.error.isEmpty() && step.price != QLatin1String("Rp 0")
                             ? ButtonState::Enable
                             : ButtonState::Disable));
        }

        TopupDetailController *payment = order(-1, QStringLiteral("BRI"));
        QCOMPARE(payment->totalText(), QStringLiteral("Rp 150.000"));
        QCOMPARE(payment->tokenText(), QStringLiteral("300 token"));
        QCOMPARE(m_service->admin("POST",
                                  QStringLiteral("/__admin/topup/%1/paid").arg(payment->topupId())),
                 200);
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::token, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(m_app->session()->tokenBalance(), QStringLiteral("450"), 10000);
    }

    // An expired payment says so and stops asking; so does leaving the purchase.
    void trackingStopsOnExpiryAndWhenTheMemberLeaves() {
        SKIP_WITHOUT_KEYRING();
        openTokenPage();
        openBuyingPage();
        TopupDetailController *payment = order(1, QStringLiteral("MANDIRI"));
        const QString id = payment->topupId();
        QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/topup/%1/expired").arg(id)),
                 200);
        QTRY_COMPARE_WITH_TIMEOUT(payment->status(), PaymentStatus::Expired, 15000);
        QVERIFY(!payment->polling());
        QCOMPARE(text("statusPembayaran", "label"), QStringLiteral("Kedaluwarsa"));
        QCOMPARE(text("tombolBeliLagi"), QStringLiteral("Beli Lagi"));
        // The way on from an ended payment is a new order.
        QVERIFY(item("tombolBeliLagi"));
        QVERIFY(!item("tombolCekStatus"));
        QCOMPARE(route(), Routes::topupDetail);
        int checks = topupChecks();
        QVERIFY(checks > 0);
        QTest::qWait(severalChecks);
        QCOMPARE(topupChecks(), checks);

        // A new order is tracked; leaving the purchase ends the tracking.
        m_app->router().back();
        QTRY_COMPARE(route(), Routes::buyToken);
        payment = order(0, QStringLiteral("QRIS"));
        QTRY_VERIFY_WITH_TIMEOUT(topupChecks() > checks + 1, 10000);
        QPointer<TopupDetailController> gone(payment);
        m_app->router().backTo(Routes::token);
        QTRY_VERIFY(!gone);
        checks = topupChecks();
        QTest::qWait(severalChecks);
        QCOMPARE(topupChecks(), checks);
    }

    // Checks that cannot reach the service are retried later and later, without a word to the
    // member; the screen stays and the payment can still be checked by hand.
    void failedChecksWaitLongerAndSayNothing() {
        SKIP_WITHOUT_KEYRING();
        openTokenPage();
        openBuyingPage();
        TopupDetailController *payment = order(0, QStringLiteral("BCA"));
        QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/fault"),
                                  R"({"path":"/topup/","cut":true,"times":2})"),
                 200);
        m_app->messages().dismiss();
        QTRY_COMPARE_WITH_TIMEOUT(payment->nextPause(), 2 * poll, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(payment->nextPause(), 4 * poll, 15000);
        QVERIFY(payment->polling());
        QVERIFY(!m_app->messages().isVisible());
        QCOMPARE(route(), Routes::topupDetail);
        QCOMPARE(payment->status(), PaymentStatus::Pending);

        QCOMPARE(m_service->admin("POST",
                                  QStringLiteral("/__admin/topup/%1/paid").arg(payment->topupId())),
                 200);
        click("tombolCekStatus");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::token, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_app->session()->tokenBalance(), QStringLiteral("200"), 10000);
    }
};

QTEST_MAIN(TestToken)
#include "test_token.moc"
