/*
 * Checks the Messages presenter and the exit confirmation built on it. Each show call replaces the
 * current message with a higher serial and its own kind, text, title, colour and duration. Colours
 * come from a replaceable source that may have none, and messages hide on their own once their
 * time is up. ExitConfirmation reaches Messages through setInstance and reads time from an
 * injected clock, so its two-second window is tested without waiting.
 */
#include <QSignalSpy>
#include <QTest>

#include "core/exit_confirmation.h"
#include "core/messages.h"
#include "theme/app_colors.h"

using namespace halora;

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void newMessageReplacesTheOneShowing() {
        Messages messages(nullptr);
        messages.setColorSource([] { return messageColorsOf(AppColors::light()); });

        messages.showSnackbarGagal(QStringLiteral("Gagal"), QStringLiteral("Error 500"));
        QVERIFY(messages.isVisible());
        // A failure takes the danger colour and uses its second argument as the title.
        QCOMPARE(messages.color(), AppColors::light().danger);
        QCOMPARE(messages.title(), QStringLiteral("Error 500"));
        // The serial must grow with each show, even while a message is already visible.
        const int firstSerial = messages.serial();

        messages.showSnackbarSukses(QStringLiteral("Berhasil"));
        QVERIFY(messages.isVisible());
        QCOMPARE(messages.kind(), Messages::Kind::Banner);
        QCOMPARE(messages.text(), QStringLiteral("Berhasil"));
        QCOMPARE(messages.title(), QString());
        QCOMPARE(messages.color(), AppColors::light().success);
        QVERIFY(messages.serial() > firstSerial);
        // A success banner has no title and stays up for 5000 ms.
        QCOMPARE(messages.durationMs(), 5000);
    }

    // A reply without a readable message still says something, and a status that never arrived
    // is no title.
    void aFailureAlwaysHasWords() {
        Messages messages(nullptr);
        // Blank or empty text falls back to a fixed sentence. Error 0 is dropped as a title, while
        // Error 502 is kept.
        messages.showSnackbarGagal(QStringLiteral("  "), QStringLiteral("Error 0"));
        QCOMPARE(messages.text(), QStringLiteral("Terjadi kesalahan. Coba lagi."));
        QCOMPARE(messages.title(), QString());
        messages.showSnackbarGagal(QString(), QStringLiteral("Error 502"));
        QCOMPARE(messages.text(), QStringLiteral("Terjadi kesalahan. Coba lagi."));
        QCOMPARE(messages.title(), QStringLiteral("Error 502"));
    }

    void toastIsShortAndInvertsThePage_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void toastIsShortAndInvertsThePage() {
        QFETCH(bool, dark);
        const AppColors colors = dark ? AppColors::dark() : AppColors::light();
        Messages messages(nullptr);
        messages.setColorSource([colors] { return messageColorsOf(colors); });

        messages.showToast();
        QCOMPARE(messages.kind(), Messages::Kind::Toast);
        QCOMPARE(messages.text(), QStringLiteral("Tekan sekali lagi untuk keluar"));
        // In both themes the toast swaps the page's colours, using the primary text colour as
        // background and the page background as text, and it lasts 2000 ms.
        QCOMPARE(messages.color(), colors.textPrimary);
        QCOMPARE(messages.textColor(), colors.background);
        QCOMPARE(messages.durationMs(), 2000);
    }

    void messagesCloseByThemselves() {
        Messages messages(nullptr);
        messages.showToast();
        // Waits up to 3000 ms, longer than the toast's 2000 ms, for the event loop to hide it.
        QTRY_VERIFY_WITH_TIMEOUT(!messages.isVisible(), 3000);
    }

    void greyWhileNoScreenIsUp() {
        Messages messages(nullptr);
        // With no colours available, every kind falls back to the same opaque grey.
        messages.setColorSource([]() -> std::optional<Messages::Colors> { return std::nullopt; });
        messages.showSnackbarSukses(QStringLiteral("x"));
        QCOMPARE(messages.color(), QColor::fromRgba(0xFF444444));
        messages.showToast();
        QCOMPARE(messages.color(), QColor::fromRgba(0xFF444444));
    }

    void exitNeedsASecondPressWithinTwoSeconds_data() {
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<bool>("closes");
        // 1900 ms closes the app but exactly 2000 ms does not, so the window is strictly shorter
        // than two seconds.
        QTest::newRow("1.9 s") << qint64(1900) << true;
        QTest::newRow("2.0 s") << qint64(2000) << false;
        QTest::newRow("5 s") << qint64(5000) << false;
    }

    void exitNeedsASecondPressWithinTwoSeconds() {
        QFETCH(qint64, gapMs);
        QFETCH(bool, closes);
        Messages messages(nullptr);
        Messages::setInstance(&messages);
        QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
        ExitConfirmation confirmation;
        confirmation.setClock([&] { return now; });
        QSignalSpy hints(&confirmation, &ExitConfirmation::hintShown);

        QVERIFY(!confirmation.konfirmasiKeluar());
        QCOMPARE(messages.kind(), Messages::Kind::Toast);
        now = now.addMSecs(gapMs);
        QCOMPARE(confirmation.konfirmasiKeluar(), closes);
        // A second press that closes shows no new hint, giving one in total; a late press counts
        // as a new first press and shows another.
        QCOMPARE(hints.size(), closes ? 1 : 2);
        // Resets the shared instance so that no later code reaches this object after it is
        // destroyed.
        Messages::setInstance(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "test_messages.moc"
