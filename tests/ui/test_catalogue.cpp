#include <QAbstractItemModel>
#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QQuickItem>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "presentation/catalogue/controller/books_controller.h"
#include "presentation/catalogue/controller/category_controller.h"
#include "presentation/catalogue/controller/search_page_controller.h"
#include "routes/app_routes.h"
#include "support/app_window_test.h"
#include "support/keyring.h"

using namespace halora;

// The catalogue as a member meets it: the search tab's explore view and results, the filter, the
// paging of a long list, and the all-books screen's category sheet, against the substitute service.
class TestCatalogue : public AppWindowTest {
    Q_OBJECT

    SearchPageController *searchTab() {
        tabs()->jumpTo(1);
        SearchPageController *controller = nullptr;
        [&] { QTRY_VERIFY((controller = controllerOf<SearchPageController>("tab1"))); }();
        return controller;
    }

    // What the list shows, as the entries the book screen would open.
    static QList<QVariantMap> entries(const BookCardModel *model) {
        QList<QVariantMap> all;
        for (const BookCard &card : model->cards())
            all.append(card.record.toVariantMap());
        return all;
    }
    static QStringList titles(const BookCardModel *model) {
        QStringList all;
        for (const QVariantMap &entry : entries(model))
            all.append(entry.value("buku").toMap().value("judul").toString());
        return all;
    }
    static bool allContain(const QStringList &texts, const QString &part) {
        return !texts.isEmpty() && std::all_of(texts.cbegin(), texts.cend(), [&](const QString &t) {
            return t.contains(part, Qt::CaseInsensitive);
        });
    }

    void retype(const char *field, const QString &text) {
        QString backspaces(this->text(field).size(), QLatin1Char('\b'));
        type(field, backspaces + text);
    }

    // The book covers the window shows, with the part of each that is not clipped away; covers
    // mostly out of sight are left out.
    struct ShownCover {
        QString id;
        QQuickItem *image;
        QRectF visible;  // in the image's own coordinates
    };
    QList<ShownCover> shownCovers() const {
        QList<ShownCover> covers;
        const QRectF window(0, 0, m_view->width(), m_view->height());
        const QString prefix = QStringLiteral("/asset/public/");
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            const QString path = item->property("source").toUrl().path();
            if (item->inherits("QQuickImage") && path.startsWith(prefix + "sampul-")) {
                QRectF visible = item->mapRectToScene(item->boundingRect()) & window;
                for (QQuickItem *up = item->parentItem(); up; up = up->parentItem())
                    if (up->clip())
                        visible &= up->mapRectToScene(up->boundingRect());
                if (visible.width() >= 40 && visible.height() >= 60)
                    covers.append({path.mid(prefix.size()), item, item->mapRectFromScene(visible)});
            }
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(m_view->contentItem());
        return covers;
    }

