// halora-service: the substitute service for running and testing the client.
//   halora-service --data DIR [--port N] [--access-lifetime S] [--windows-version N]
//                  [--chunked-books] [--topup-paid-after S] [--page-read-seconds S]
//                  [--fault PATH=delay:MS|status:CODE|cut|stall]...
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "service.h"

namespace {

service::Service *running = nullptr;

void onSignal(int) {
    if (running)
        running->server.stop();
}

int usage() {
    std::fprintf(stderr,
                 "usage: halora-service --data DIR [--port N] [--access-lifetime S] "
                 "[--windows-version N] [--chunked-books] [--topup-paid-after S] "
                 "[--page-read-seconds S] [--fault PATH=KIND[:VALUE]]...\n");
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
            else if (arg == "--page-read-seconds")
                options.pageReadSeconds = std::stoi(value());
            else if (arg == "--fault")
                options.faults.push_back(value());
            else
                return usage();
        } catch (const std::exception &error) {
            std::fprintf(stderr, "halora-service: %s\n", error.what());
            return usage();
        }
    }
    if (options.dataDir.empty())
        return usage();
    try {
        service::Service instance(options);
        const int port = instance.bind();
        if (port <= 0) {
            std::fprintf(stderr, "halora-service: cannot listen on 127.0.0.1:%d\n", options.port);
            return 1;
        }
        running = &instance;
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        std::printf("halora-service listening on http://127.0.0.1:%d\n", port);
        std::fflush(stdout);
        instance.listen();
        running = nullptr;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "halora-service: %s\n", error.what());
        return 1;
    }
    return 0;
}
