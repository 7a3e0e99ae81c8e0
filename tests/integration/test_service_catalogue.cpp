// The substitute service's campus catalogue: every query key narrows the list as the client
// expects, odd texts are matched as they stand, pages cover the list once in a stable order, and
// a generated catalogue of 2000 entries with drawn covers.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "support/service_process.h"
#include "utils/hash_string.h"

namespace {

using Query = QList<QPair<QByteArray, QByteArray>>;
using Filter = std::function<bool(const QJsonObject &entry)>;

// One answer as the tests see it; status stays 0 when no HTTP status arrived, for instance after
// the ten-second wait ran out.
struct Reply {
    int status = 0;
    QByteArray type;
    QByteArray bytes;
    // A body that is not a JSON object gives an empty object, so every lookup in it yields an
    // undefined value that reads as empty or zero.
    QJsonObject body() const { return QJsonDocument::fromJson(bytes).object(); }
};

// The service is started with this many entries, and the first full walk in initTestCase must find
// exactly as many.
constexpr int catalogueSize = 2000;
// The paged book list of the p-unhal campus, walked by allPages and queried by most tests.
const QByteArray books = "/buku-perpustakaan/by-id/p-unhal";

QString titleOf(const QJsonObject &entry) {
    return entry[QStringLiteral("buku")][QStringLiteral("judul")].toString();
}
QString authorOf(const QJsonObject &entry) {
    return entry[QStringLiteral("buku")][QStringLiteral("penulis")].toString();
}
int yearOf(const QJsonObject &entry) {
    // The year arrives as text; toInt gives 0 when it is not a number, so such an entry would
    // order as year 0.
    return entry[QStringLiteral("buku")][QStringLiteral("tahunTerbit")].toString().toInt();
}
// Takes a QJsonValue so that it serves both array items and nested objects such as the catalogue
// or language field.
QString idOf(const QJsonValue &entry) {
    return entry.toObject()[QStringLiteral("id")].toString();
}

// Contains, ignoring the case of ASCII letters only, as the service compares.
bool containsText(const QString &haystack, const QByteArray &needle) {
    // Only A to Z are lowered: fold("kUANTUM") gives "kuantum", while a non-ASCII letter keeps its
    // case, so "ö" does not find "Ö".
    const auto fold = [](QString text) {
        for (QChar &c : text)
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + 32);
        return text;
    };
    // An empty needle is contained in every text, so an empty text would pick every entry.
    return fold(haystack).contains(fold(QString::fromUtf8(needle)));
}

// How much of the catalogue a rule picks.
enum class Picks { None, Some, All };

}  // namespace

// Registered so that Filter and Picks can be used as QTest data columns.
Q_DECLARE_METATYPE(Filter)
Q_DECLARE_METATYPE(Picks)

