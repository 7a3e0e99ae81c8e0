/*
 * Tests how a book key is obtained from a secure store: created once, stored as base64 under
 * "book_key_v1", cached, and never replaced when the store fails to answer. Most tests use
 * SlowStore, an in-memory store whose reads wait 20 ms so that callers overlap, and which counts
 * reads and writes and can fail either one on demand. Two tests use the real keyring under a fresh
 * service name and are skipped when none is present. awaitTask runs each coroutine to its end.
 */
#include <QCoroTimer>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include "storage/book_key_provider.h"
#include "storage/secure_store.h"
#include "support/await_task.h"
#include "support/keyring.h"

using namespace halora;

namespace {

// An in-memory secure store whose answers take a moment, so that callers overlap.
class SlowStore : public SecureStore {
public:
    // Stored values by entry name; tests seed it to stand for a key from an earlier run.
    QHash<QString, QString> entries;
    // Counts calls, including failed ones, so tests can prove that overlapping callers share one
    // read and one write.
    int reads = 0;
    int writes = 0;
    bool failWrites = false;
    // A failed read returns Status::Failed, which differs from Status::Missing.
    bool failReads = false;

    halora::Task<ReadResult> read(QString name) override {
        ++reads;
        QTimer timer;
        // Only reads wait; writes and removals finish at once, so the overlap the tests rely on
        // lies in the read.
        timer.start(20);
        co_await timer;
        if (failReads)
            co_return ReadResult{ReadResult::Status::Failed, {}, QStringLiteral("locked")};
        if (!entries.contains(name))
            co_return ReadResult{ReadResult::Status::Missing, {}, {}};
        co_return ReadResult{ReadResult::Status::Found, entries.value(name), {}};
    }

    halora::Task<std::optional<QString>> remove(QString name) override {
        entries.remove(name);
        co_return std::nullopt;
    }

    halora::Task<std::optional<QString>> write(QString name, QString value) override {
        ++writes;
        if (failWrites)
            co_return QStringLiteral("the keyring is locked");
        entries.insert(name, value);
        co_return std::nullopt;
    }
};

// All tasks are started before any is awaited, so every caller asks before the first read has
// answered.
halora::Task<QList<QByteArray>> obtainTogether(BookKeyProvider &provider, int callers) {
    std::vector<halora::Task<QByteArray>> pending;
    for (int i = 0; i < callers; ++i)
        pending.push_back(provider.obtainKey());
    return awaitAll(std::move(pending));
}

}  // namespace

class TestBookKeyProvider : public QObject {
    Q_OBJECT
private slots:
    void concurrentFirstCallsShareOneNewKey() {
        SlowStore store;
        SecureStorageBookKeyProvider provider(store);
        const QList<QByteArray> keys = awaitTask(obtainTogether(provider, 5));
        // Five callers lead to a single read and a single write: they share one pending load, not
        // five.
        QCOMPARE(store.reads, 1);
        QCOMPARE(store.writes, 1);
        for (const QByteArray &key : keys)
            QCOMPARE(key, keys.first());
        QCOMPARE(keys.first().size(), 32);
        QCOMPARE(
            QByteArray::fromBase64(store.entries.value(QStringLiteral("book_key_v1")).toLatin1()),
            keys.first());
        // Later calls use the cached key.
        QCOMPARE(awaitTask(provider.obtainKey()), keys.first());
        QCOMPARE(store.reads, 1);
    }

    void aStoredKeyIsUsed() {
        SlowStore store;
        const QByteArray key(32, '\x42');
        store.entries.insert(QStringLiteral("book_key_v1"), QString::fromLatin1(key.toBase64()));
        SecureStorageBookKeyProvider provider(store);
        QCOMPARE(awaitTask(provider.obtainKey()), key);
        QCOMPARE(store.writes, 0);
    }

