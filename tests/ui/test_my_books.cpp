/*
 * Tests the my-books tab against a fresh substitute service started for each case. The test
 * creates a loan and a rental through the endpoints, marks the borrowed holding as wished and
 * posts a reading report, then reads the tab controller's models. The helpers flatten those
 * models: `column` reads one role down every row, `roleOf` picks one role by book id, and
 * `shortDate` builds the day text each row is expected to show. The test then reads the borrowed
 * book to a page, returns, and expects the book to move between shelves and appear on the home
 * tab.
 */
#include <QQuickItem>
#include <QTest>
#include <array>

#include "api/endpoints.h"
#include "presentation/book/controller/book_controller.h"
#include "presentation/buku_saya/controller/buku_saya_controller.h"
#include "presentation/index/controller/index_controller.h"
#include "presentation/read/controller/read_controller.h"
#include "routes/app_routes.h"
#include "session/library.h"
#include "support/app_window_test.h"
#include "support/keyring.h"

using namespace halora;
namespace ep = halora::endpoints;

// The my-books tab against the substitute service: each held book once, as a row with its kind,
// time left and reading, and the shelves following the reader without a reload.
class TestMyBooks : public AppWindowTest {
    Q_OBJECT

    // "31 Des", with the year when it is not this year's: how a row names a day.
    static QString shortDate(const QDate &date) {
        // Indexed by `month() - 1`, so months 1 to 12 map to entries 0 to 11. For example, day 5
        // of month 3 gives "5 Mar", and the year is appended when it is not the current one.
        static const std::array<const char *, 12> months{"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                                         "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
        QString text =
            QStringLiteral("%1 %2").arg(date.day()).arg(QLatin1String(months[date.month() - 1]));
        if (date.year() != QDate::currentDate().year())
            text += QStringLiteral(" %1").arg(date.year());
        return text;
    }

    // Reads one role from column 0 of every row, in row order. An empty model gives an empty list,
    // so a comparison against expected ids also checks order and count.
    static QStringList column(QAbstractItemModel *model, int role) {
        QStringList values;
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->index(row, 0).data(role).toString());
        return values;
    }

    // Takes the first row whose book id equals `bukuId`. When no row matches, it returns an
    // invalid QVariant, which converts to an empty string, false or zero.
    static QVariant roleOf(LoanModel *loans, const QString &bukuId, int role) {
        const int row = int(column(loans, LoanModel::BukuIdRole).indexOf(bukuId));
        return row < 0 ? QVariant() : loans->index(row, 0).data(role);
    }

private slots:
    void initTestCase() { useOwnDataAndKeyring(); }
    // Each case gets its own service process and a newly launched app on its address, so loans
    // from one case never reach another.
    void init() {
        beginCase();
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
    }
    void cleanup() { endCase(); }

    void heldBooksAreRowsThatFollowTheReader() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        QPointer<IndexController> home;
        QTRY_VERIFY((home = controllerOf<IndexController>("tab0", "home")));
        // Waits until the home tab's recently read shelf has loaded. The later check that it holds
        // no holding ids therefore reads a finished load.
        QTRY_VERIFY_WITH_TIMEOUT(home->baruDibaca()->loaded(), 10000);

        // A loan and a rental; the borrowed book is also wished for and was read lately.
        const auto loan =
            awaitTask(ep::pinjamCreateOne(m_app->apiClient(), QStringLiteral("h-p-unhal-b01")));
        // The due date is required, because the expected row text and the book screen's text are
        // both built from it.
        QVERIFY(loan.data && loan.data->tanggalKembali());
        const QString borrowed = loan.data->bukuPerpust()->buku()->id();
        const auto rental = awaitTask(ep::sewaCreateOne(m_app->apiClient(), QStringLiteral("b03"),
                                                        QStringLiteral("skema-b03-7")));
        QVERIFY(rental.data && rental.data->tanggalHabisSewa());
        // Toggling the wishlist completes later. The wait needs the holding marked wished and the
        // wishlist's first entry to carry its book before the shelves are opened.
        m_app->library()->toggleWishlist(QStringLiteral("h-p-unhal-b01"));
        QTRY_VERIFY(m_app->library()->isWished(QStringLiteral("h-p-unhal-b01")) &&
                    !m_app->library()->wishlist().isEmpty() &&
                    m_app->library()->wishlist().first().bukuPerpustakaan()->buku());
        // Posts a reading report for the borrowed book; only the absence of an error is checked.
        QVERIFY(!awaitTask(ep::postLaporanLiterasi(m_app->apiClient(), borrowed, 60, 1,
                                                   QDateTime::currentDateTime()))
                     .error);

