// halora-service: the substitute service for running and testing the client.
//   halora-service --data DIR [--port N] [--access-lifetime S] [--windows-version N]
//                  [--chunked-books] [--topup-paid-after S] [--topup-expires-after S]
//                  [--page-read-seconds S]
//                  [--fault PATH=delay:MS|status:CODE|cut|stall|html]... [--catalogue-size N]
//                  [--hostile-text] [--hostile-image-port N]
#include <pthread.h>

#include <QGuiApplication>
#include <clocale>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "service.h"

namespace {

// Stops the service on SIGINT or SIGTERM. A thread of its own takes the signals with sigwait,
// so that stopping may lock and wait like any other code. A connection can still hold its worker
// in a blocking read or write; when the server has not wound down within the grace period the
// process ends anyway, as everything it keeps is already committed to SQLite.
class StopOnSignal {
public:
    explicit StopOnSignal(service::Service &service) {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGINT);
        sigaddset(&m_signals, SIGTERM);
        // Blocked before the server starts its workers, which inherit the mask: only the
        // watching thread takes these signals.
        pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
        m_thread = std::thread([this, &service] { watch(service); });
    }
    // Once the server has returned from listening.
    ~StopOnSignal() {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_changed.notify_all();
        // Wakes the watcher when no signal came; one that did come has it past sigwait already.
        pthread_kill(m_thread.native_handle(), SIGTERM);
        m_thread.join();
    }
    StopOnSignal(const StopOnSignal &) = delete;
    StopOnSignal &operator=(const StopOnSignal &) = delete;

private:
    static constexpr std::chrono::seconds grace{2};

    void watch(service::Service &service) {
        int signal = 0;
        sigwait(&m_signals, &signal);
        const auto deadline = std::chrono::steady_clock::now() + grace;
        std::unique_lock lock(m_mutex);
        // The server ignores a stop until it listens, so one that comes earlier waits for that.
        while (!m_finished && !service.server.is_running() &&
               std::chrono::steady_clock::now() < deadline)
            m_changed.wait_for(lock, std::chrono::milliseconds(10));
        if (m_finished)
            return;
        lock.unlock();
        service.stop();
        lock.lock();
        if (!m_changed.wait_until(lock, deadline, [this] { return m_finished; })) {
            std::fprintf(stderr, "halora-service: connections still open, stopping anyway\n");
            std::fflush(stdout);
            std::_Exit(0);
        }
    }

    sigset_t m_signals{};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_finished = false;
    std::thread m_thread;
};

int usage() {
    std::fprintf(stderr,
                 "usage: halora-service --data DIR [--port N] [--access-lifetime S] "
                 "[--windows-version N] [--chunked-books] [--topup-paid-after S] "
                 "[--topup-expires-after S] "
                 "[--page-read-seconds S] [--fault PATH=KIND[:VALUE]]... "
                 "[--catalogue-size N] [--hostile-text] [--hostile-image-port N]\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    service::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        try {
            if (arg == "--data")
                options.dataDir = value();
            else if (arg == "--port")
                options.port = std::stoi(value());
            else if (arg == "--access-lifetime")
                options.accessLifetime = std::stoi(value());
            else if (arg == "--windows-version")
                options.windowsVersionCode = std::stoi(value());
            else if (arg == "--chunked-books")
                options.chunkedBooks = true;
            else if (arg == "--topup-paid-after")
                options.topupPaidAfter = std::stoi(value());
            else if (arg == "--topup-expires-after")
                options.topupExpiresAfter = std::stoi(value());
            else if (arg == "--page-read-seconds")
                options.pageReadSeconds = std::stoi(value());
            else if (arg == "--fault")
                options.faults.push_back(value());
            else if (arg == "--catalogue-size")
                options.catalogueSize = std::stoll(value());
            else if (arg == "--hostile-text")
                options.hostileText = true;
            else if (arg == "--hostile-image-port") {
                options.hostileImagePort = std::stoi(value());
                if (options.hostileImagePort < 1 || options.hostileImagePort > 65535)
                    throw std::out_of_range("--hostile-image-port takes a port from 1 to 65535");
            } else
                return usage();
        } catch (const std::exception &error) {
            std::fprintf(stderr, "halora-service: %s\n", error.what());
            return usage();
        }
    }
    if (options.dataDir.empty())
        return usage();
    // Covers, banners and logos are drawn with Qt's painter, whose text needs a GUI application;
    // an offscreen one opens no window and needs no display. The stop signals are blocked before
    // Qt may start threads of its own, so that only the watching thread takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    int qtArgc = 3;
    char qtName[] = "halora-service";
    char qtPlatformFlag[] = "-platform";
    char qtPlatform[] = "offscreen";
    char *qtArgv[] = {qtName, qtPlatformFlag, qtPlatform, nullptr};
    QGuiApplication painting(qtArgc, qtArgv);
    // Qt takes the locale of the environment; the service's texts and numbers stay in C's.
    std::setlocale(LC_ALL, "C");
    try {
        service::Service instance(options);
        const int port = instance.bind();
        if (port <= 0) {
            std::fprintf(stderr, "halora-service: cannot listen on 127.0.0.1:%d\n", options.port);
            return 1;
        }
        StopOnSignal stopOnSignal(instance);
        std::printf("halora-service listening on http://127.0.0.1:%d\n", port);
        std::fflush(stdout);
        instance.listen();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "halora-service: %s\n", error.what());
        return 1;
    }
    return 0;
}
