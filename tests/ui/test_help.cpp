/*
 * Runs the help screen's cases through the shared window-test base, with a new service process and
 * app launch before each case. The markup case calls FAQController's static plainText directly and
 * never touches the window. The other case opens the FAQ route, waits for the page's controller to
 * be found by object name, and then works through the controller's expanded index and the row
 * count of its shown model.
 */
#include <QQuickItem>
#include <QTest>

#include "presentation/help/controller/faq_controller.h"
#include "routes/app_routes.h"
#include "support/app_window_test.h"
#include "support/keyring.h"

using namespace halora;

// The help screen against the substitute service: the questions load, a search narrows them,
// one opens at a time, and markup from the service is shown as plain text.
class TestHelp : public AppWindowTest {
    Q_OBJECT

private slots:
    void initTestCase() { useOwnDataAndKeyring(); }
    // A fresh ServiceProcess is made before launch, so the app is pointed at this case's service
    // address.
    void init() {
        beginCase();
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
    }
    void cleanup() { endCase(); }

    void serviceTextIsShownAsPlainText() {
        const struct {
            const char *text;
            const char *shown;
        } cases[] = {
            {"<b>Tebal</b> &amp; <i>miring</i>", "Tebal & miring"},
            {"Baris satu\nBaris dua", "Baris satu\nBaris dua"},
            {"2 < 3 dan 5 > 4", "2 < 3 dan 5 > 4"},
            {"  ", "-"},
            {"", "-"},
        };
        // Tags and entities are stripped or decoded, so "&amp;" becomes "&". A bare "<" or ">" in
        // running text survives, and an empty or spaces-only text becomes "-".
        for (const auto &c : cases)
            QCOMPARE(FAQController::plainText(QString::fromUtf8(c.text)),
                     QString::fromUtf8(c.shown));
    }

    void questionsLoadNarrowAndOpenOneAtATime() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        m_app->router().push(Routes::faq);
        FAQController *faq = nullptr;
        QTRY_VERIFY((faq = controllerOf<FAQController>("faqPage")));
        QTRY_VERIFY_WITH_TIMEOUT(!faq->state()->loading(), 10000);
        QVERIFY(faq->state()->errorMessage().isEmpty());
        // The unfiltered count is taken before any search, so narrowing can be checked as strictly
        // fewer rows.
        const int all = faq->shown()->rowCount();
        QVERIFY(all > 1);

        click("pertanyaan1");
        // The controller keeps a single open row: opening row 0 replaces row 1, and clicking the
        // open row again sets expanded to -1.
        QTRY_COMPARE(faq->expanded(), 1);
        click("pertanyaan0");
        QTRY_COMPARE(faq->expanded(), 0);
        click("pertanyaan0");
        QTRY_COMPARE(faq->expanded(), -1);

        const QString first =
            faq->shown()->index(0, 0).data(PertanyaanModel::PertanyaanRole).toString();
        // Searching for the first question's own opening text must keep at least that row.
        // left(12) takes the whole string if the question is shorter.
        type("cariPertanyaan", first.left(12));
        QTRY_VERIFY(faq->shown()->rowCount() >= 1 && faq->shown()->rowCount() < all);
        type("cariPertanyaan", QStringLiteral("zzqx"));
        QTRY_COMPARE(faq->shown()->rowCount(), 0);
        QTRY_VERIFY(item("pertanyaanKosong")->isVisible());
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