        // The third tab is built on its first visit, so its controller can only be found after
        // this jump.
        tabs()->jumpTo(2);
        BukuSayaController *shelves = nullptr;
        QTRY_VERIFY((shelves = controllerOf<BukuSayaController>("tab2")));
        // Both conditions are needed: loading must have ended and exactly two rows (the loan and
        // the rental) must be present.
        QTRY_VERIFY_WITH_TIMEOUT(
            !shelves->state()->loading() && shelves->lemariBuku()->rowCount() == 2, 10000);
        LoanModel *lemari = shelves->lemariBuku();
        // The rental ends first, so it comes first.
        QCOMPARE(column(lemari, LoanModel::BukuIdRole), QStringList({"b03", borrowed}));
        // Dates are taken in local time, matching how `shortDate` and the expected texts name the
        // day.
        const QDate due = loan.data->tanggalKembali()->toLocalTime().date();
        const QDate ends = rental.data->tanggalHabisSewa()->toLocalTime().date();
        const struct {
            QString bukuId;
            QString jenis;
            QString sisa;
        } expected[] = {
            {borrowed, QStringLiteral("Pinjam"), QStringLiteral("Kembali ") + shortDate(due)},
            {QStringLiteral("b03"), QStringLiteral("Sewa"),
             QStringLiteral("Hingga ") + shortDate(ends)},
        };
        // Rows are looked up by id here, so position is checked only by the comparison of ids
        // above.
        for (const auto &e : expected) {
            QCOMPARE(roleOf(lemari, e.bukuId, LoanModel::JenisRole).toString(), e.jenis);
            QCOMPARE(roleOf(lemari, e.bukuId, LoanModel::SisaWaktuRole).toString(), e.sisa);
            QVERIFY(!roleOf(lemari, e.bukuId, LoanModel::HampirBerakhirRole).toBool());
            QCOMPARE(roleOf(lemari, e.bukuId, LoanModel::HalamanRole).toString(),
                     QStringLiteral("Belum dibaca"));
            QVERIFY(!roleOf(lemari, e.bukuId, LoanModel::JudulRole).toString().isEmpty());
        }
        // The QML list bound to the shelf must show the same two rows as the model.
        QCOMPARE(item("lemariBukuDaftar")->property("count").toInt(), 2);
        // Each book once: the borrowed book is neither among the recently read nor the wished.
        QCOMPARE(shelves->lanjutkanBaca()->rowCount(), 0);
        // Waits for this flag before counting, so the zero rows below follow from the shelf's own
        // rule rather than from a load still under way.
        QTRY_VERIFY(shelves->baruDibacaHeld());
        QCOMPARE(shelves->baruDibaca()->rowCount(), 0);
        QCOMPARE(shelves->wishlist()->rowCount(), 0);
        QVERIFY(shelves->wishlistHeld());

        // The book's screen says until when it is borrowed.
        m_app->router().push(Routes::book, QVariantMap{{"holdingId", "h-p-unhal-b01"}});
        // The book screen's controller is found under `bookPage`; its loan text is read only after
        // `collectionChecked` turns true.
        BookController *book = nullptr;
        QTRY_VERIFY((book = controllerOf<BookController>("bookPage")));
        QTRY_VERIFY_WITH_TIMEOUT(book->collectionChecked(), 10000);
        QVERIFY(book->masaPinjam().startsWith(QStringLiteral("Dipinjam hingga ") + shortDate(due) +
                                              (due.year() == QDate::currentDate().year()
                                                   ? QStringLiteral(" %1").arg(due.year())
                                                   : QString())));
        QVERIFY(!book->masaPinjamHampirBerakhir());
        QTRY_VERIFY(item("masaPinjam"));

        // Reading to page 3 and closing the reader moves the book to "Lanjutkan Baca" with its
        // page, and the home's recently read shelf shows it, with no reload asked for.
        QVERIFY(column(home->baruDibaca(), BookCardModel::HoldingIdRole).isEmpty());
        // The reader needs more than three pages so that page 3 exists; the empty string returned
        // by `goToTypedPage` is what the test takes as success.
        m_app->router().push(Routes::read, QVariantMap{{QStringLiteral("bookId"), borrowed}});
        ReadController *reader = nullptr;
        QTRY_VERIFY((reader = controllerOf<ReadController>("readPage")));
        QTRY_VERIFY_WITH_TIMEOUT(reader->pdfReady() && reader->totalPages() > 3, 20000);
        QCOMPARE(reader->goToTypedPage(QStringLiteral("3")), QString());
        // Two backs are needed: one leaves the reader and one leaves the book screen, which
        // returns to the shelves' tab.
        m_app->router().back();
        m_app->router().back();
        QTRY_COMPARE_WITH_TIMEOUT(shelves->lanjutkanBaca()->rowCount(), 1, 10000);
        QCOMPARE(column(shelves->lanjutkanBaca(), LoanModel::BukuIdRole), QStringList({borrowed}));
        const QString page =
            roleOf(shelves->lanjutkanBaca(), borrowed, LoanModel::HalamanRole).toString();
        // The page text must begin with the "Hal. " prefix and must not be page 1, so the read
        // position was kept.
        QVERIFY2(page.startsWith(QStringLiteral("Hal. ")) && !page.startsWith("Hal. 1 "),
                 qPrintable(page));
        QVERIFY(roleOf(shelves->lanjutkanBaca(), borrowed, LoanModel::KemajuanRole).toDouble() > 0);
        // The borrowed book has left `lemariBuku`, leaving only the rental.
        QCOMPARE(column(lemari, LoanModel::BukuIdRole), QStringList({"b03"}));
        QTRY_VERIFY(item("lanjutkanBacaDaftar"));

        // The home shelf is keyed by holding id, not book id, so it is compared with the holding
        // that was borrowed.
        QTRY_COMPARE_WITH_TIMEOUT(column(home->baruDibaca(), BookCardModel::HoldingIdRole),
                                  QStringList({"h-p-unhal-b01"}), 10000);
        // Home shows the same page text as the shelves' row for that book.
        QCOMPARE(home->baruDibaca()->index(0, 0).data(BookCardModel::HalamanRole).toString(), page);
        QVERIFY(home->baruDibaca()->index(0, 0).data(BookCardModel::KemajuanRole).toDouble() > 0);
    }
};

QTEST_MAIN(TestMyBooks)
#include "test_my_books.moc"