class TestServiceCatalogue : public QObject {
    Q_OBJECT
private:
    // Keys and values are percent-encoded one by one, so "&", "=" or "%" inside a value reach the
    // service as data: {"q","%"} becomes "?q=%25". The first pair is led by "?" and each later one
    // by "&".
    Reply get(const QByteArray &path, const Query &query = {}) {
        QByteArray encoded;
        for (const auto &[key, value] : query)
            encoded += (encoded.isEmpty() ? "?" : "&") + QUrl::toPercentEncoding(key) + '=' +
                       QUrl::toPercentEncoding(value);
        // StrictMode parses the already-encoded text without tolerant repairs; ill-formed text
        // makes the URL invalid rather than altered.
        QNetworkRequest request(
            QUrl::fromEncoded(m_service->baseUrl().toUtf8() + path + encoded, QUrl::StrictMode));
        // Each request carries the token taken at sign-in; before initTestCase stores it, the
        // header is only "Bearer ".
        request.setRawHeader("Authorization", "Bearer " + m_token);
        // Whole pages of a hundred entries, as they are: the service's brotli at its highest
        // quality costs far more than the request itself.
        request.setRawHeader("Accept-Encoding", "identity");
        return finish(m_network.get(request));
    }
    // Blocks in a local event loop until the reply finishes or ten seconds pass, whichever comes
    // first. On time-out whatever has arrived is read, and a reply without a status gives 0.
    Reply finish(QNetworkReply *reply) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The loop is the timer's context, so the pending timer goes away with the loop when the
        // reply finished first.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        Reply result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                     reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(),
                     reply->readAll()};
        // Freed from a later pass of an event loop rather than at once.
        reply->deleteLater();
        return result;
    }

    // Every page of a list, `limit` entries a page, until the first empty page. Fails the test
    // when a page is not a proper part of the list.
    QJsonArray allPages(Query query, int limit) {
        // The query is a copy, so limit and the page number are appended after whatever keys the
        // caller brought, without changing the caller's list.
        query.append({"limit", QByteArray::number(limit)});
        QJsonArray all;
        // Taken from the first page; each later page must report the same total, so a list that
        // changes during the walk fails.
        qint64 total = -1;
        for (int page = 1;; ++page) {
            Query paged = query;
            paged.append({"page", QByteArray::number(page)});
            const Reply reply = get(books, paged);
            if (reply.status != 200) {
                QTest::qFail(qPrintable(QStringLiteral("page %1 answered %2: %3")
                                            .arg(page)
                                            .arg(reply.status)
                                            .arg(QString::fromUtf8(reply.bytes))),
                             __FILE__, __LINE__);
                // qFail only records the failure, and the caller goes on with the empty array.
                return {};
            }
            const QJsonObject result = reply.body()[QStringLiteral("result")].toObject();
            const QJsonArray payload = result[QStringLiteral("payload")].toArray();
            // A missing totalAllData reads as 0.
            const qint64 pageTotal = result[QStringLiteral("totalAllData")].toInteger();
            if (total < 0)
                total = pageTotal;
            const qint64 before = all.size();
            // With limit 37 and a total of 2000, pages 1 to 54 must hold 37 each (1998 entries).
            // Page 55 holds min(37, 2) = 2, and page 56 must be empty because before (2000) has
            // reached the total. A total of 0 passes with an empty first page.
            const bool proper =
                pageTotal == total && (payload.size() == std::min<qint64>(limit, total - before) ||
                                       (payload.isEmpty() && before >= total));
            if (!proper) {
                QTest::qFail(qPrintable(QStringLiteral("page %1 holds %2 of %3 after %4")
                                            .arg(page)
                                            .arg(payload.size())
                                            .arg(pageTotal)
                                            .arg(before)),
                             __FILE__, __LINE__);
                return {};
            }
            // Only an empty page ends the walk, so 2000 entries at 100 a page cost 21 requests.
            if (payload.isEmpty())
                return all;
            for (const QJsonValue &entry : payload)
                all.append(entry);
        }
    }

    // Started once in initTestCase and shared by every test function.
    std::unique_ptr<ServiceProcess> m_service;
    QNetworkAccessManager m_network;
    // The access token of the member signed in by initTestCase; get sends it with every request.
    QByteArray m_token;
    // The whole catalogue in title order, as the service pages it.
    QJsonArray m_all;

