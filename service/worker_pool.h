#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace service {

// Runs the server's connections, each on a worker thread until it closes. A connection that is
// idle or sent only half a request holds its worker until the read timeout, so a thread is added
// whenever every one is busy, up to `maxThreads`, instead of queueing everyone else behind such
// connections. Past that at most `maxQueued` connections wait here; the accepting thread then
// waits for room, leaving the rest in the kernel's backlog.
class WorkerPool : public httplib::TaskQueue {
public:
    WorkerPool(size_t maxThreads, size_t maxQueued);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    void enqueue(std::function<void()> job) override;
    // Runs what is still queued, then ends every thread.
    void shutdown() override;

private:
    void work();

    const size_t m_maxThreads;
    const size_t m_maxQueued;
    std::mutex m_mutex;
    std::condition_variable m_hasJob;
    std::condition_variable m_hasRoom;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    bool m_shutdown = false;
};

}  // namespace service
