#include "storage/secure_store.h"

#include <qt6keychain/keychain.h>
#include <QCoroSignal>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#define HALORA_SECRET_SERVICE 1
#endif

namespace halora {

namespace {

// A keyring job that stays alive until its answer has been read. The job is not auto-deleted:
// a deferred deletion processed early (a nested event loop, a test's wait) would otherwise free
// it before its `finished` reached us, and the wait would never end. When the waiting task is
// dropped before the answer, the job deletes itself once it finishes.
template <class Job>
class OwnedJob {
public:
    OwnedJob(Job *job, const QString &name) : m_job(job) {
        // Every job talks to the keyring only: the insecure plaintext fallback stays off.
        m_job->setInsecureFallback(false);
        m_job->setAutoDelete(false);
        m_job->setKey(name);
    }
    ~OwnedJob() {
        if (m_finished)
            m_job->deleteLater();
        else
            QObject::connect(m_job, &QKeychain::Job::finished, m_job, &QObject::deleteLater);
    }
    OwnedJob(const OwnedJob &) = delete;
    OwnedJob &operator=(const OwnedJob &) = delete;

    Job *operator->() const { return m_job; }
    Task<void> run() {
        m_job->start();
        co_await qCoro(m_job, &QKeychain::Job::finished);
        m_finished = true;
    }

private:
    Job *m_job;
    bool m_finished = false;
};

// Whether the Secret Service's default keyring is locked. A locked keyring hides its entries, and
// the keychain library then reports them as missing; only a keyring known to be open can say
// that an entry does not exist.
Task<bool> defaultKeyringLocked() {
#ifdef HALORA_SECRET_SERVICE
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"),
        QStringLiteral("/org/freedesktop/secrets/aliases/default"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(call, 10000));
    co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    const QDBusMessage reply = watcher.reply();
    // No default keyring (nothing was ever stored) or no Secret Service: nothing is hidden.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return false;
    co_return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
#else
    co_return false;
#endif
}

}  // namespace

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service)) {}

Task<SecureStore::ReadResult> KeychainSecureStore::read(QString name) {
    OwnedJob job(new QKeychain::ReadPasswordJob(m_service), name);
    co_await job.run();
    ReadResult result;
    if (job->error() == QKeychain::NoError) {
        result.status = ReadResult::Status::Found;
        result.value = job->textData();
    } else if (job->error() == QKeychain::EntryNotFound) {
        result.status = ReadResult::Status::Missing;
        if (co_await defaultKeyringLocked()) {
            result.status = ReadResult::Status::Failed;
            result.error = QStringLiteral("the keyring is locked");
        }
    } else {
        result.status = ReadResult::Status::Failed;
        result.error = job->errorString();
    }
    co_return result;
}

Task<std::optional<QString>> KeychainSecureStore::write(QString name, QString value) {
    OwnedJob job(new QKeychain::WritePasswordJob(m_service), name);
    job->setTextData(value);
    co_await job.run();
    if (job->error() != QKeychain::NoError)
        co_return job->errorString();
    co_return std::nullopt;
}

Task<std::optional<QString>> KeychainSecureStore::remove(QString name) {
    OwnedJob job(new QKeychain::DeletePasswordJob(m_service), name);
    co_await job.run();
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        co_return job->errorString();
    co_return std::nullopt;
}

}  // namespace halora