    void aFailedLoadIsRetriedByTheNextCall() {
        SlowStore store;
        store.failWrites = true;
        SecureStorageBookKeyProvider provider(store);
        // The written key could not be stored, so obtainKey fails and the new key is not cached.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(provider.obtainKey()));
        store.failWrites = false;
        QCOMPARE(awaitTask(provider.obtainKey()).size(), 32);
        // Two reads show that the failed load was not remembered: the second call started again
        // from the store.
        QCOMPARE(store.reads, 2);
    }

    void aStoredKeyThatIsNotBase64Fails() {
        SlowStore store;
        store.entries.insert(QStringLiteral("book_key_v1"), QStringLiteral("not base64 at all!"));
        SecureStorageBookKeyProvider provider(store);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(provider.obtainKey()));
        // A value that does not decode is an error, not a missing key; no new key is written over
        // it.
        QCOMPARE(store.writes, 0);
    }

    void aKeyringThatFailsToAnswerKeepsTheStoredKey() {
        // A keyring that times out, is locked or cannot be reached is not a keyring without a
        // key: replacing the key would make every stored book unreadable.
        SlowStore store;
        const QByteArray key(32, '\x17');
        store.entries.insert(QStringLiteral("book_key_v1"), QString::fromLatin1(key.toBase64()));
        store.failReads = true;
        SecureStorageBookKeyProvider provider(store);
        // A failed read throws; a new key would be written only on Status::Missing.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(provider.obtainKey()));
        QCOMPARE(store.writes, 0);
        QCOMPARE(
            QByteArray::fromBase64(store.entries.value(QStringLiteral("book_key_v1")).toLatin1()),
            key);
        // Once the keyring answers again, the same key comes back.
        store.failReads = false;
        QCOMPARE(awaitTask(provider.obtainKey()), key);
        QCOMPARE(store.writes, 0);
    }

    void aKeyringAnswerArrivesUnderANestedWait() {
        // Waits that process deferred deletions early (nested loops, test waits) must not lose
        // the keyring's answer.
        SKIP_WITHOUT_KEYRING();
        // A fresh service name per run keeps this test from reading or writing any other entry.
        KeychainSecureStore store(QStringLiteral("halora-test-") +
                                  QUuid::createUuid().toString(QUuid::WithoutBraces));
        QVERIFY(!awaitTask(store.write(QStringLiteral("entry"), QStringLiteral("value"))));
        // Three rounds, so that a lost answer shows up even if it happens only once in a while.
        for (int round = 0; round < 3; ++round) {
            std::optional<SecureStore::ReadResult> answer;
            // The task is kept in `reading` for the whole round while qWaitFor spins the event
            // loop that delivers the answer.
            auto reading =
                [](KeychainSecureStore &store,
                   std::optional<SecureStore::ReadResult> &answer) -> halora::Task<void> {
                answer = co_await store.read(QStringLiteral("entry"));
            }(store, answer);
            // Up to 15 seconds are allowed, since the real keyring may be slow to answer.
            QVERIFY(QTest::qWaitFor([&answer] { return answer.has_value(); }, 15000));
            QCOMPARE(answer->value, QStringLiteral("value"));
        }
    }

    void theKeyLastsAcrossRunsInTheRealKeyring() {
        SKIP_WITHOUT_KEYRING();
        // A service name of its own, so the test never touches a real member's key.
        const QString service =
            QStringLiteral("halora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QByteArray first;
        {
            KeychainSecureStore store(service);
            SecureStorageBookKeyProvider provider(store);
            first = awaitTask(provider.obtainKey());
        }
        KeychainSecureStore store(service);
        const SecureStore::ReadResult stored = awaitTask(store.read(QStringLiteral("book_key_v1")));
        // On failure the store's error text is shown.
        QVERIFY2(stored.status == SecureStore::ReadResult::Status::Found, qPrintable(stored.error));
        SecureStorageBookKeyProvider provider(store);
        QCOMPARE(awaitTask(provider.obtainKey()), first);
    }
};

QTEST_GUILESS_MAIN(TestBookKeyProvider)
#include "test_book_key_provider.moc"