private slots:
    void initTestCase() {
        QElapsedTimer clock;
        clock.start();
        // The flag asks the service for the full 2000 entries, and the elapsed time printed below
        // shows how long start-up took.
        m_service = std::make_unique<ServiceProcess>(
            QStringList{QStringLiteral("--catalogue-size"), QString::number(catalogueSize)});
        QVERIFY(m_service->isRunning());
        qInfo("service with %d entries ready in %lld ms", catalogueSize, clock.elapsed());
        QNetworkRequest login(QUrl(m_service->baseUrl() + QStringLiteral("/auth/login")));
        login.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        const QJsonObject credentials{
            {QStringLiteral("username"), QStringLiteral("ani")},
            {QStringLiteral("password"), halora::hashString(QStringLiteral("halora123"))},
            {QStringLiteral("idPerpustakaan"), QStringLiteral("p-unhal")}};
        // A POST, so it goes to finish directly; get only builds GET requests.
        const Reply signedIn = finish(
            m_network.post(login, QJsonDocument(credentials).toJson(QJsonDocument::Compact)));
        QCOMPARE(signedIn.status, 200);
        // A missing field anywhere along result, token, accessToken gives an empty token, which
        // the check below turns into a failure.
        m_token = signedIn
                      .body()[QStringLiteral("result")][QStringLiteral("token")]
                             [QStringLiteral("accessToken")]
                      .toString()
                      .toUtf8();
        QVERIFY(!m_token.isEmpty());
        // The default order at 100 a page; this becomes the reference that the order and filter
        // tests compare against.
        m_all = allPages({}, 100);
        QCOMPARE(m_all.size(), catalogueSize);
    }

    // Pages of any size in any order concatenate to the whole catalogue, each entry once, in
    // the order asked for with ties broken by id, and the page after the last is empty.
    void pagesCoverTheCatalogueOnce_data() {
        // An empty urut sends no order key at all, so the first two rows test the default order.
        QTest::addColumn<QByteArray>("urut");
        QTest::addColumn<int>("limit");
        QTest::newRow("title, 100 a page") << QByteArray() << 100;
        // 37 does not divide 2000, so the walk ends on a partial page: 54 full pages and one of 2.
        QTest::newRow("title, 37 a page") << QByteArray() << 37;
        QTest::newRow("newest, 100 a page") << QByteArray("terbaru") << 100;
        QTest::newRow("most borrowed, 100 a page") << QByteArray("terpopuler") << 100;
        // An order the service does not know must give the same list as no order, which the final
        // comparison with the snapshot checks.
        QTest::newRow("unknown order is by title") << QByteArray("acak") << 100;
    }
    void pagesCoverTheCatalogueOnce() {
        QFETCH(QByteArray, urut);
        QFETCH(int, limit);
        Query query;
        if (!urut.isEmpty())
            query.append({"urut", urut});
        const QJsonArray list = allPages(query, limit);
        QCOMPARE(list.size(), catalogueSize);
        QSet<QString> seen;
        for (const QJsonValue &entry : list)
            seen.insert(idOf(entry));
        // Equal counts of entries and distinct ids mean each entry appears exactly once; a
        // duplicate would leave seen below 2000.
        QCOMPARE(seen.size(), catalogueSize);

        // Popularity order is only checked against the top-ten route: the first ten ids must match
        // its list one for one, and the rest of the order goes unchecked.
        if (urut == "terpopuler") {
            // The most borrowed come first, as on the home screen's top ten.
            const QJsonArray topTen =
                get("/buku-perpustakaan/terpopuler/p-unhal")
                    .body()[QStringLiteral("result")][QStringLiteral("listData")]
                    .toArray();
            QCOMPARE(topTen.size(), 10);
            for (int i = 0; i < 10; ++i)
                QCOMPARE(idOf(list[i]), idOf(topTen[i]));
            return;
        }
        // Each neighbouring pair must be strictly ordered or, when equal in the sort key, in
        // rising id order.
        for (qsizetype i = 1; i < list.size(); ++i) {
            const QJsonObject before = list[i - 1].toObject();
            const QJsonObject after = list[i].toObject();
            // For terbaru, after minus before must be negative, so newer years come first: 2021
            // then 2019 gives 2019 − 2021 = −2. Titles compare lowercased, so "b" before "C"
            // passes.
            const int order = urut == "terbaru"
                                  ? yearOf(after) - yearOf(before)
                                  : titleOf(before).toLower().compare(titleOf(after).toLower());
            // Ties compare ids as plain strings, where for example "10" sorts before "9".
            QVERIFY2(order < 0 || (order == 0 && idOf(before) < idOf(after)),
                     qPrintable(idOf(before) + QStringLiteral(" before ") + idOf(after)));
        }
        // Title order must also equal the snapshot exactly, which covers both the default and the
        // unknown order.
        if (urut != "terbaru")
            QCOMPARE(list, m_all);
    }

    // Each key narrows the catalogue to exactly the entries the rule picks, in title order. A
    // text is matched as it stands: wildcards, quotes, emoji or a long text find what literally
    // holds them, which here is nothing.
    void queryKeysNarrow_data() {
        QTest::addColumn<Query>("query");
        QTest::addColumn<Filter>("rule");
        QTest::addColumn<Picks>("picks");

        // Builds the rule for q: an entry is expected when the text occurs in its title or in its
        // author, each checked with the same ASCII-only folding.
        const auto inTitleOrAuthor = [](const QByteArray &text) -> Filter {
            return [text](const QJsonObject &e) {
                return containsText(titleOf(e), text) || containsText(authorOf(e), text);
            };
        };
        const auto inTitle = [](const QByteArray &text) -> Filter {
            return [text](const QJsonObject &e) { return containsText(titleOf(e), text); };
        };
        // Each q row sends its text as the q key and expects exactly what inTitleOrAuthor picks
        // for that same text.
        const auto q = [&](const char *name, const QByteArray &text, Picks picks) {
            QTest::newRow(name) << Query{{"q", text}} << inTitleOrAuthor(text) << picks;
        };
        q("q in titles, any case", "kUANTUM", Picks::Some);
        q("q in authors", "wulandari", Picks::Some);
        // Picks::None also asserts that no entry literally holds "%", so the expected list is
        // empty and any entry returned fails the comparison.
        q("q percent", "%", Picks::None);
        q("q underscore", "_", Picks::None);
        q("q percent inside", "Fisika%Kuantum", Picks::None);
        q("q quote", "'; DROP TABLE buku; --", Picks::None);
        q("q double quote", "\"", Picks::None);
        q("q backslash", "\\", Picks::None);
        q("q emoji", "\xF0\x9F\x93\x9A", Picks::None);
        q("q 500 characters", QByteArray(500, 'a'), Picks::None);
        // Three spaces in a row occur in no title or author. Picks::All on the next row requires a
        // single space in every entry's title or author.
        q("q spaces only", "   ", Picks::None);
        q("q one space", " ", Picks::All);
        // The same name picks some entries through q, where authors count, but must pick none
        // through the title key.
        QTest::newRow("title key ignores authors")
            << Query{{"buku[judul][lke]", "Wulandari"}} << inTitle("Wulandari") << Picks::None;
        QTest::newRow("title key")
            << Query{{"buku[judul][lke]", "pengantar"}} << inTitle("pengantar") << Picks::Some;
        QTest::newRow("title key underscore")
            << Query{{"buku[judul][lke]", "_"}} << inTitle("_") << Picks::None;
        QTest::newRow("category") << Query{{"katalogBukuPerpustakaanId", "k-p-unhal-4"}}
                                  << Filter([](const QJsonObject &e) {
                                         return idOf(
                                                    e[QStringLiteral("katalogBukuPerpustakaan")]) ==
                                                QLatin1String("k-p-unhal-4");
                                     })
                                  << Picks::Some;
        // A category id of another campus matches nothing in this campus's list, so the rule is a
        // constant false.
        QTest::newRow("category of another campus")
            << Query{{"katalogBukuPerpustakaanId", "k-p-itnus-4"}}
            << Filter([](const QJsonObject &) { return false; }) << Picks::None;
        QTest::newRow("language")
            << Query{{"bahasaId", "bhs-en"}} << Filter([](const QJsonObject &e) {
                   return idOf(e[QStringLiteral("buku")][QStringLiteral("bahasa")]) ==
                          QLatin1String("bhs-en");
               })
            << Picks::Some;
        QTest::newRow("year from")
            << Query{{"tahunMin", "2020"}}
            << Filter([](const QJsonObject &e) { return yearOf(e) >= 2020; }) << Picks::Some;
        QTest::newRow("year to") << Query{{"tahunMax", "1995"}}
                                 << Filter([](const QJsonObject &e) { return yearOf(e) <= 1995; })
                                 << Picks::Some;
        QTest::newRow("one year, both bounds")
            << Query{{"tahunMin", "2012"}, {"tahunMax", "2012"}}
            << Filter([](const QJsonObject &e) { return yearOf(e) == 2012; }) << Picks::Some;
        // A lower bound above the upper one is an empty range, not an error: allPages still
        // demands status 200 and an empty list.
        QTest::newRow("from after to")
            << Query{{"tahunMin", "2015"}, {"tahunMax", "2010"}}
            << Filter([](const QJsonObject &) { return false; }) << Picks::None;
        // A bound past 64 bits is accepted and picks nothing, unlike the non-numbers in
        // yearBoundsMustBeNumbers, which are refused.
        QTest::newRow("year beyond 64 bits")
            << Query{{"tahunMin", "99999999999999999999999"}}
            << Filter([](const QJsonObject &) { return false; }) << Picks::None;
        QTest::newRow("borrowable only")
            << Query{{"bisaDipinjam", "1"}} << Filter([](const QJsonObject &e) {
                   return e[QStringLiteral("jumlahSiapPinjam")].toInt() > 0;
               })
            << Picks::Some;
        QTest::newRow("pinned") << Query{{"isPin", "true"}} << Filter([](const QJsonObject &e) {
            // An entry without the field reads as false, so it counts as unpinned.
            return e[QStringLiteral("isPin")].toBool();
        }) << Picks::Some;
        // All the keys at once must combine as an AND: the rule repeats each single rule, joined
        // by &&.
        QTest::newRow("all together")
            << Query{{"q", "a"},
                     {"katalogBukuPerpustakaanId", "k-p-unhal-2"},
                     {"bahasaId", "bhs-id"},
                     {"tahunMin", "2000"},
                     {"tahunMax", "2020"},
                     {"bisaDipinjam", "1"}}
            << Filter([](const QJsonObject &e) {
                   return (containsText(titleOf(e), "a") || containsText(authorOf(e), "a")) &&
                          idOf(e[QStringLiteral("katalogBukuPerpustakaan")]) ==
                              QLatin1String("k-p-unhal-2") &&
                          idOf(e[QStringLiteral("buku")][QStringLiteral("bahasa")]) ==
                              QLatin1String("bhs-id") &&
                          yearOf(e) >= 2000 && yearOf(e) <= 2020 &&
                          e[QStringLiteral("jumlahSiapPinjam")].toInt() > 0;
               })
            << Picks::Some;
    }
    void queryKeysNarrow() {
        QFETCH(Query, query);
        QFETCH(Filter, rule);
        QFETCH(Picks, picks);
        // The expected ids follow the snapshot's title order, so the service must return its
        // matches in that same order.
        QStringList expected;
        for (const QJsonValue &entry : std::as_const(m_all))
            if (rule(entry.toObject()))
                expected.append(idOf(entry));
        // A narrowing case must pick some entries and leave others, or it shows nothing.
        switch (picks) {
            case Picks::None:
                QVERIFY(expected.isEmpty());
                break;
            case Picks::Some:
                // At least one entry and fewer than all 2000.
                QVERIFY(!expected.isEmpty() && expected.size() < m_all.size());
                break;
            case Picks::All:
                QCOMPARE(expected.size(), m_all.size());
                break;
        }
        QStringList found;
        // Walked through allPages, so a filtered list must also page properly and report a
        // totalAllData that counts only the matches.
        for (const QJsonValue &entry : allPages(query, 100))
            found.append(idOf(entry));
        QCOMPARE(found, expected);
    }

    // A year bound that is no number is refused with a message, not read as no bound.
    void yearBoundsMustBeNumbers_data() {
        QTest::addColumn<Query>("query");
        QTest::newRow("word") << Query{{"tahunMin", "dua ribu"}};
        // Both rows begin with a usable year; the whole text must be a number for the bound to be
        // taken.
        QTest::newRow("trailing text") << Query{{"tahunMax", "2020x"}};
        QTest::newRow("decimal") << Query{{"tahunMax", "2020.5"}};
        QTest::newRow("empty") << Query{{"tahunMin", ""}};
        QTest::newRow("quote") << Query{{"tahunMin", "2000'"}};
    }
    void yearBoundsMustBeNumbers() {
        QFETCH(Query, query);
        // Sent once rather than through allPages, because a refusal has no pages to walk.
        const Reply reply = get(books, query);
        QCOMPARE(reply.status, 400);
        // The refusal's message sits at the top level of the body, not under result.
        QVERIFY(!reply.body()[QStringLiteral("message")].toString().isEmpty());
    }

    // Covers are drawn on their first request and kept: a real picture with text (rows with
    // many shades, where a plain blend has one or two), its own for each title. Banners and
    // logos are drawn as well.
    void picturesAreDrawn_data() {
        QTest::addColumn<QByteArray>("assetId");
        QTest::addColumn<QSize>("size");
        // Each row names an asset and the size it must be drawn at: covers 320×480, banners
        // 960×360, logos 256×256.
        QTest::newRow("generated cover") << QByteArray("sampul-bg-00001") << QSize(320, 480);
        QTest::newRow("seeded cover") << QByteArray("sampul-b01") << QSize(320, 480);
        QTest::newRow("large book's cover")
            << QByteArray("sampul-b-besar-100mb") << QSize(320, 480);
        QTest::newRow("banner") << QByteArray("banner-p-unhal-1") << QSize(960, 360);
        QTest::newRow("default banner") << QByteArray("banner-default-2") << QSize(960, 360);
        QTest::newRow("campus logo") << QByteArray("logo-p-itnus") << QSize(256, 256);
    }
    void picturesAreDrawn() {
        QFETCH(QByteArray, assetId);
        QFETCH(QSize, size);
        const Reply first = get("/asset/public/" + assetId);
        QCOMPARE(first.status, 200);
        QCOMPARE(first.type, QByteArray("image/png"));
        // Anything that is not a PNG decodes to a null image, and its empty size fails the next
        // comparison.
        const QImage image = QImage::fromData(first.bytes, "PNG");
        QCOMPARE(image.size(), size);
        // Only the most varied row counts, so one row of text above the threshold is enough; a
        // 320-wide cover can hold at most 320 colours in a row.
        int busiestRow = 0;
        for (int y = 0; y < image.height(); ++y) {
            QSet<QRgb> shades;
            for (int x = 0; x < image.width(); ++x)
                shades.insert(image.pixel(x, y));
            busiestRow = std::max(busiestRow, int(shades.size()));
        }
        QVERIFY2(busiestRow > 20, qPrintable(QString::number(busiestRow)));
        // Compared byte for byte with the first reply, so a redraw that differed in any pixel or
        // in its PNG encoding would fail.
        QCOMPARE(get("/asset/public/" + assetId).bytes, first.bytes);
    }
    // A section's tile shows one of its own books' covers, not its small icon blown up.
    void eachSectionShowsACoverOfItsOwn() {
        const Reply sections = get("/katalog-buku-perpustakaan/p-unhal");
        QCOMPARE(sections.status, 200);
        const QJsonArray list = sections.body()[QStringLiteral("result")]
                                    .toObject()[QStringLiteral("listKatalogBukuPerpustakaan")]
                                    .toArray();
        // The p-unhal campus must have exactly four sections.
        QCOMPARE(list.size(), 4);
        QSet<QString> covers;
        for (const QJsonValue &section : list) {
            const QString cover = section[QStringLiteral("sampulId")].toString();
            QVERIFY2(cover.startsWith(QStringLiteral("sampul-")), qPrintable(cover));
            covers.insert(cover);
            const Reply picture = get("/asset/public/" + cover.toUtf8());
            QCOMPARE(QImage::fromData(picture.bytes, "PNG").size(), QSize(320, 480));
            // A section's cover counts only if some entry of that same section in the snapshot
            // uses it as its book cover.
            const auto inSection = [&](const QJsonValue &entry) {
                const QJsonObject e = entry.toObject();
                return idOf(e[QStringLiteral("katalogBukuPerpustakaan")]) == idOf(section) &&
                       e[QStringLiteral("buku")][QStringLiteral("assetSampulId")].toString() ==
                           cover;
            };
            QVERIFY2(std::any_of(m_all.cbegin(), m_all.cend(), inSection), qPrintable(cover));
        }
        // Four distinct cover ids for four sections, so no two sections share a cover.
        QCOMPARE(covers.size(), list.size());
    }
    void eachTitleHasItsOwnCover() {
        const Reply one = get("/asset/public/sampul-bg-00001");
        const Reply other = get("/asset/public/sampul-bg-00002");
        QCOMPARE(one.status, 200);
        QCOMPARE(other.status, 200);
        // Two generated titles must give different bytes.
        QVERIFY(one.bytes != other.bytes);
        // Once the cover has been served, it must also be stored in the service's data folder as
        // assets/<id>.png.
        QVERIFY(
            QFile::exists(m_service->dataDir() + QStringLiteral("/assets/sampul-bg-00002.png")));
    }
};

// Runs the tests under a QCoreApplication rather than a GUI application.
QTEST_GUILESS_MAIN(TestServiceCatalogue)
#include "test_service_catalogue.moc"
