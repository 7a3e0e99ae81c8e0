/*
 * Runs a screen's fire-and-forget coroutine to its end and turns any exception into a log line
 * plus a message for the member. guarded reads the owner's class name before anything runs, then
 * starts runGuarded. runGuarded awaits the task, logs describe's text, and calls `failed` with
 * failureMessage's text only while the owner still exists.
 */
#include "core/guarded_task.h"

#include "core/app_error.h"
#include "core/log_categories.h"

#include <typeinfo>

namespace halora {

// A null pointer and every exception that is not an AppError end in the general words.
QString failureMessage(const std::exception_ptr &error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const AppError &failure) {
        return failure.memberMessage();
    } catch (...) {
    }
    return QStringLiteral("Terjadi kesalahan. Coba lagi.");
}

namespace {

// Only for the log: the exception's type name and what(), never the text the member is shown.
QString describe(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(typeid(e).name()) + QStringLiteral(": ") +
               QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown exception");
}

Task<void> runGuarded(QPointer<QObject> owner, QString ownerName, Task<void> task,
                      std::function<void(const QString &)> failed) {
    std::exception_ptr error;
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (!error)
        co_return;
    qCWarning(lcScreen).noquote() << ownerName << "work failed:" << describe(error);
    if (owner && failed)
        failed(failureMessage(error));
}

}  // namespace

void guarded(QPointer<QObject> owner, Task<void> task,
             std::function<void(const QString &)> failed) {
    const QString ownerName =
        owner ? QString::fromLatin1(owner->metaObject()->className()) : QStringLiteral("(gone)");
    // runGuarded catches everything, so dropping its handle loses nothing: the frame lives on
    // until the task ends.
    static_cast<void>(runGuarded(std::move(owner), ownerName, std::move(task), std::move(failed)));
}

}  // namespace halora
