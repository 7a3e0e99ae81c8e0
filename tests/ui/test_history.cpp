/*
 * Runs the transaction-history and statistics screens through the shared window-test base, with a
 * new service process and app launch before each case. Where a case needs data, it first creates
 * it through endpoint functions awaited synchronously with awaitTask. It then pushes a route on
 * the router and waits for the page's controller, found by object name. Results are read from the
 * controllers' models, either through the labels helper or through controller getters. Typing,
 * clicks and key presses go to the window as a member's input would, and service round trips get
 * ten-second timeouts.
 */
#include <QQuickItem>
#include <QTest>

#include "api/endpoints.h"
#include "presentation/statistik/controller/statistik_controller.h"
#include "presentation/transaksi/controller/transaksi_controllers.h"
#include "routes/app_routes.h"
#include "support/app_window_test.h"
#include "support/keyring.h"

using namespace halora;
namespace ep = halora::endpoints;

// The history and statistics screens against the substitute service: what the member does in
// it (a loan, reading reports) shows up there.
class TestHistory : public AppWindowTest {
    Q_OBJECT

    static QStringList labels(RiwayatModel *model, int role) {
        QStringList all;
        // Reads one role from column 0 of each row, in row order; an empty model gives an empty
        // list.
        for (int row = 0; row < model->rowCount(); ++row)
            all.append(model->index(row, 0).data(role).toString());
        return all;
    }

private slots:
    void initTestCase() { useOwnDataAndKeyring(); }
    void init() {
        beginCase();
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
    }
    void cleanup() { endCase(); }

    void aLoanShowsInTheHistoryAndTheFiltersNarrowIt() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        // Borrowed as the book screen borrows.
        const auto loan =
            awaitTask(ep::pinjamCreateOne(m_app->apiClient(), QStringLiteral("h-p-unhal-b01")));
        // A null data means the loan request failed, so this is checked before reading the book's
        // title through the chain of getters.
        QVERIFY(loan.data);
        const QString judul = loan.data->bukuPerpust()->buku()->judul();

        m_app->router().push(Routes::transaksiDigital);
        TransaksiDigitalController *history = nullptr;
        QTRY_VERIFY((history = controllerOf<TransaksiDigitalController>("transaksiDigitalPage")));
        RiwayatList *pinjam = history->pinjam();
        QTRY_VERIFY_WITH_TIMEOUT(!pinjam->state()->loading(), 10000);
        QVERIFY(pinjam->state()->errorMessage().isEmpty());
        QVERIFY(labels(pinjam->shown(), RiwayatModel::JudulRole).contains(judul));
        QCOMPARE(labels(pinjam->shown(), RiwayatModel::StatusLabelRole).first(),
                 QStringLiteral("Aktif"));

        // The search narrows as the member types; nothing found shows the empty state.
        type("cariRiwayat", judul.left(4).toLower());
        // A lowercased four-letter prefix of the title must still find the loan, so matching must
        // ignore case.
        QTRY_VERIFY(labels(pinjam->shown(), RiwayatModel::JudulRole).contains(judul));
        type("cariRiwayat", QStringLiteral("zzzq"));
        QTRY_COMPARE(pinjam->shown()->rowCount(), 0);
        QTRY_VERIFY(item("riwayatKosong")->isVisible());
        // Filters are cleared before the range checks, so an empty list afterwards comes from the
        // range alone.
        pinjam->clearFilters();
        QTRY_VERIFY(pinjam->shown()->rowCount() > 0);

