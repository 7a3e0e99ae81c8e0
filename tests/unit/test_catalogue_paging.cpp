#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include "api/api_client.h"
#include "presentation/catalogue/controller/katalog_filter.h"
#include "presentation/catalogue/controller/paged_book_model.h"
#include "storage/shared_preferences_manager.h"
#include "support/await_task.h"
#include "support/memory_secure_store.h"
#include "support/test_http_server.h"

using namespace halora;

// The catalogue filter's rules and the paging of a catalogue list, against a small HTTP server
// whose pages the test decides.
class TestCataloguePaging : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    MemorySecureStore m_store;
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<SharedPreferencesManager> m_preferences;
    std::unique_ptr<APIClient> m_client;
    // The pages asked, as their "page" value ("1" for the first, which has none).
    QStringList m_asked;
    // What the server answers for a page: its entry ids, or a status other than 200.
    std::function<TestHttpServer::Reply(int page)> m_pages;

    static QByteArray pageOf(const QStringList &ids, bool hiddenToo = false) {
        QJsonArray payload;
        for (const QString &id : ids)
            payload.append(QJsonObject{{"id", id},
                                       {"isVisible", !(hiddenToo && id.endsWith('h'))},
                                       {"buku", QJsonObject{{"id", "b" + id}, {"judul", id}}}});
        return QJsonDocument(QJsonObject{{"result", QJsonObject{{"payload", payload}}}}).toJson();
    }
    static TestHttpServer::Reply ok(const QByteArray &body) {
        return {200, body, "application/json", true, -1};
    }

    static QStringList ids(const PagedBookModel &model) {
        QStringList all;
        for (const BookCard &card : model.cards())
            all.append(card.holdingId);
        return all;
    }

