/*
 * Checks SharedPreferencesManager against a session.ini in a temporary directory: typed values
 * surviving a reopen, empty text versus absent keys, a null value erasing a key, an unsupported
 * type halting a batch, and reads with the wrong type. Token keys are tested apart: without a
 * secure store, writing or reading them must throw SessionStoreError, and with MemorySecureStore a
 * startSession either stores flag, tokens and username or leaves no signed-in flag and no token.
 * Each async call is run to completion with awaitTask.
 */
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>
#include "core/task.h"

#include "storage/shared_preferences_manager.h"
#include "support/await_task.h"
#include "support/memory_secure_store.h"

using namespace halora;

namespace {

// The message of the std::invalid_argument a write ends with, or nothing.
halora::Task<QString> errorOf(halora::Task<void> write) {
    QString message;
    try {
        // Only std::invalid_argument is caught; any other exception from the write reaches whoever
        // awaits errorOf, so the test still fails on it.
        co_await write;
    } catch (const std::invalid_argument &e) {
        message = QString::fromUtf8(e.what());
    }
    co_return message;
}

// The values a sign-in hands to startSession: the isLogin flag, the two token keys the
// secure-store tests look for, and a username.
QList<QPair<QString, QVariant>> loginValues() {
    return {{QStringLiteral("isLogin"), true},
            {QStringLiteral("access"), QStringLiteral("A1")},
            {QStringLiteral("refresh"), QStringLiteral("R1")},
            {QStringLiteral("username"), QStringLiteral("ani")}};
}

}  // namespace

class TestSharedPreferences : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString file() const { return m_dir.filePath(QStringLiteral("session.ini")); }

