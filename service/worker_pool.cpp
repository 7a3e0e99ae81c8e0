#include "worker_pool.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace service {

WorkerPool::WorkerPool(size_t maxThreads, size_t maxQueued)
    : m_maxThreads(std::max<size_t>(1, maxThreads)), m_maxQueued(std::max<size_t>(1, maxQueued)) {}

WorkerPool::~WorkerPool() {
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> job) {
    std::unique_lock lock(m_mutex);
    m_hasRoom.wait(lock, [this] { return m_jobs.size() < m_maxQueued || m_shutdown; });
    m_jobs.push_back(std::move(job));
    // Each queued job needs an idle thread of its own, or it waits for a busy one to finish.
    if (m_jobs.size() > m_idle && m_threads.size() < m_maxThreads) {
        try {
            m_threads.emplace_back([this] { work(); });
        } catch (const std::system_error &error) {
            // Out of threads: the ones there are take the job in turn.
            std::fprintf(stderr, "halora-service: no further worker: %s\n", error.what());
        }
    }
    m_hasJob.notify_one();
}

void WorkerPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_shutdown = true;
        threads.swap(m_threads);
    }
    m_hasJob.notify_all();
    m_hasRoom.notify_all();
    for (std::thread &thread : threads)
        thread.join();
}

void WorkerPool::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_hasJob.wait(lock, [this] { return !m_jobs.empty() || m_shutdown; });
        --m_idle;
        if (m_jobs.empty())
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_hasRoom.notify_one();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace service
