#include <QQuickItem>
#include <QSettings>
#include <QTest>

#include "presentation/catalogue/controller/category_controller.h"
#include "presentation/catalogue/controller/search_page_controller.h"
#include "routes/app_routes.h"
#include "support/app_window_test.h"
#include "support/keyring.h"

using namespace halora;

// The search tab's help as a member meets it against the substitute service: the categories a
// query names, offered above the results, and the member's last searches while the field is
// empty, kept for that member alone.
class TestSearchSuggestions : public AppWindowTest {
    Q_OBJECT

    SearchPageController *searchTab() {
        tabs()->jumpTo(1);
        SearchPageController *controller = nullptr;
        [&] {
            QTRY_VERIFY((controller = controllerOf<SearchPageController>("tab1")));
            QTRY_VERIFY_WITH_TIMEOUT(controller->kategori()->loaded(), 10000);
        }();
        return controller;
    }

    void key(Qt::Key key) { QTest::keyClick(m_view.get(), key); }

    // Types as the keyboard does into whatever has the keys.
    void typeKeys(const QString &text) {
        for (const QChar character : text)
            QTest::keyClick(m_view.get(), character.toLatin1());
    }

    void clearField() { type("cariBuku", QString(text("cariBuku").size(), QLatin1Char('\b'))); }

    bool fieldHasKeys() const {
        QQuickItem *focused = m_view->activeFocusItem();
        QQuickItem *field = item("cariBuku");
        return focused && field && field->isAncestorOf(focused) &&
               focused->inherits("QQuickTextInput");
    }

    QStringList recent() const {
        QStringList shown;
        for (int i = 0; item(qPrintable(QStringLiteral("riwayatCari%1").arg(i))); ++i)
            shown.append(text(qPrintable(QStringLiteral("riwayatCari%1").arg(i)), "label"));
        return shown;
    }

    // Runs `query` as a member would and opens its first hit, then comes back to the tab.
    void searchAndOpen(const QString &query, bool byMouse) {
        clearField();
        type("cariBuku", query);
        auto *search = controllerOf<SearchPageController>("tab1");
        QTRY_VERIFY_WITH_TIMEOUT(search->results()->loaded() && search->results()->count() > 0,
                                 10000);
        if (byMouse)
            click("hasil0");
        else
            key(Qt::Key_Return);
        QTRY_COMPARE(route(), Routes::book);
        m_app->router().back();
        QTRY_COMPARE(route(), Routes::navigator);
    }

private slots:
    void initTestCase() { useOwnDataAndKeyring(); }
    void init() {
        beginCase();
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
    }
    void cleanup() { endCase(); }

    // The tab opens with its field taking the keys; a typed query offers the categories it
    // names above the results, and the keyboard reaches one and opens it.
    void aTypedQueryOffersTheCategoryItNames() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        SearchPageController *search = searchTab();
        QTRY_VERIFY(fieldHasKeys());
        typeKeys(QStringLiteral("sos"));
        QTRY_COMPARE(text("saranKategori0", "label"), QStringLiteral("Sosial dan Budaya"));
        QVERIFY(!item("saranKategori1"));
        // Above the results, which still come for the query.
        QTRY_VERIFY(item("hasilCari"));
        QVERIFY(item("saranKategori0")->mapToScene({}).y() < item("hasilCari")->mapToScene({}).y());

        // Down reaches the suggestion, Up goes back to the field, Down and Enter open it.
        key(Qt::Key_Down);
        QTRY_VERIFY(item("saranKategoriDaftar")->hasActiveFocus());
        key(Qt::Key_Up);
        QTRY_VERIFY(fieldHasKeys());
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QTRY_COMPARE(route(), Routes::category);
        CategoryController *category = nullptr;
        QTRY_VERIFY((category = controllerOf<CategoryController>("categoryPage")));
        QCOMPARE(category->nama(), QStringLiteral("Sosial dan Budaya"));
        QCOMPARE(item("categoryPage")->property("kategoriId").toString(),
                 search->kategori()->kategori().at(2).id());
        QVERIFY(search->riwayat()->kata().isEmpty());
        m_app->router().back();
        QTRY_COMPARE(route(), Routes::navigator);

