#pragma once

#include <QCoroTask>
#include <utility>

namespace halora {

// The coroutine type of the whole project: a QCoro task that the compiler refuses to see dropped.
// A task that is started and neither awaited nor handed to `guarded()` would lose its exception
// silently (QCoro keeps it in the promise and nobody reads it), so discarding one is a build error
// in every file that sees this type, whatever the warning settings of the build.
#pragma GCC diagnostic error "-Wunused-result"

template <typename T = void>
class [[nodiscard("await the task or hand it to guarded()")]] Task : public QCoro::Task<T> {
public:
    using QCoro::Task<T>::Task;
    // The promise makes a QCoro::Task; taking it over keeps the coroutine frame as it is.
    Task(QCoro::Task<T> && task) noexcept : QCoro::Task<T>(std::move(task)) {}
    Task(Task &&) noexcept = default;
    Task &operator=(Task &&) noexcept = default;
};

}  // namespace halora
