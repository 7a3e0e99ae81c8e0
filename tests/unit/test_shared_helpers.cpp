/*
 * Tests helpers used across the app's screens: campus code submission when a captive portal
 * answers, guarded screen tasks that turn exceptions into messages, formatting of dates, initials
 * and prices, hashing, email validation, campus filtering, the update check, home shelves and
 * banners, wishlist search and sort, banner zoom steps, availability sentences, academic profile
 * rows, help links and focus-ring visibility. Most tests feed fixed JSON through the models'
 * fromJson readers and compare the helper's output with the expected Indonesian text. The two
 * tests that set TZ unset it at their end.
 */
#include <QCoroTimer>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>
#include <QWindow>
#include "core/task.h"

#include "api/api_client.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "core/router.h"
#include "presentation/auth/controller/auth_library_controller.h"
#include "presentation/auth/controller/perguruan_tinggi.h"
#include "presentation/book/controller/book_controller.h"
#include "presentation/index/controller/index_controller.h"
#include "presentation/profile/controller/profile_controller.h"
#include "presentation/shared/book_card_model.h"
#include "presentation/splash/controller/splash_controller.h"
#include "presentation/wishlist/controller/wishlist_controller.h"
#include "session/session.h"
#include "shared/focus_visibility.h"
#include "shared/ui_utils.h"
#include "storage/shared_preferences_manager.h"
#include "support/test_http_server.h"
#include "utils/formatting.h"
#include "utils/hash_string.h"
#include "utils/pesan_bantuan.h"

using namespace halora;

namespace {

// Parses JSON text to its top-level object; text that is not valid JSON yields an empty object.
QJsonObject json(const char *text) {
    return QJsonDocument::fromJson(text).object();
}

// Four campuses: a normal one with a lower-case code, one with a blank university name, one with
// every field null, and one with no namaPerguruanTinggi key.
QList<Perpustakaan> campuses() {
    const QJsonObject list = json(R"({"listPerpustakaan":[
        {"kode":"unhal","nama":"Perpustakaan Pusat","namaPerguruanTinggi":"Universitas Halora"},
        {"kode":"ITNUS","nama":"Pustaka ITNUS","namaPerguruanTinggi":"  "},
        {"kode":null,"nama":null,"namaPerguruanTinggi":null},
        {"kode":"POL","nama":"Perpustakaan Politeknik HALORA Raya"}]})");
    return DaftarPerpustakaanPublik::fromJson(list).listPerpustakaan();
}

}  // namespace

class TestSharedHelpers : public QObject {
    Q_OBJECT
private slots:
    void aCampusCodeAnsweredByAPortalPageEndsInAnError() {
        // A captive portal answers 200 with its own page: the code screen says so and the
        // button leaves its loading state.
        QTemporaryDir dir;
        TestHttpServer portal;
        // The route answers 200 with HTML, so the request succeeds at the HTTP level and only
        // decoding the body can fail.
        portal.route("/perpustakaan/UNHAL",
                     {200, "<html>Masuk ke wifi kampus</html>", "text/html", true, -1});
        SharedPreferencesManager preferences(dir.filePath(QStringLiteral("p.ini")));
        APIClient client(portal.baseUrl().toString(), preferences);
        // The route table is empty, so currentRoute stays empty unless the controller navigates.
        Router router({});
        Messages messages(nullptr);
        Session session(client, preferences, messages);
        AuthLibraryController controller(client, preferences, router, session);
        // The code is typed in capitals, and the portal route is registered for exactly this path.
        controller.onKodeChanged(QStringLiteral("UNHAL"));
        controller.submit();
        QTRY_VERIFY(controller.errorFlag());
        // The button ends up disabled rather than stuck in its loading state.
        QCOMPARE(controller.submitState(), int(ButtonState::Disable));
        QCOMPARE(controller.errorMessage(), QStringLiteral("Gagal membaca data dari server"));
        // After the failure there has been no navigation and no campus has been chosen.
        QCOMPARE(router.currentRoute(), QString());
        QVERIFY(!session.chosenCampus());
    }

