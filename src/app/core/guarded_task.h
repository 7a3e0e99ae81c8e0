#pragma once

#include "core/task.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

namespace halora {

// The text a member sees when a screen's work ended with an exception (a reply that is not the
// service's JSON, a keyring that cannot be used, anything unforeseen).
QString failureMessage(const std::exception_ptr &error);

// Runs a screen's fire-and-forget task to its end. Whatever it throws is logged under the screen's
// name and ends in `failed` with the member's message, unless `owner` is gone by then: no
// exception vanishes, and no screen stays "loading" because its task ended early. This is the one
// place where a task may be started without being awaited.
void guarded(QPointer<QObject> owner, Task<void> task, std::function<void(const QString &)> failed);

namespace detail {
template <typename T>
Task<void> ignoringResult(Task<T> task) {
    co_await std::move(task);
}
}  // namespace detail

// The same for a task whose result nobody needs (a report sent and not read back).
template <typename T>
void guarded(QPointer<QObject> owner, Task<T> task, std::function<void(const QString &)> failed) {
    guarded(std::move(owner), detail::ignoringResult(std::move(task)), std::move(failed));
}

}  // namespace halora
