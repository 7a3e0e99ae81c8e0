#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

namespace halora {

// The text a member sees when a screen's work ended with an exception (a reply that is not the
// service's JSON, a keyring that cannot be used, anything unforeseen).
QString failureMessage(const std::exception_ptr &error);

// Awaits a screen's fire-and-forget task. Whatever it throws ends in `failed` with the member's
// message, unless `owner` is gone by then: no exception vanishes, and no screen stays "loading"
// because its task ended early.
QCoro::Task<void> guarded(QPointer<QObject> owner, QCoro::Task<void> task,
                          std::function<void(const QString &)> failed);

}  // namespace halora