    void aScreenTaskThatThrowsEndsInItsFailure_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // The row kind selects a case in the switch below: 0 throws a decode error, 1 a keyring
        // error, 2 a transport error and 3 a plain int.
        QTest::newRow("a success page that is not JSON") << 0 << "Gagal membaca data dari server";
        QTest::newRow("a keyring failure") << 1 << keyringTerkunci;
        QTest::newRow("a failed renewal") << 2 << "Terjadi kesalahan koneksi";
        QTest::newRow("anything else") << 3 << "Terjadi kesalahan. Coba lagi.";
    }

    void aScreenTaskThatThrowsEndsInItsFailure() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        // Fails after a moment, as a service call or a keyring read does.
        const auto failing = [](int kind) -> halora::Task<void> {
            // Sleeps first, so the throw happens on a later turn of the event loop, after guarded
            // has already returned.
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            switch (kind) {
                case 0:
                    throw ResponseDecodeError("html");
                case 1:
                    throw SessionStoreError("locked");
                case 2:
                    throw TransportError("renewal");
                default:
                    // An int matches none of the error types, so it gets the generic message.
                    throw 42;
            }
        };
        QObject screen;
        QStringList shown;
        // guarded runs the task tied to screen and passes the failure's message to the callback.
        guarded(&screen, failing(kind), [&shown](const QString &text) { shown.append(text); });
        // Nothing has been shown right after the call, because the task is still sleeping.
        QVERIFY(shown.isEmpty());
        QTRY_COMPARE(shown, QStringList{message});

        // A screen that is gone hears nothing; a task that succeeds says nothing.
        auto gone = std::make_unique<QObject>();
        QPointer<QObject> owner(gone.get());
        bool ended = false;
        // The scope guard sets ended however the coroutine finishes, including when the exception
        // from failing passes through it.
        const auto failingThenNoting = [&](int kind) -> halora::Task<void> {
            const auto note = qScopeGuard([&ended] { ended = true; });
            co_await failing(kind);
        };
        guarded(owner, failingThenNoting(kind),
                [&shown](const QString &text) { shown.append(text); });
        // The owner is destroyed before the failure arrives, so the QPointer turns null and no
        // message may be added.
        gone.reset();
        QTRY_VERIFY(ended);
        // Extra waiting gives a late message time to arrive before the count is checked.
        QTest::qWait(10);
        // A task that only sleeps and then ends normally must not call the callback.
        guarded(&screen, QCoro::sleepFor(std::chrono::milliseconds(1)),
                [&shown](const QString &text) { shown.append(text); });
        QTest::qWait(20);
        // Only the message from the first guarded call is present.
        QCOMPARE(shown.size(), 1);
    }

    void formatTanggalUsesLocalTime() {
        // Late on 31 December UTC is already the new year in Jakarta.
        qputenv("TZ", "Asia/Jakarta");
        const QDateTime late(QDate(2024, 12, 31), QTime(20, 0), Qt::UTC);
        // Jakarta is seven hours ahead of UTC, so 20:00 UTC on 31 December is 03:00 on 1 January
        // there.
        QCOMPARE(formatTanggal(late), QStringLiteral("1 Januari 2025"));
        qputenv("TZ", "UTC");
        QCOMPARE(formatTanggal(late), QStringLiteral("31 Desember 2024"));
        QCOMPARE(formatTanggal(QDateTime(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC)),
                 QStringLiteral("5 Maret 2025"));
        // A date the service never gave (an unreadable one) has no month to name.
        QCOMPARE(formatTanggal(QDateTime()), QStringLiteral("-"));
        qunsetenv("TZ");
    }

    void isTodayTakesTheDateAsItIs() {
        const QDate today(2025, 6, 1);
        // The test expects the date stored in the QDateTime to be compared as it is: 23:59 on 1
        // June matches the day, while 23:59 on 31 May does not.
        QVERIFY(isToday(QDateTime(QDate(2025, 6, 1), QTime(23, 59), Qt::UTC), today));
        QVERIFY(!isToday(QDateTime(QDate(2025, 5, 31), QTime(23, 59), Qt::UTC), today));
    }

    void inisial_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // Initials come from the first two words only and are upper-cased, whatever the spacing:
        // "sains dan teknologi" gives "SD".
        QTest::newRow("three words, many spaces") << "  sains   dan  teknologi "
                                                  << "SD";
        QTest::newRow("one word") << "sastra"
                                  << "S";
        // Blank and empty names both give "-".
        QTest::newRow("blank") << "   "
                               << "-";
        QTest::newRow("empty") << ""
                               << "-";
        // The first character is taken whole: "e" followed by a combining acute stays together and
        // is upper-cased along with its mark.
        QTest::newRow("combining mark stays with its letter")
            << QString::fromUtf8("e\u0301tude ilmu") << QString::fromUtf8("E\u0301I");
        QTest::newRow("emoji is one character")
            << QString::fromUtf8("\U0001F4DA buku") << QString::fromUtf8("\U0001F4DAB");
        // A flag is two regional-indicator code points, each one a surrogate pair, yet it counts
        // as a single character.
        QTest::newRow("flag emoji is one character")
            << QString::fromUtf8("\U0001F1EE\U0001F1E9 nusantara")
            << QString::fromUtf8("\U0001F1EE\U0001F1E9N");
    }
    void inisial() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(halora::inisial(name), expected);
    }

    void prices() {
        // A whole number other than zero is shown as it is, while zero, a decimal or text that is
        // not a number reads "Gratis".
        QCOMPARE(teksHarga(QStringLiteral("0")), QStringLiteral("Gratis"));
        QCOMPARE(teksHarga(QStringLiteral("15")), QStringLiteral("15"));
        QCOMPARE(teksHarga(QStringLiteral("12.5")), QStringLiteral("Gratis"));
        QCOMPARE(teksHarga(QStringLiteral("abc")), QStringLiteral("Gratis"));

        // "hargaSewa" is in hundredths of a token: a card shows whole tokens, the rest dropped,
        // so a price under one token reads as free.
        for (const auto &[json, shown] :
             {std::pair{R"({"id":"h1","buku":{"id":"b1","hargaSewa":1500}})", "15"},
              std::pair{R"({"id":"h2","buku":{"id":"b2","hargaSewa":7000}})", "70"},
              std::pair{R"({"id":"h5","buku":{"id":"b5","hargaSewa":1599}})", "15"},
              std::pair{R"({"id":"h6","buku":{"id":"b6","hargaSewa":99}})", "Gratis"},
              std::pair{R"({"id":"h3","buku":{"id":"b3","hargaSewa":0}})", "Gratis"},
              std::pair{R"({"id":"h4","buku":{"id":"b4"}})", "Gratis"}}) {
            // Each record is read with the list-item variant: 1599 divided by 100 gives 15 with
            // the 99 dropped, 99 gives 0 and so reads free, and a missing hargaSewa is treated
            // like zero.
            const BukuPerpustakaan entry = readRecord<BukuPerpustakaan>(
                QJsonDocument::fromJson(json).object(), variant::bukuPerpustakaanListItem());
            QCOMPARE(teksHarga(BookCard::from(entry).harga), QString::fromUtf8(shown));
        }
    }

    void hashStringIsLowerHexSha256() {
        // Compares with a fixed digest of 64 lower-case hex digits, two digits for each of the 32
        // bytes of SHA-256.
        QCOMPARE(
            hashString(QStringLiteral("abc")),
            QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        // Input that is not ASCII still yields 64 hex digits.
        QCOMPARE(hashString(QString::fromUtf8("kata sandi é")).size(), 64);
    }

    void emailPattern_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "ani@mail.halora.id" << true;
        QTest::newRow("dots in local part") << "ani.rahma.wati@kampus.ac.id" << true;
        // A quoted local part may hold a space and a bracketed IP literal is accepted, while an
        // unquoted space is refused further down.
        QTest::newRow("quoted local part") << "\"ani rahma\"@kampus.ac.id" << true;
        QTest::newRow("ip literal") << "ani@[10.0.0.1]" << true;
        QTest::newRow("upper-case domain") << "ANI@KAMPUS.AC.ID" << true;
        QTest::newRow("no at sign") << "ani.kampus.ac.id" << false;
        // The final label must be at least two characters long and not all digits, and the domain
        // must contain a dot.
        QTest::newRow("single-letter end") << "ani@kampus.a" << false;
        QTest::newRow("two at signs") << "ani@@kampus.id" << false;
        QTest::newRow("leading dot") << ".ani@kampus.id" << false;
        QTest::newRow("double dot") << "ani..r@kampus.id" << false;
        QTest::newRow("space inside") << "ani r@kampus.id" << false;
        QTest::newRow("no domain dot") << "ani@localhost" << false;
        QTest::newRow("digits at the end") << "ani@kampus.123" << false;
        QTest::newRow("empty") << "" << false;
    }
    void emailPattern() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(isEmail(text), accepted);
    }

    void campusFilter() {
        const QList<Perpustakaan> all = campuses();
        // A query that is blank after trimming returns every campus.
        QCOMPARE(saringPerguruanTinggi(all, QStringLiteral("   ")).size(), 4);
        // Capitals and spaces around the query; the code is stored in lower case.
        const QList<Perpustakaan> byCode = saringPerguruanTinggi(all, QStringLiteral("  UNHAL "));
        QCOMPARE(byCode.size(), 1);
        QCOMPARE(byCode[0].kode(), QStringLiteral("unhal"));
        // "halora" is in a display name and in a library name of mixed case.
        QCOMPARE(saringPerguruanTinggi(all, QStringLiteral("halora")).size(), 2);
        // When the university name is blank, the library name is shown instead.
        QCOMPARE(namaPerguruanTinggi(all[1]), QStringLiteral("Pustaka ITNUS"));
        // With no names at all, the display name is "-"; no other name or code contains a dash, so
        // the single match for "-" below comes from this placeholder.
        QCOMPARE(namaPerguruanTinggi(all[2]), QStringLiteral("-"));
        QCOMPARE(saringPerguruanTinggi(all, QStringLiteral("-")).size(), 1);
    }

    void updateRule_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("required");
        // The rows take the app's own code to be 1: a windows versionCode of 2 requires an update,
        // while 1 and 0 do not.
        QTest::newRow("same code")
            << QByteArray(R"({"version":{"windows":{"versionCode":1}}})") << false;
        QTest::newRow("newer code")
            << QByteArray(R"({"version":{"windows":{"versionCode":2}}})") << true;
        QTest::newRow("older code")
            << QByteArray(R"({"version":{"windows":{"versionCode":0}}})") << false;
        // If any level of version.windows.versionCode is missing, no update is required.
        QTest::newRow("no version") << QByteArray(R"({})") << false;
        QTest::newRow("no windows entry")
            << QByteArray(R"({"version":{"android":{"versionCode":9}}})") << false;
        QTest::newRow("no code") << QByteArray(R"({"version":{"windows":{}}})") << false;
    }
    void updateRule() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, required);
        QCOMPARE(SplashController::checkUpdateStatus(
                     AuthValidate::fromJson(QJsonDocument::fromJson(reply).object())),
                 required);
    }

    void homeShelvesAndBanners() {
        const QList<BukuPerpustakaan> entries =
            ModelAllBukuPerpustakaan::fromJson(json(R"({"payload":[
                {"id":"a","isVisible":true,"isPin":true},
                {"id":"b","isVisible":false,"isPin":true},
                {"id":"c","isPin":true}]})"))
                .payload();
        // Only entries with isVisible explicitly true are kept, so a missing flag counts as
        // hidden.
        const QList<BukuPerpustakaan> shown = IndexController::visibleOnly(entries);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].id(), QStringLiteral("a"));

        const QList<Banner> campus =
            Perpustakaan::fromJson(json(R"({"banner":[{"id":"x"},{"id":"d1"},{"id":"y"}]})"))
                .banner();
        // The default banner ids come first in their own order, then the campus banners that are
        // not already present, so the duplicate "d1" is dropped.
        QCOMPARE(IndexController::mergeBanners({"d1", "d2"}, campus),
                 (QStringList{"d1", "d2", "x", "y"}));
    }

    void wishlistSearchAndSort() {
        const QList<Wishlist> entries = WishlistAll::fromJson(json(R"({"listWishlist":[
                {"bukuPerpustakaan":{"id":"1","buku":{"judul":"b"}}},
                {"bukuPerpustakaan":{"id":"2","buku":{"judul":"Algoritma Dasar"}}},
                {"bukuPerpustakaan":{"id":"3","buku":{"judul":"a"}}},
                {"bukuPerpustakaan":{"id":"4"}}]})"))
                                            .listWishlist();
        const auto ids = [](const QList<Wishlist> &list) {
            QStringList found;
            for (const Wishlist &entry : list)
                found.append(entry.bukuPerpustakaan()->id());
            return found;
        };
        // The title search ignores case; an untitled book matches only the empty search.
        QCOMPARE(ids(WishlistController::filterByTitle(entries, "ALGO")), QStringList{"2"});
        QCOMPARE(ids(WishlistController::filterByTitle(entries, "")).size(), 4);
        // Plain character order: capitals first, the untitled book ("") before all.
        QList<Wishlist> sorted = entries;
        WishlistController::sortByTitle(sorted, false);
        // Ascending by code point, "" comes before "Algoritma Dasar", then "a", then "b", giving
        // ids 4, 2, 3, 1; true reverses that order.
        QCOMPARE(ids(sorted), (QStringList{"4", "2", "3", "1"}));
        WishlistController::sortByTitle(sorted, true);
        QCOMPARE(ids(sorted), (QStringList{"1", "3", "2", "4"}));
    }

    void bannerZoomSteps_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("next");
        // Scales at or below one go to 2.
        QTest::newRow("unzoomed") << 1.0 << 2.0;
        QTest::newRow("below one") << 0.8 << 2.0;
        QTest::newRow("doubles") << 2.0 << 4.0;
        // A scale doubles only while the result stays under five: 2.4 becomes 4.8, but 2.5 would
        // reach exactly 5 and 3.0 would reach 6, so both reset to 1.
        QTest::newRow("limited to five") << 3.0 << 1.0;
        QTest::newRow("exactly five resets") << 2.5 << 1.0;
        QTest::newRow("from five") << 5.0 << 1.0;
        QTest::newRow("just below the limit") << 2.4 << 4.8;
    }

    void bannerZoomSteps() {
        QFETCH(qreal, scale);
        QFETCH(qreal, next);
        QCOMPARE(UiUtils::bannerZoomAfterDoubleTap(scale), next);
    }

    void availabilitySentence() {
        // With TZ set to UTC, the return date prints as 1 February 2030 whatever the machine's
        // zone is.
        qputenv("TZ", "UTC");
        const QDateTime back(QDate(2030, 2, 1), QTime(9, 0), Qt::UTC);
        // No free copy is left out of 3 and a return date is known, so the sentence names the date
        // and, with the first flag true, points to renting.
        QCOMPARE(keteranganPinjam(true, 0, 3, back),
                 QStringLiteral("Semua copy pinjam gratis sedang dipinjam anggota lain. Tersedia "
                                "lagi sekitar 1 Februari 2030. Mau langsung baca? Pilih sewa di "
                                "bawah."));
        QCOMPARE(keteranganPinjam(false, 0, 3, std::nullopt),
                 QStringLiteral("Semua copy pinjam gratis sedang dipinjam anggota lain."));
        QCOMPARE(keteranganPinjam(false, 0, 0, std::nullopt),
                 QStringLiteral("Buku ini tidak menyediakan copy pinjam gratis."));
        QCOMPARE(keteranganPinjam(true, 0, 0, std::nullopt),
                 QStringLiteral("Buku ini tidak menyediakan copy pinjam gratis. Kamu tetap bisa "
                                "membacanya lewat sewa di bawah."));
        // With 2 of 3 copies free there is nothing to explain, so the sentence is empty.
        QVERIFY(keteranganPinjam(true, 2, 3, back).isEmpty());
        qunsetenv("TZ");
    }

    void academicRows() {
        const auto rows = [](const char *reply) {
            QStringList shown;
            // Each row becomes label=value, so a whole profile compares as one list.
            for (const auto &[label, value] : ProfileController::barisAkademik(
                     AuthProfile::fromJson(QJsonDocument::fromJson(reply).object())))
                shown.append(label + QLatin1Char('=') + value);
            return shown;
        };
        // A blank email and a null phone produce no rows, and the campus rows come from the
        // perpustakaan object.
        QCOMPARE(
            rows(R"({"username":"ani","email":" ","noTelepon":null,
                          "perpustakaan":{"nama":"Pustaka","namaPerguruanTinggi":"Univ"}})"),
            (QStringList{"Username=ani", "Perguruan Tinggi=Univ", "Pengelola Literatur=Pustaka"}));
        // A lecturer gets a NIP row and no student status row, and the birth date is written as
        // day, month name and year.
        QCOMPARE(rows(R"({"profil":{"civitas":"Dosen","nip":"198","tanggalLahir":"2001-05-17",
                          "statusMahasiswa":"Aktif"}})"),
                 (QStringList{"Profil Akademik=Dosen", "NIP=198", "Tanggal Lahir=17 Mei 2001"}));
        // An unreadable birth date "-" is passed through unchanged, and a student also gets NIM
        // and status rows.
        QCOMPARE(rows(R"({"profil":{"civitas":"Mahasiswa","nim":"13","tanggalLahir":"-",
                          "statusMahasiswa":"Aktif"}})"),
                 (QStringList{"Profil Akademik=Mahasiswa", "NIM=13", "Tanggal Lahir=-",
                              "Status Mahasiswa=Aktif"}));
    }

    void helpLinks() {
        // Empty sources make the greeting use placeholder text for the name and the campus.
        PesanBantuan::setSources({}, {});
        const QUrl link(PesanBantuan::tautanTanyaKoleksi());
        const QUrlQuery query(link);
        QCOMPARE(query.queryItems().first().first, QStringLiteral("phone"));
        // FullyDecoded turns the escapes back into plain text before the comparison.
        const QString text = query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
        QVERIFY(
            text.startsWith(QStringLiteral("Halo! Saya NAMA ANDA dari NAMA PERGURUAN TINGGI. ")));
        // Spaces travel as percent escapes, never as "+".
        QVERIFY(link.toString(QUrl::FullyEncoded).contains(QStringLiteral("Halo%21%20Saya")) ||
                link.toString(QUrl::FullyEncoded).contains(QStringLiteral("Halo!%20Saya")));
        QVERIFY(!link.toString(QUrl::FullyEncoded).contains(QLatin1Char('+')));

        // The sources are callbacks, read each time a message is built; the ampersand in the name
        // must reach the link as %26.
        PesanBantuan::setSources([] { return QStringLiteral("Ani & Budi"); },
                                 [] { return QStringLiteral("Universitas Halora"); });
        const QString pembuka = PesanBantuan::pembuka();
        QCOMPARE(pembuka, QStringLiteral("Halo! Saya Ani & Budi dari Universitas Halora."));
        QVERIFY(PesanBantuan::tautanLaporMasalah().contains(QStringLiteral("Ani%20%26%20Budi")));

        // The programme text is trimmed and shown in brackets after the campus.
        const QString peminat =
            QUrlQuery(QUrl(PesanBantuan::tautanPeminat(QStringLiteral("UI"), QStringLiteral("Ani"),
                                                       QStringLiteral("  S1 Hukum "))))
                .queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
        QVERIFY(
            peminat.startsWith(QStringLiteral("Halo! Saya Ani dari UI (S1 Hukum). Kampus saya")));
        // Clears the sources again, so the names set here do not leak into other tests.
        PesanBantuan::setSources({}, {});
    }

    // Focus rings follow the device last used: the keyboard shows them, a click hides them, and
    // a modifier pressed alone for a shortcut with the mouse leaves them hidden.
    void focusRingsFollowTheKeyboard() {
        // The rings start shown, before there has been any input.
        FocusVisibility rings;
        QWindow window;
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(rings.shown());
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!rings.shown());
        // Control pressed on its own does not bring the rings back after a click.
        QTest::keyClick(&window, Qt::Key_Control);
        QVERIFY(!rings.shown());
        // Tab is keyboard navigation, so it shows the rings again.
        QTest::keyClick(&window, Qt::Key_Tab);
        QVERIFY(rings.shown());
    }
};

// QTEST_MAIN creates a GUI application, which the QWindow in the focus test needs.
QTEST_MAIN(TestSharedHelpers)
#include "test_shared_helpers.moc"