    // The picture the service sends under `id`, as the window draws it into `image`: scaled to
    // cover the item, centred, cut to `part`, then made small so that smoothing does not count.
    QImage expectedCover(const QString &id, const QQuickItem *image, const QRectF &part) {
        if (!m_sentCovers.contains(id)) {
            QNetworkAccessManager network;
            QNetworkReply *reply =
                network.get(QNetworkRequest(QUrl(m_service->baseUrl() + "/asset/public/" + id)));
            QEventLoop loop;
            connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
            m_sentCovers.insert(id, QImage::fromData(reply->readAll()));
            delete reply;
        }
        const QImage sent = m_sentCovers.value(id);
        const QSizeF box = image->size();
        QImage drawn(box.toSize(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        if (!sent.isNull()) {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            const qreal scale = std::max(box.width() / sent.width(), box.height() / sent.height());
            const QSizeF size = QSizeF(sent.size()) * scale;
            painter.drawImage(QRectF(QPointF((box.width() - size.width()) / 2,
                                             (box.height() - size.height()) / 2),
                                     size),
                              sent);
        }
        return small(drawn, part);
    }
    // The middle of a cover, below the discount ribbon's corner, at a size where one cover's
    // title and colours still tell it from another's.
    static QImage small(const QImage &picture, const QRectF &part) {
        const QRect middle(qRound(part.x() + part.width() / 4),
                           qRound(part.y() + part.height() * 0.4), qRound(part.width() / 2),
                           qRound(part.height() * 0.45));
        return picture.copy(middle)
            .convertToFormat(QImage::Format_RGB32)
            .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    static double difference(const QImage &one, const QImage &other) {
        double sum = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) {
                const QRgb a = one.pixel(x, y);
                const QRgb b = other.pixel(x, y);
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                       std::abs(qBlue(a) - qBlue(b));
            }
        return sum / (one.width() * one.height() * 3);
    }

    // Once every cover on screen has loaded, grabs the window as the screenshot command does and
    // checks that each card shows its own book's cover: close to what the service sends for
    // that book, and closer to it than to any other cover on the screen.
    void expectOwnCovers(int atLeast) {
        // The page that left stays on screen until its slide ends.
        QTRY_VERIFY_WITH_TIMEOUT(!item("routeStack")->property("busy").toBool(), 10000);
        QList<ShownCover> covers;
        const auto loaded = [](const ShownCover &cover) {
            return cover.image->property("status").toInt() == 1;  // Image.Ready
        };
        QTRY_VERIFY_WITH_TIMEOUT((covers = shownCovers()).size() >= atLeast &&
                                     std::all_of(covers.cbegin(), covers.cend(), loaded),
                                 20000);
        // A message card passing over a cover is not the cover.
        QTRY_VERIFY_WITH_TIMEOUT(!item("messageCard"), 10000);
        QTest::qWait(100);
        const QImage window = m_view->grabWindow();
        QSet<QString> ids;
        for (const ShownCover &cover : covers)
            ids.insert(cover.id);
        QVERIFY2(ids.size() > 1, "one book everywhere shows nothing of a mix-up");
        for (const ShownCover &cover : covers) {
            const QRectF scene = cover.image->mapRectToScene(cover.visible);
            QImage shown(cover.image->size().toSize(), QImage::Format_RGB32);
            shown.fill(Qt::white);
            QPainter(&shown).drawImage(cover.visible.topLeft(), window.copy(scene.toAlignedRect()));
            const QImage own = small(shown, cover.visible);
            const double ownDifference =
                difference(own, expectedCover(cover.id, cover.image, cover.visible));
            QVERIFY2(
                ownDifference < 20,
                qPrintable(QStringLiteral("%1 differs by %2").arg(cover.id).arg(ownDifference)));
            for (const QString &other : std::as_const(ids)) {
                if (other == cover.id)
                    continue;
                const double otherDifference =
                    difference(own, expectedCover(other, cover.image, cover.visible));
                QVERIFY2(ownDifference < otherDifference,
                         qPrintable(QStringLiteral("the card of %1 shows the cover of %2")
                                        .arg(cover.id, other)));
            }
        }
    }

    QHash<QString, QImage> m_sentCovers;

private slots:
    void initTestCase() { useOwnDataAndKeyring(); }
    void init() {
        beginCase();
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
    }
    void cleanup() { endCase(); }

    void theSearchTabExploresThenFindsAndOpens() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        SearchPageController *search = searchTab();
        QTRY_VERIFY_WITH_TIMEOUT(item("kategori0"), 10000);
        QVERIFY(!search->tampilkanHasil());
        QVERIFY(item("jelajahi"));
        // The tab opens with its field taking the keys: the first key typed is kept.
        QTRY_VERIFY(m_view->activeFocusItem() &&
                    m_view->activeFocusItem()->inherits("QQuickTextInput") &&
                    item("cariBuku")->isAncestorOf(m_view->activeFocusItem()));
        QTest::keyClick(m_view.get(), Qt::Key_K);
        QCOMPARE(m_view->activeFocusItem()->property("text").toString(), QStringLiteral("k"));
        QTest::keyClick(m_view.get(), Qt::Key_Backspace);

        // A category tile opens the category's books under its name.
        const QString nama = item("kategori0")->property("nama").toString();
        QVERIFY(!nama.isEmpty());
        click("kategori0");
        QTRY_COMPARE(route(), Routes::category);
        CategoryController *category = nullptr;
        QTRY_VERIFY((category = controllerOf<CategoryController>("categoryPage")));
        QCOMPARE(category->nama(), nama);
        QTRY_VERIFY_WITH_TIMEOUT(!titles(category->results()).isEmpty(), 10000);
        m_app->router().back();
        QTRY_COMPARE(route(), Routes::navigator);

        // A query of spaces only keeps the explore view.
        type("cariBuku", QStringLiteral("   "));
        QTest::qWait(400);
        QVERIFY(!search->tampilkanHasil());

        retype("cariBuku", QStringLiteral("kota tua"));
        QTRY_VERIFY(search->tampilkanHasil());
        QTRY_VERIFY_WITH_TIMEOUT(allContain(titles(search->results()), "Kota Tua"), 10000);
        click("hasil0");
        QTRY_COMPARE(route(), Routes::book);
        m_app->router().back();
        QTRY_COMPARE(route(), Routes::navigator);

        // By keyboard: Ctrl+K reaches the field from anywhere in the shell, Enter opens the
        // first hit.
        tabs()->jumpTo(0);
        QTest::keyClick(m_view.get(), Qt::Key_K, Qt::ControlModifier);
        QTRY_COMPARE(tabs()->index(), 1);
        QTRY_VERIFY(item("cariBuku")->property("input").value<QQuickItem *>()->hasActiveFocus());
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        QTRY_COMPARE(route(), Routes::book);
    }

    // The older query's reply comes last; the list keeps the newer query's books.
    void aNewerQueryWinsOverAnOlderReply() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        SearchPageController *search = searchTab();
        QTRY_VERIFY_WITH_TIMEOUT(search->results()->loaded(), 10000);
        QCOMPARE(
            m_service->admin("POST", QStringLiteral("/__admin/fault"),
                             R"({"path":"/buku-perpustakaan/by-id","delayMs":2500,"times":1})"),
            200);
        type("cariBuku", QStringLiteral("lautan"));
        QTest::qWait(600);  // the older search is on its way, held by the service
        retype("cariBuku", QStringLiteral("kota tua"));
        QTRY_VERIFY_WITH_TIMEOUT(allContain(titles(search->results()), "Kota Tua"), 10000);
        QTest::qWait(3000);  // the older reply has arrived by now
        QVERIFY2(allContain(titles(search->results()), "Kota Tua"),
                 qPrintable(titles(search->results()).join(", ")));
    }

