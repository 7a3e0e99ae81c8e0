#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "presentation/index/controller/index_controller.h"
#include "routes/app_routes.h"
#include "support/app_window_test.h"
#include "support/keyring.h"

using namespace halora;

// Every screen against a service whose texts all carry markup (bold, a colour and a picture on a
// loopback listener): each text is drawn as the plain text it is, and no picture a text names is
// ever fetched.
class TestHostileText : public AppWindowTest {
    Q_OBJECT

    // Where the service's texts point their pictures; any connection here is a failure.
    QTcpServer m_images;
    int m_imageRequests = 0;

    struct Drawn {
        int plain = 0;         // texts with the service's markup shown as plain text
        QStringList asMarkup;  // texts with markup drawn as markup
    };

    // Text formats of QQuickText and QQuickTextEdit.
    static constexpr int plainText = 0;

    static void walk(QQuickItem *root, Drawn &drawn) {
        if (!root)
            return;
        if (root->isVisible() &&
            (root->inherits("QQuickText") || root->inherits("QQuickTextEdit"))) {
            const QString text = root->property("text").toString();
            // The service's markup always carries its picture; the app's own styled texts never
            // name one.
            if (text.contains(QLatin1String("hostile.png"))) {
                if (root->property("textFormat").toInt() == plainText)
                    ++drawn.plain;
                else
                    drawn.asMarkup.append(root->objectName() + QLatin1String(": ") + text);
            }
        }
        for (QQuickItem *child : root->childItems())
            walk(child, drawn);
    }

    Drawn drawn() const {
        Drawn result;
        walk(m_view->contentItem(), result);
        return result;
    }

    // Waits for the screen's service text when it shows some, then checks every text drawn.
    void check(const QString &screen, bool showsServiceText) {
        if (showsServiceText)
            QTRY_VERIFY2_WITH_TIMEOUT(drawn().plain > 0, qPrintable(screen), 15000);
        else
            QTest::qWait(1500);
        const Drawn now = drawn();
        QVERIFY2(now.asMarkup.isEmpty(),
                 qPrintable(screen + QLatin1String(": ") + now.asMarkup.join(QLatin1Char('\n'))));
    }

private slots:
    void initTestCase() {
        useOwnDataAndKeyring();
        QVERIFY(m_images.listen(QHostAddress::LocalHost, 0));
        connect(&m_images, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_images.nextPendingConnection()) {
                ++m_imageRequests;
                socket->close();
                socket->deleteLater();
            }
        });
    }
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    void everyScreenDrawsServiceTextAsPlainText() {
        SKIP_WITHOUT_KEYRING();
        m_service = std::make_unique<ServiceProcess>(
            QStringList{QStringLiteral("--hostile-text"), QStringLiteral("--hostile-image-port"),
                        QString::number(m_images.serverPort())});
        QVERIFY(m_service->isRunning());
        launch(m_service->baseUrl());
        QTRY_COMPARE(route(), Routes::authLibrary);
        m_app->router().push(Routes::authCariKode);
        check(QStringLiteral("campus list"), true);
        m_app->router().back();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        check(QStringLiteral("home"), true);

        IndexController *home = nullptr;
        QTRY_VERIFY((home = controllerOf<IndexController>("tab0", "home")));
        QTRY_VERIFY_WITH_TIMEOUT(home->terbaru()->rowCount() > 0, 10000);
        m_app->router().push(Routes::book, QVariantMap{{QStringLiteral("holdingId"),
                                                        home->terbaru()->holdingIdAt(0)}});
        check(QStringLiteral("book"), true);
        m_app->router().back();

        const struct {
            QString route;
            bool showsServiceText;
        } screens[] = {
            {Routes::books, true},
            {Routes::search, false},
            {Routes::highlight, true},
            {Routes::bukuSaya, false},
            {Routes::wishlist, false},
            {Routes::profile, true},
            {Routes::kategoriMinat, true},
            {Routes::editProfile, false},
            {Routes::token, false},
            {Routes::buyToken, false},
            {Routes::transaksiDigital, false},
            {Routes::transaksiFisik, false},
            {Routes::statistik, false},
            {Routes::faq, false},
            {Routes::aboutLibrary, false},
        };
        for (const auto &screen : screens) {
            m_app->router().push(screen.route);
            check(screen.route, screen.showsServiceText);
            m_app->router().back();
            QTRY_COMPARE(route(), Routes::navigator);
        }
        QCOMPARE(m_imageRequests, 0);
    }
};

QTEST_MAIN(TestHostileText)
#include "test_hostile_text.moc"
