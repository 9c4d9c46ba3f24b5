/*
 * Turns keychain jobs, which report through a Qt signal, into futures. Each store method builds a
 * job with newJob() and hands it to run(), which starts it and fills a promise when the job
 * reports back. A read answers with a three-way outcome, while write and remove share failure(),
 * which gives nothing on success and the job's error text otherwise.
 */
#include "host/ai/keychain_store.hpp"

#include <QPromise>
#include <memory>
#include <qt6keychain/keychain.h>

namespace zorvi::host::ai {
namespace {

template <typename Job> Job* newJob(const QString& service, const std::string& account) {
    auto* job = new Job(service);
    // The job deletes itself after it has finished, so no pointer to it may be used past that
    // point.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(QString::fromStdString(account));
    return job;
}

// Runs `job` and answers with what `read` makes of it once it has finished. The
// job reports on the calling thread's event loop; a desktop keychain may wait
// for the user to unlock it first.
template <typename T, typename Job, typename Read> QFuture<T> run(Job* job, Read read) {
    // Shared with the slot's lambda, which keeps the promise alive after this function has
    // returned.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    // Connected before start() so that no finish can be missed. The sender is `job` itself, which
    // makes the downcast to Job valid.
    QObject::connect(job, &QKeychain::Job::finished, job, [promise, read](QKeychain::Job* done) {
        promise->addResult(read(*static_cast<Job*>(done)));
        promise->finish();
    });
    job->start();
    return promise->future();
}

std::optional<std::string> failure(const QKeychain::Job& job) {
    if (job.error() == QKeychain::NoError) return std::nullopt;
    return job.errorString().toStdString();
}

} // namespace

KeychainStore::KeychainStore(QString service)
    : service_(std::move(service)) {}

QFuture<SecretRead> KeychainStore::read(const std::string& account) {
    return run<SecretRead>(
        newJob<QKeychain::ReadPasswordJob>(service_, account),
        [](const QKeychain::ReadPasswordJob& job) {
            // A missing entry is kept apart from other errors, so a caller can tell "no key yet"
            // from a store that does not work.
            switch (job.error()) {
            case QKeychain::NoError:
                return SecretRead{SecretRead::Outcome::Found, job.textData().toStdString()};
            case QKeychain::EntryNotFound:
                return SecretRead{SecretRead::Outcome::NotFound, job.errorString().toStdString()};
            default:
                return SecretRead{SecretRead::Outcome::Failed, job.errorString().toStdString()};
            }
        });
}

QFuture<std::optional<std::string>> KeychainStore::write(const std::string& account,
                                                         const std::string& secret) {
    auto* job = newJob<QKeychain::WritePasswordJob>(service_, account);
    job->setTextData(QString::fromStdString(secret));
    return run<std::optional<std::string>>(job, failure);
}

QFuture<std::optional<std::string>> KeychainStore::remove(const std::string& account) {
    return run<std::optional<std::string>>(newJob<QKeychain::DeletePasswordJob>(service_, account),
                                           failure);
}

} // namespace zorvi::host::ai