private slots:
    void init() {
        m_asked.clear();
        m_server = std::make_unique<TestHttpServer>();
        m_server->setHandler([this](const QByteArray &, const QByteArray &path,
                                    const QHash<QByteArray, QByteArray> &) {
            const QUrlQuery query(QUrl(QString::fromUtf8(path)).query());
            const QString page = query.hasQueryItem("page") ? query.queryItemValue("page") : "1";
            m_asked.append(page);
            return m_pages(page.toInt());
        });
        m_preferences = std::make_unique<SharedPreferencesManager>(
            m_dir.filePath(QStringLiteral("prefs.ini")), &m_store);
        m_client = std::make_unique<APIClient>(m_server->baseUrl().toString(), *m_preferences);
    }

    void yearFieldRules_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("partial year") << "20" << true;
        QTest::newRow("this year") << "2026" << true;
        QTest::newRow("next year") << "2027" << false;
        QTest::newRow("fifth digit") << "20151" << false;
        QTest::newRow("letter") << "20a" << false;
        QTest::newRow("minus") << "-200" << false;
        QTest::newRow("space") << "2 01" << false;
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0662\u0660") << false;
    }
    void yearFieldRules() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(KatalogFilter::acceptsTahun(typed, 2026), accepted);
    }

    // What the filter sends and counts, key by key, in the order the service reads them.
    void filterQueryAndCount() {
        m_pages = [](int) {
            return ok(
                R"({"result":{"listBahasa":[{"id":"bhs-id","bahasaResmi":"Indonesia"},{"id":"bhs-en","negara":"Inggris"}]}})");
        };
        KatalogFilter filter(*m_client);
        QVERIFY(filter.toQuery().isEmpty());
        QVERIFY(!filter.adaFilter());
        awaitTask(filter.loadBahasa());
        QCOMPARE(filter.bahasaChoices(), (QStringList{"Semua bahasa", "Indonesia", "Inggris"}));
        filter.setBahasaIndex(2);
        filter.setTahunSampai(QStringLiteral(" 2018 "));
        QCOMPARE(filter.jumlahFilterAktif(), 2);
        filter.setTahunDari(QStringLiteral("2020"));
        QCOMPARE(filter.jumlahFilterAktif(), 2);
        QVERIFY(filter.tahunTerbalik());
        filter.setBisaDipinjam(true);
        filter.setUrut(KatalogFilter::urutTerpopuler);
        const endpoints::Query expected{{"bahasaId", "bhs-en"},
                                        {"tahunMin", "2020"},
                                        {"tahunMax", "2018"},
                                        {"bisaDipinjam", "1"},
                                        {"urut", "terpopuler"}};
        QCOMPARE(filter.toQuery(), expected);
        QCOMPARE(filter.jumlahFilterAktif(), 3);
        // "Reset" keeps the order.
        filter.reset();
        QCOMPARE(filter.toQuery(), (endpoints::Query{{"urut", "terpopuler"}}));
        QVERIFY(!filter.adaFilter());
        QCOMPARE(filter.bahasaIndex(), 0);
    }

    // A language list that cannot be loaded leaves "Semua bahasa" only, and is not asked again.
    void aFailedLanguageLoadIsKept() {
        m_pages = [](int) {
            return TestHttpServer::Reply{500, "{}", "application/json", true, -1};
        };
        KatalogFilter filter(*m_client);
        awaitTask(filter.loadBahasa());
        awaitTask(filter.loadBahasa());
        QCOMPARE(filter.bahasaChoices(), QStringList{"Semua bahasa"});
        QCOMPARE(m_asked.size(), 1);
    }

    // Pages come one at a time, each once, hidden entries left out; an empty page ends the list.
    void pagesUntilAnEmptyPage() {
        m_pages = [](int page) {
            if (page == 1)
                return ok(pageOf({"a", "bh", "c"}, true));
            if (page == 2)
                return ok(pageOf({"d", "e"}));
            return ok(pageOf({}));
        };
        PagedBookModel model(*m_client);
        const auto first = awaitTask(model.restart(QStringLiteral("lib"), {}, false));
        QVERIFY(first && first->data);
        QCOMPARE(ids(model), (QStringList{"a", "c"}));
        for (int i = 0; i < 5; ++i) {
            model.fetchMore();
            model.fetchMore();  // a second ask while one runs changes nothing
            QTRY_VERIFY(!model.loadingMore());
        }
        QCOMPARE(ids(model), (QStringList{"a", "c", "d", "e"}));
        QVERIFY(model.ended());
        QVERIFY(!model.canFetchMore());
        QCOMPARE(m_asked, (QStringList{"1", "2", "3"}));
    }

    // A failed next page keeps what was loaded and waits for the retry, which asks that page.
    void aFailedPageWaitsForTheRetry() {
        bool failing = true;
        m_pages = [&failing](int page) {
            if (page == 1)
                return ok(pageOf({"a"}));
            if (page == 2 && failing)
                return TestHttpServer::Reply{503, "{}", "application/json", true, -1};
            return ok(pageOf(page == 2 ? QStringList{"b"} : QStringList{}));
        };
        PagedBookModel model(*m_client);
        awaitTask(model.restart(QStringLiteral("lib"), {}, false));
        model.fetchMore();
        QTRY_VERIFY(model.moreFailed());
        QCOMPARE(ids(model), QStringList{"a"});
        QVERIFY(!model.canFetchMore());
        failing = false;
        model.retry();
        QTRY_COMPARE(ids(model), (QStringList{"a", "b"}));
        QCOMPARE(m_asked, (QStringList{"1", "2", "2"}));
    }

    // A new search while a page of the old list is on its way: that page never joins the new list.
    void aNewSearchDropsTheOldListsPages() {
        m_pages = [](int page) { return ok(pageOf({page == 1 ? "first" : "old-page-2"})); };
        PagedBookModel model(*m_client);
        awaitTask(model.restart(QStringLiteral("lib"), {}, false));
        model.fetchMore();
        m_pages = [](int) { return ok(pageOf({"new"})); };
        awaitTask(model.restart(QStringLiteral("lib"), {{"q", "x"}}, true));
        QTest::qWait(200);
        QCOMPARE(ids(model), QStringList{"new"});
        QCOMPARE(model.nextPage(), 2);
    }

    // A new query whose first page fails leaves the old query's rows, and the next page fetched
    // is the old query's page 2, never the new query's appended to the old rows.
    void aFailedNewQueryKeepsTheOldListWhole() {
        QStringList queries;
        m_server->setHandler([&](const QByteArray &, const QByteArray &path,
                                 const QHash<QByteArray, QByteArray> &) {
            const QUrlQuery query(QUrl(QString::fromUtf8(path)).query());
            const QString q = query.queryItemValue("q");
            const QString page = query.hasQueryItem("page") ? query.queryItemValue("page") : "1";
            queries.append(q + "/" + page);
            if (q == "baru")
                return TestHttpServer::Reply{200, "<html>portal</html>", "text/html", true, -1};
            return ok(pageOf({q + page}));
        });
        PagedBookModel model(*m_client);
        awaitTask(model.restart(QStringLiteral("lib"), {{"q", "lama"}}, false));
        QCOMPARE(ids(model), QStringList{"lama1"});
        const auto failed = awaitTask(model.restart(QStringLiteral("lib"), {{"q", "baru"}}, true));
        QVERIFY(failed && !failed->data);
        QCOMPARE(ids(model), QStringList{"lama1"});
        QVERIFY(model.canFetchMore());
        model.fetchMore();
        QTRY_COMPARE(ids(model), (QStringList{"lama1", "lama2"}));
        QCOMPARE(queries, (QStringList{"lama/1", "baru/1", "lama/2"}));
    }

    // A first page that fails on an empty list says so, instead of placeholders that never fill.
    void aFailedFirstPageIsReported() {
        m_pages = [](int) {
            return TestHttpServer::Reply{200, "<html>portal</html>", "text/html", true, -1};
        };
        PagedBookModel model(*m_client);
        const auto reply = awaitTask(model.restart(QStringLiteral("lib"), {}, false));
        QVERIFY(reply && !reply->data);
        QVERIFY(!model.loaded());
        QVERIFY(!model.failure().isEmpty());
    }
};

QTEST_MAIN(TestCataloguePaging)
#include "test_catalogue_paging.moc"