    void theFilterNarrowsByLanguageAndYear() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        SearchPageController *search = searchTab();
        KatalogFilter *filter = search->filter();
        click("tombolFilter");
        QTRY_VERIFY_WITH_TIMEOUT(filter->bahasaChoices().size() > 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(item("tombolTerapkan"), 10000);
        QVERIFY(filter->bahasaChoices().size() > 2);
        filter->setBahasaIndex(1);
        type("tahunDari", QStringLiteral("2015"));
        type("tahunSampai", QStringLiteral("2018"));
        // A fifth digit and a year to come are refused as they are typed.
        type("tahunSampai", QStringLiteral("9"));
        QCOMPARE(filter->tahunSampai(), QStringLiteral("2018"));
        QCOMPARE(text("tombolFilter"), QStringLiteral("Filter (2)"));
        click("tombolTerapkan");

        QTRY_VERIFY(search->tampilkanHasil());
        QList<QVariantMap> shown;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(shown = entries(search->results())).isEmpty() &&
                std::all_of(shown.cbegin(), shown.cend(),
                            [](const QVariantMap &e) {
                                const int year =
                                    e.value("buku").toMap().value("tahunTerbit").toInt();
                                return year >= 2015 && year <= 2018;
                            }),
            10000);
        const QString language =
            shown.first().value("buku").toMap().value("bahasa").toMap().value("id").toString();
        for (const QVariantMap &entry : shown)
            QCOMPARE(entry.value("buku").toMap().value("bahasa").toMap().value("id").toString(),
                     language);