private slots:
    // QtTest calls init before each test function and each data row, so removing the file gives
    // every run an empty store.
    void init() { QFile::remove(file()); }

    void valuesKeepTheirTypeAcrossRestarts() {
        {
            // The block destroys the first manager before a second one opens the same file, so the
            // reads below stand for a fresh start.
            SharedPreferencesManager preferences(file());
            awaitTask(preferences.writePrefs({
                {QStringLiteral("isLogin"), true},
                {QStringLiteral("username"), QStringLiteral("budi")},
                {QStringLiteral("count"), 42},
                {QStringLiteral("ratio"), 0.25},
            }));
        }
        SharedPreferencesManager preferences(file());
        QCOMPARE(awaitTask(preferences.readPref<bool>(QStringLiteral("isLogin"))),
                 std::optional<bool>(true));
        QCOMPARE(awaitTask(preferences.readPref<QString>(QStringLiteral("username"))),
                 std::optional<QString>(QStringLiteral("budi")));
        // count was written as an int and is expected back when read as qint64.
        QCOMPARE(awaitTask(preferences.readPref<qint64>(QStringLiteral("count"))),
                 std::optional<qint64>(42));
        QCOMPARE(awaitTask(preferences.readPref<double>(QStringLiteral("ratio"))),
                 std::optional<double>(0.25));
        // A key that was never written reads as nullopt, not as false.
        QCOMPARE(awaitTask(preferences.readPref<bool>(QStringLiteral("never"))), std::nullopt);
    }

    void emptyTextIsAValue() {
        SharedPreferencesManager preferences(file());
        // Empty text is a stored value: the read yields an optional holding an empty string, which
        // compares equal to QString(), rather than nullopt.
        awaitTask(preferences.writePref(QStringLiteral("kodePerpustakaan"), QStringLiteral("")));
        QCOMPARE(awaitTask(preferences.readPref<QString>(QStringLiteral("kodePerpustakaan"))),
                 std::optional<QString>(QString()));
    }

    void nullRemovesTheKey() {
        SharedPreferencesManager preferences(file());
        awaitTask(preferences.writePref(QStringLiteral("color"), QStringLiteral("#fff")));
        // A null QVariant in a batch deletes the key instead of storing anything.
        awaitTask(preferences.writePrefs({{QStringLiteral("color"), QVariant()}}));
        QCOMPARE(awaitTask(preferences.readPref<QString>(QStringLiteral("color"))), std::nullopt);
    }

    void unsupportedTypeStopsTheBatch() {
        SharedPreferencesManager preferences(file());
        // Entries are written in order and the first unsupported one throws, so first is kept and
        // after is never reached.
        const QString error = awaitTask(errorOf(preferences.writePrefs({
            {QStringLiteral("first"), QStringLiteral("kept")},
            {QStringLiteral("bad"), QVariant(QStringList{QStringLiteral("x")})},
            {QStringLiteral("after"), QStringLiteral("never written")},
        })));
        QCOMPARE(error, QStringLiteral("Unsupported value type: QStringList"));
        QCOMPARE(awaitTask(preferences.readPref<QString>(QStringLiteral("first"))),
                 std::optional<QString>(QStringLiteral("kept")));
        QCOMPARE(awaitTask(preferences.readPref<QString>(QStringLiteral("after"))), std::nullopt);
    }

    void tokensAreNeverKeptInThePreferences() {
        // Without a keyring the tokens are an error for the caller, never a plain fallback.
        SharedPreferencesManager preferences(file());
        // No secure store was passed to this manager, so both a token write and getTokens must
        // throw.
        QVERIFY_THROWS_EXCEPTION(
            SessionStoreError,
            awaitTask(preferences.writePref(QStringLiteral("access"), QStringLiteral("secret"))));
        QVERIFY_THROWS_EXCEPTION(SessionStoreError, awaitTask(preferences.getTokens()));
        QFile written(file());
        // Passes if the file was never created or if it lacks the token text.
        QVERIFY(!written.open(QIODevice::ReadOnly) || !written.readAll().contains("secret"));
    }

    void aSignInTheKeyringRefusesLeavesNoSignedInFlag_data() {
        QTest::addColumn<QString>("refused");
        QTest::newRow("access refused") << "access";
        QTest::newRow("refresh refused") << "refresh";
    }

    void aSignInTheKeyringRefusesLeavesNoSignedInFlag() {
        QFETCH(QString, refused);
        MemorySecureStore keys;
        // MemorySecureStore refuses writes to the keys in refusedWrites, so each row makes one
        // token fail inside startSession.
        keys.refusedWrites.insert(refused);
        {
            SharedPreferencesManager preferences(file(), &keys);
            QVERIFY_THROWS_EXCEPTION(SessionStoreError,
                                     awaitTask(preferences.startSession(loginValues())));
        }
        // The next start finds no session, and no token is left behind.
        SharedPreferencesManager restarted(file(), &keys);
        // The flag reads as false rather than nullopt, and the empty entries show that a token the
        // store did accept was not left behind.
        QCOMPARE(awaitTask(restarted.readPref<bool>(QStringLiteral("isLogin"))),
                 std::optional<bool>(false));
        QVERIFY(keys.entries.isEmpty());
    }

    void aSignInStoresEverything() {
        MemorySecureStore keys;
        SharedPreferencesManager preferences(file(), &keys);
        awaitTask(preferences.startSession(loginValues()));
        QCOMPARE(awaitTask(preferences.readPref<bool>(QStringLiteral("isLogin"))),
                 std::optional<bool>(true));
        QCOMPARE(awaitTask(preferences.getTokens()).refresh,
                 std::optional<QString>(QStringLiteral("R1")));
        QCOMPARE(awaitTask(preferences.readPref<QString>(QStringLiteral("username"))),
                 std::optional<QString>(QStringLiteral("ani")));
    }

    void readingWithAnotherTypeYieldsNothing() {
        SharedPreferencesManager preferences(file());
        awaitTask(preferences.writePrefs({{QStringLiteral("isLogin"), true}}));
        // ignoreMessage also fails the test if that exact warning is not logged, so the mismatch
        // must both be reported and yield nullopt.
        QTest::ignoreMessage(QtWarningMsg,
                             "Preference isLogin read with another type than it was stored with");
        QCOMPARE(awaitTask(preferences.readPref<QString>(QStringLiteral("isLogin"))), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestSharedPreferences)
#include "test_shared_preferences.moc"