        // A word no category holds offers none; a click on an offer opens it too.
        clearField();
        type("cariBuku", QStringLiteral("kota"));
        QTest::qWait(100);
        QVERIFY(!item("saranKategori0"));
        clearField();
        type("cariBuku", QStringLiteral("sastra"));
        click("saranKategori0");
        QTRY_COMPARE(route(), Routes::category);
        QTRY_COMPARE(controllerOf<CategoryController>("categoryPage")->nama(),
                     QStringLiteral("Sastra"));
    }

    // Searches that opened a book come back, newest first and five at most, while the field is
    // empty; choosing one runs it, each can be removed, and they stay with the member who made
    // them: signing out removes them.
    void lastSearchesAreOfferedWhileTheFieldIsEmpty() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        SearchPageController *search = searchTab();
        QVERIFY(!item("riwayatCari0"));
        searchAndOpen(QStringLiteral("kota tua"), false);
        searchAndOpen(QStringLiteral("lautan"), true);
        // The same search again moves up rather than showing twice.
        searchAndOpen(QStringLiteral("Kota  Tua "), false);
        clearField();
        QTRY_COMPARE(recent(), (QStringList{"Kota Tua", "lautan"}));
        // While typing they give way to the results.
        type("cariBuku", QStringLiteral("k"));
        QTRY_VERIFY(!item("riwayatCari0"));
        clearField();
        QTRY_VERIFY(item("riwayatCari0"));

        // By keyboard: Down into the list, Down to the older one, Enter runs it.
        QVERIFY(fieldHasKeys());
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QTRY_COMPARE(text("cariBuku"), QStringLiteral("lautan"));
        QTRY_VERIFY(fieldHasKeys());
        QTRY_VERIFY_WITH_TIMEOUT(search->results()->loaded() && search->results()->count() > 0,
                                 10000);
        QCOMPARE(search->riwayat()->kata(), (QStringList{"lautan", "Kota Tua"}));

        // Five at most, the oldest dropped.
        for (const char *query : {"a1", "a2", "a3", "a4"}) {
            search->search(QString::fromLatin1(query));
            search->ingatPencarian();
        }
        clearField();
        QTRY_COMPARE(recent(), (QStringList{"a4", "a3", "a2", "a1", "lautan"}));

        // Delete removes the row with the keys, the cross the one it belongs to.
        key(Qt::Key_Down);
        key(Qt::Key_Delete);
        QTRY_COMPARE(recent(), (QStringList{"a3", "a2", "a1", "lautan"}));
        click("hapusriwayatCari3");
        QTRY_COMPARE(recent(), (QStringList{"a3", "a2", "a1"}));

        // Kept on the device for the next start of the same member.
        m_view.reset();
        m_app = nullptr;
        launch(m_service->baseUrl());
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);
        searchTab();
        QTRY_COMPARE(recent(), (QStringList{"a3", "a2", "a1"}));

        // Signing out takes them away; the next member starts with none.
        m_app->router().push(Routes::profile);
        click("tombolKeluar");
        click("tombolKeluarAplikasi");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::authLibrary, 10000);
        QSettings stored(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        QVERIFY(!stored.contains(QStringLiteral("pencarianTerakhir")));
        type("kodeField", QStringLiteral("\b\b\b\b\bUNHAL"));
        click("tombolLanjut");
        QTRY_COMPARE(route(), Routes::authUser);
        type("usernameField", QStringLiteral("\b\b\bdewi"));
        type("passwordField", QStringLiteral("halora123"));
        click("tombolMasuk");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);
        QVERIFY(searchTab()->riwayat()->kata().isEmpty());
        QVERIFY(!item("riwayatCari0"));
    }
};

QTEST_MAIN(TestSearchSuggestions)
#include "test_search_suggestions.moc"
