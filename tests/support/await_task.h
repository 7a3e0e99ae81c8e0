#pragma once

#include <QList>
#include <exception>
#include <optional>
#include <type_traits>
#include <vector>
#include "core/task.h"

// Runs a task to its end on the event loop and hands back its value, or rethrows its exception
// (QCoro::waitFor itself does not return from a task that throws).
namespace detail {

template <class T>
halora::Task<void> settle(halora::Task<T> task, std::optional<T> &value,
                          std::exception_ptr &failure) {
    try {
        value = co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
}

inline halora::Task<void> settleVoid(halora::Task<void> task, std::exception_ptr &failure) {
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
}

}  // namespace detail

// Awaits tasks that were all started together, in order.
template <class T>
halora::Task<QList<T>> awaitAll(std::vector<halora::Task<T>> tasks) {
    QList<T> results;
    for (auto &task : tasks)
        results.append(co_await std::move(task));
    co_return results;
}

template <class T>
T awaitTask(halora::Task<T> task) {
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(detail::settleVoid(std::move(task), failure));
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<T> value;
        QCoro::waitFor(detail::settle(std::move(task), value, failure));
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*value);
    }
}
