#include "storage/secure_store.h"

#include <qt6keychain/keychain.h>
#include <QCoroSignal>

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
    QCoro::Task<void> run() {
        m_job->start();
        co_await qCoro(m_job, &QKeychain::Job::finished);
        m_finished = true;
    }

private:
    Job *m_job;
    bool m_finished = false;
};

}  // namespace

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<SecureStore::ReadResult> KeychainSecureStore::read(QString name) {
    OwnedJob job(new QKeychain::ReadPasswordJob(m_service), name);
    co_await job.run();
    ReadResult result;
    if (job->error() == QKeychain::NoError) {
        result.status = ReadResult::Status::Found;
        result.value = job->textData();
    } else if (job->error() == QKeychain::EntryNotFound) {
        result.status = ReadResult::Status::Missing;
    } else {
        result.status = ReadResult::Status::Failed;
        result.error = job->errorString();
    }
    co_return result;
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::write(QString name, QString value) {
    OwnedJob job(new QKeychain::WritePasswordJob(m_service), name);
    job->setTextData(value);
    co_await job.run();
    if (job->error() != QKeychain::NoError)
        co_return job->errorString();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::remove(QString name) {
    OwnedJob job(new QKeychain::DeletePasswordJob(m_service), name);
    co_await job.run();
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        co_return job->errorString();
    co_return std::nullopt;
}

}  // namespace halora