        // A range before the loan hides it; a range ending before it starts is refused.
        QVERIFY(pinjam->setRange(QDate(2021, 1, 1), QDate(2021, 1, 31)));
        QCOMPARE(pinjam->shown()->rowCount(), 0);
        QCOMPARE(pinjam->rangeText(), QStringLiteral("01/01/2021 – 31/01/2021"));
        // A refused range returns false and leaves the earlier range in place, which is why dari
        // still reads 1 January 2021.
        QVERIFY(!pinjam->setRange(QDate(2021, 2, 1), QDate(2021, 1, 31)));
        QCOMPARE(pinjam->dari(), QDate(2021, 1, 1));
        // The loan was made today, so a one-day range on the current date must include it.
        QVERIFY(pinjam->setRange(QDate::currentDate(), QDate::currentDate()));
        QVERIFY(labels(pinjam->shown(), RiwayatModel::JudulRole).contains(judul));
    }

    // The range picker refuses dates that do not exist and ends before starts.
    void theRangePickerRefusesImpossibleRanges() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        m_app->router().push(Routes::transaksiFisik);
        TransaksiFisikController *fisik = nullptr;
        QTRY_VERIFY((fisik = controllerOf<TransaksiFisikController>("transaksiFisikPage")));
        QTRY_VERIFY_WITH_TIMEOUT(!fisik->riwayat()->state()->loading(), 10000);
        click("tombolTanggal");
        QQuickItem *grid = nullptr;
        QTRY_VERIFY((grid = item("gridTanggal")) && grid->isVisible());
        QObject *picker = grid;
        // Walks up the QObject parents, starting with the grid itself, to the first object that
        // has a canAccept property.
        while (picker && !picker->property("canAccept").isValid())
            picker = picker->parent();
        QVERIFY(picker);

        const struct {
            QString dari;
            QString sampai;
            bool accepted;
        } cases[] = {
            {QStringLiteral("31/02/2025"), QStringLiteral("05/03/2025"), false},
            {QStringLiteral("10/03/2025"), QStringLiteral("01/03/2025"), false},
            {QStringLiteral("01/03/2025"), QStringLiteral("10/03/2025"), true},
        };
        for (const auto &c : cases) {
            // Each field is emptied with one backspace per character it holds, so a row's dates
            // are not appended to the previous row's.
            for (const char *field : {"tanggalDari", "tanggalSampai"}) {
                const QString before = text(field);
                type(field, QString(before.size(), QLatin1Char('\b')));
            }
            type("tanggalDari", c.dari);
            type("tanggalSampai", c.sampai);
            QTest::keyClick(m_view.get(), Qt::Key_Tab);
            // canAccept and an empty errorText must agree. "31/02/2025" is not a real date, and a
            // 10 March start after a 1 March end is an end before its start, so only the last row
            // is accepted.
            QTRY_COMPARE(picker->property("canAccept").toBool(), c.accepted);
            QCOMPARE(picker->property("errorText").toString().isEmpty(), c.accepted);
        }
        // Accepting follows the last, valid row, so the list's range becomes 1 to 10 March 2025.
        click("tombolPilihTanggal");
        QTRY_COMPARE(fisik->riwayat()->dari(), QDate(2025, 3, 1));
        QCOMPARE(fisik->riwayat()->sampai(), QDate(2025, 3, 10));

        // The printed loans by status.
        fisik->riwayat()->clearFilters();
        click("statusDIKEMBALIKAN");
        QTRY_COMPARE(fisik->riwayat()->status(), QStringLiteral("DIKEMBALIKAN"));
        const QStringList shown = labels(fisik->riwayat()->shown(), RiwayatModel::StatusLabelRole);
        // The member's seeded printed loans: two returned, one still out.
        QCOMPARE(shown.size(), 2);
        QVERIFY(std::all_of(shown.cbegin(), shown.cend(),
                            [](const QString &s) { return s == QLatin1String("Dikembalikan"); }));
    }

    // The reader's reports raise today's bar and the book's category; an empty week says so.
    void readingRaisesTodaysBarAndItsCategory() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        m_app->router().push(Routes::statistik);
        StatistikController *stats = nullptr;
        QTRY_VERIFY((stats = controllerOf<StatistikController>("statistikPage")));
        QTRY_VERIFY_WITH_TIMEOUT(!stats->state()->loading(), 10000);
        QCOMPARE(stats->durasi()->rowCount(), StatistikController::hari);
        // The last bar is taken as today's, and its minutes are recorded before any report is
        // sent.
        const double before = stats->durasi()->bars().last().menit;
        // Nothing read yet this week: a sentence, not seven empty bars.
        QVERIFY(stats->weekWithoutReading());
        QVERIFY(!item("grafikDurasi"));
        QCOMPARE(text("durasiKosong"), QStringLiteral("Belum ada waktu baca minggu ini"));

        // Four reports of 600 each must add exactly 40 to today's bar, which treats each 600 as
        // seconds: 4 × 600 = 2400 s = 40 min.
        for (int halaman : {1, 2, 3, 4})
            QVERIFY(!awaitTask(ep::postLaporanLiterasi(m_app->apiClient(), QStringLiteral("b01"),
                                                       600, halaman, QDateTime::currentDateTime()))
                         .error);
        // The controller is reloaded so that it reads the reports posted straight to the service.
        stats->load();
        QTRY_VERIFY_WITH_TIMEOUT(!stats->state()->loading(), 10000);
        QCOMPARE(stats->durasi()->bars().last().menit, before + 40);
        QVERIFY(stats->durasi()->bars().last().peak);
        // With a 40-minute peak as the tallest bar, the chart's axis top is expected at 60.
        QCOMPARE(stats->axisTop(), 60.0);
        QVERIFY(stats->kategori()->rowCount() >= 1);
        QCOMPARE(stats->totalWaktuBaca(), QStringLiteral("40 mnt"));
        QVERIFY(!stats->weekWithoutReading());
        QVERIFY(item("grafikKategori")->isVisible());
        QVERIFY(item("grafikDurasi")->isVisible());
    }
};

QTEST_MAIN(TestHistory)
#include "test_history.moc"
