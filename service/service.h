#pragma once

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "database.h"

namespace service {

struct Options {
    std::string dataDir;
    int port = 0;
    // Seconds an access token stays valid.
    int accessLifetime = 900;
    // The "windows" versionCode POST /auth/validate reports.
    int windowsVersionCode = 1;
    // Book files and samples without a Content-Length.
    bool chunkedBooks = false;
    // Seconds after which a pending top-up turns paid by itself (0: only through the admin call).
    int topupPaidAfter = 20;
    // Seconds a pending top-up can be paid; past them it reads as expired.
    int topupExpiresAfter = 24 * 3600;
    // Seconds a page must be read to count as read.
    int pageReadSeconds = 10;
    // Faults from the command line, as "PATH=KIND[:VALUE]".
    std::vector<std::string> faults;
    // Entries the first campus's catalogue is filled up to with generated books (0: only the
    // seeded ones).
    int64_t catalogueSize = 0;
    // A new data folder is seeded with markup in front of every text the client shows, and an
    // image in it pointing at 127.0.0.1:hostileImagePort, for tests that make sure the client
    // shows such text as it stands and fetches nothing for it.
    bool hostileText = false;
    int hostileImagePort = 9;
};

// A fault injected on every request whose path starts with `path`.
struct Fault {
    std::string path;
    int delayMs = 0;
    int status = 0;      // answer this status with a "message"
    bool cut = false;    // close the connection in the middle of the body
    bool stall = false;  // never answer (until the server stops)
    bool html = false;   // answer 200 with a web page, as a captive portal does
    int remaining = -1;  // requests left to hit (-1: all)
};

// The HTTP server, with a listen backlog that takes a burst of connections. The library listens
// with a backlog of five; the kernel drops the connection attempts past it, and each of those
// clients waits a second or more before it tries again.
class HttpServer : public httplib::Server {
public:
    // Once bound.
    bool widenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }
};

class Service {
public:
    explicit Service(Options options);
    ~Service();

    // Binds 127.0.0.1 and returns the port.
    int bind();
    void listen();
    void stop();

    Options options;
    Database db;
    HttpServer server;

    // Replies.
    static void ok(httplib::Response &response, const json &result, int status = 200);
    static void fail(httplib::Response &response, int status, const std::string &message);
    // The JSON object body, or a 400 reply and nothing.
    static std::optional<json> body(const httplib::Request &request, httplib::Response &response);
    // The signed-in member behind the bearer token, or a 401 reply and nothing.
    std::optional<json> member(const httplib::Request &request, httplib::Response &response);
    // The bearer token of a request ("" when none).
    static std::string bearer(const httplib::Request &request);

    // The public JSON of a user row, as the replies carry it.
    json userJson(const json &user, bool withLibrary = true);
    json perpustakaanJson(const std::string &id);
    json perpustakaanShort(const std::string &id);
    json bukuJson(const std::string &bukuId);
    // A holding with its book; `full` adds the library and the section.
    json holdingJson(const json &row, bool full = false);
    json profileJson(const json &user);
    // Issues a new token pair for a user.
    json issueTokens(const std::string &userId);
    std::string publicUrl(const std::string &assetId) const;

    // Serves a file from the data folder, with or without a Content-Length.
    void serveFile(httplib::Response &response, const std::string &path, const std::string &type,
                   bool chunked, int64_t limit = -1);

    std::string assetPath(const std::string &file) const {
        return options.dataDir + "/assets/" + file;
    }

    // Ensures the large benchmark book exists (it is written on its first request).
    void ensureLargeBook();
    // Ensures a book's cover, file or sample exists under the data folder (`file` as the asset
    // table names it); covers and generated books' files are written on their first request.
    void ensureBookAsset(const std::string &file);

    void addFault(const Fault &fault);
    void clearFaults();

    // A test control; `data` is the JSON object sent, {} when the call came without a body.
    using AdminHandler =
        std::function<void(const httplib::Request &, httplib::Response &, const json &data)>;
    // Registers a test control for "POST" or "DELETE" under /__admin.
    void admin(const std::string &method, const std::string &pattern, AdminHandler handler);

private:
    bool applyFault(const httplib::Request &request, httplib::Response &response);
    // Waits up to `delay`; false when the service began to stop meanwhile.
    bool pause(std::chrono::milliseconds delay) const;
    void registerAdmin();

    std::mutex m_hitMutex;
    // Requests answered, by method and path ("GET /topup/ID"), for tests that count calls.
    std::vector<std::string> m_hits;
    std::mutex m_faultMutex;
    std::vector<Fault> m_faults;
    std::mutex m_largeBookMutex;
    std::mutex m_bookAssetMutex;
    std::atomic<bool> m_stopping{false};
};

// Time helpers: ISO-8601 UTC text with milliseconds.
std::string isoNow(int64_t offsetSeconds = 0);
int64_t unixNow();
std::string newId(const std::string &prefix);
std::string sha256Hex(const std::string &text);
std::string randomHex(int bytes);

// An amount or count as a request gives it: a JSON integer, or a text of decimal digits only,
// between `low` and `high`. A fraction, an exponent, a sign, a blank, text around the digits,
// NaN or infinity, or a value outside the bounds is nothing.
std::optional<int64_t> wholeAmount(const json &value, int64_t low, int64_t high);

void registerAccountRoutes(Service &service);
void registerCatalogueRoutes(Service &service);
void registerMemberRoutes(Service &service);
void registerPaymentRoutes(Service &service);

}  // namespace service