        // "Reset" clears the filter but keeps the sort.
        filter->setUrut(KatalogFilter::urutTerbaru);
        click("tombolFilter");
        QTRY_VERIFY(item("tombolReset"));
        QTest::qWait(300);  // the sheet rises first
        click("tombolReset");
        QTRY_COMPARE(filter->jumlahFilterAktif(), 0);
        QCOMPARE(filter->urut(), KatalogFilter::urutTerbaru);
        QCOMPARE(text("tombolFilter"), QStringLiteral("Filter"));
    }

    // Scrolling to the end of a long list pages through it: every book once, then no more
    // requests.
    void pagingReachesTheEndOnce() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        SearchPageController *search = searchTab();
        search->filter()->setUrut(KatalogFilter::urutTerbaru);
        search->terapkanFilter();
        PagedBookModel *results = search->results();
        QTRY_VERIFY_WITH_TIMEOUT(search->tampilkanHasil() && results->count() > 0, 10000);
        const int firstPage = results->count();
        QQuickItem *list = item("hasilCari");
        QVERIFY(list);
        for (int i = 0; i < 60 && !results->ended(); ++i) {
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            QTest::qWait(150);
        }
        QVERIFY(results->ended());
        QVERIFY2(results->count() > firstPage, "the list never went past its first page");
        QSet<QString> ids;
        for (const QVariantMap &entry : entries(results))
            ids.insert(entry.value("id").toString());
        QCOMPARE(ids.size(), results->count());
        const int total = results->count();
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTest::qWait(300);
        QCOMPARE(results->count(), total);
        QVERIFY(!results->loadingMore());
    }

    void theBooksScreenNarrowsToACategory() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        // Reached from the home's shelf, as a member would.
        QTRY_VERIFY(item("rakTerbaruLihatSemua"));
        click("rakTerbaruLihatSemua");
        QTRY_COMPARE(route(), Routes::books);
        BooksController *books = nullptr;
        QTRY_VERIFY((books = controllerOf<BooksController>("booksPage")));
        QTRY_VERIFY_WITH_TIMEOUT(books->results()->loaded() && books->kategori()->loaded(), 10000);
        // The view may fetch further pages at any time: compare the first page only.
        const auto firstPage = [&] {
            QStringList ids;
            for (const QVariantMap &entry : entries(books->results()).mid(0, 12))
                ids.append(entry.value("id").toString());
            return ids;
        };
        const QStringList everything = firstPage();
        click("tombolKategori");
        click("pilihKategori0");
        QTRY_COMPARE(books->chosen(), 0);
        const QString chosenId = books->kategori()->kategori().first().id();
        QList<QVariantMap> shown;
        QTRY_VERIFY_WITH_TIMEOUT(
            books->results()->loaded() && !(shown = entries(books->results())).isEmpty() &&
                std::all_of(
                    shown.cbegin(), shown.cend(),
                    [&](const QVariantMap &e) {
                        return e.value("katalogBukuPerpustakaan").toMap().value("id").toString() ==
                               chosenId;
                    }),
            10000);
        QVERIFY(firstPage() != everything);
        // "Hapus" shows every book again.
        click("tombolHapusKategori");
        QTRY_COMPARE(books->chosen(), -1);
        QTRY_COMPARE_WITH_TIMEOUT(firstPage(), everything, 10000);
    }

    // The home's shelves and the all-books grid, in a wide window as screen reviews render them:
    // every card's cover is the one the service sends for that card's book.
    void everyCardShowsItsOwnBooksCover() {
        SKIP_WITHOUT_KEYRING();
        m_sentCovers.clear();
        m_view->resize(1280, 1400);
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        QTRY_VERIFY_WITH_TIMEOUT(item("rakTerbaruLihatSemua"), 10000);
        expectOwnCovers(20);
        if (QTest::currentTestFailed())
            return;
        click("rakTerbaruLihatSemua");
        QTRY_COMPARE(route(), Routes::books);
        expectOwnCovers(12);
    }
};

QTEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
