/*
 * Runs an HTTP service on loopback. The constructor creates and seeds a database under the data
 * folder, parses the faults given as options, tunes the server, installs a pre-routing hook and
 * the exception and error handlers, and registers the admin controls and the route groups. Every
 * request first passes the hook, which records its method and path outside /__admin and may answer
 * it with an injected fault before any route runs. Routes build replies with ok and fail, check
 * input and sessions with body and member, and turn stored rows into reply objects with the *Json
 * helpers. The hit list, fault list and stopping flag are shared by worker threads, and bind must
 * be called before listen.
 */
#include "service.h"

#include <algorithm>

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <limits>
#include <sstream>
#include <thread>

#include "seed.h"
#include "worker_pool.h"

namespace service {

std::string isoNow(int64_t offsetSeconds) {
    using namespace std::chrono;
    // The offset is added before converting, so callers get past or future stamps, and the
    // milliseconds come from that same shifted time point.
    const auto now = system_clock::now() + seconds(offsetSeconds);
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder keeps only the part of the current second: 1700000000123 ms gives 123, printed
    // as ".123Z".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // gmtime_r fills a local struct instead of shared static storage, so concurrent handlers can
    // call this.
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char full[48];
    std::snprintf(full, sizeof full, "%s.%03dZ", text, int(millis));
    return full;
}

// Whole seconds since the Unix epoch, the unit in which session expiries are stored and compared.
int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Each byte becomes two zero-padded hex digits, so the text is twice `bytes` long: 24 bytes give a
// 48-character token.
std::string randomHex(int bytes) {
    std::vector<unsigned char> buffer(static_cast<size_t>(bytes));
    RAND_bytes(buffer.data(), bytes);
    std::ostringstream hex;
    for (unsigned char byte : buffer)
        hex << std::hex << std::setw(2) << std::setfill('0') << int(byte);
    return hex.str();
}

std::string newId(const std::string &prefix) {
    // Eight random bytes give 16 hex digits after the prefix and a dash.
    return prefix + "-" + randomHex(8);
}

std::string sha256Hex(const std::string &text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    // The digest covers the raw bytes of the text and comes back as 64 hex characters.
    SHA256(reinterpret_cast<const unsigned char *>(text.data()), text.size(), digest);
    std::ostringstream hex;
    for (unsigned char byte : digest)
        hex << std::hex << std::setw(2) << std::setfill('0') << int(byte);
    return hex.str();
}

std::optional<int64_t> wholeAmount(const json &value, int64_t low, int64_t high) {
    int64_t amount = 0;
    // A JSON unsigned number is checked first because it may exceed int64: 18446744073709551615
    // yields nothing instead of wrapping negative.
    if (value.is_number_unsigned()) {
        const uint64_t unsignedAmount = value.get<uint64_t>();
        if (unsignedAmount > uint64_t(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        amount = int64_t(unsignedAmount);
    } else if (value.is_number_integer()) {
        amount = value.get<int64_t>();
    } else if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        // Only digits pass, because from_chars alone would accept a leading minus; "-5", "+5", "
        // 5" and "1e3" are all rejected here.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
        // After the digit check, the error mainly catches overflow, such as a twenty-digit text
        // past the int64 range.
        if (error != std::errc() || stop != text.data() + text.size())
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Both bounds are inclusive: with low 1 and high 1000, "1000" passes and "0" fails.
    if (amount < low || amount > high)
        return std::nullopt;
    return amount;
}

Service::Service(Options chosen)
    : options(std::move(chosen))
    , db((std::filesystem::create_directories(options.dataDir), options.dataDir + "/service.db")) {
    createSchema(db);
    // Seeding only runs on an unseeded database. The hostile markup is passed only when that
    // option is on, and otherwise an empty text is passed.
    if (!isSeeded(db))
        seed(db, options.dataDir,
             options.hostileText ? hostileMarkup(options.hostileImagePort) : std::string());
    // This runs on every construction whenever a size is set, not only when the database was first
    // seeded.
    if (options.catalogueSize > 0)
        seedCatalogue(db, "p-unhal", options.catalogueSize);
    for (const std::string &text : options.faults) {
        // PATH=KIND[:VALUE], KIND one of delay, status, cut, stall, html.
        const size_t equals = text.find('=');
        // A text without '=' is skipped.
        if (equals == std::string::npos)
            continue;
        Fault fault;
        fault.path = text.substr(0, equals);
        const std::string rest = text.substr(equals + 1);
        const std::string kind = rest.substr(0, rest.find(':'));
        // "/buku=delay:1500" gives path "/buku", kind "delay" and value 1500; "/login=cut" gives
        // value 0. A non-numeric value reads as 0 through atoi.
        const int value = rest.find(':') == std::string::npos
                              ? 0
                              : std::atoi(rest.substr(rest.find(':') + 1).c_str());
        if (kind == "delay")
            fault.delayMs = value;
        else if (kind == "status")
            fault.status = value;
        else if (kind == "cut")
            fault.cut = true;
        else if (kind == "stall")
            fault.stall = true;
        else if (kind == "html")
            fault.html = true;
        // An unknown kind, or "status" with value 0, leaves every field empty, so addFault drops
        // it.
        addFault(fault);
    }

    server.set_payload_max_length(20 * 1024 * 1024);
    // An idle keep-alive connection holds a worker; clients open several each, and tests start
    // clients one after another.
    server.new_task_queue = [] { return new WorkerPool(128, 128); };
    // An idle keep-alive connection is closed after two seconds, which frees its worker.
    server.set_keep_alive_timeout(2);
    // Requests come over loopback and arrive whole at once: a client that stops in the middle of
    // one is given up on soon, rather than holding its worker.
    server.set_read_timeout(3, 0);
    server.set_write_timeout(30, 0);
    server.set_pre_routing_handler(
        [this](const httplib::Request &request, httplib::Response &response) {
            // /__admin requests are neither counted nor faulted, so tests can read hits and clear
            // faults even while a fault covers "/".
            if (request.path.rfind("/__admin", 0) != 0) {
                std::lock_guard guard(m_hitMutex);
                m_hits.push_back(request.method + " " + request.path);
            }
            // Handled means the fault has already written the reply and routing stops. Unhandled
            // lets the route run, which is also the case after a plain delay.
            return applyFault(request, response) ? httplib::Server::HandlerResponse::Handled
                                                 : httplib::Server::HandlerResponse::Unhandled;
        });
    server.set_exception_handler(
        [](const httplib::Request &, httplib::Response &response, std::exception_ptr error) {
            std::string message = "Terjadi kesalahan pada server";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "halora-service: %s\n", e.what());
            } catch (...) {
            }
            fail(response, 500, message);
        });
    server.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        // Replies already made by fail have a body and keep their message. Only the library's own
        // errors, such as an unmatched route, get the envelope here: 404 with one text, any other
        // status with the other.
        if (response.body.empty())
            fail(response, response.status,
                 response.status == 404 ? "Tidak ditemukan" : "Permintaan tidak dapat diproses");
    });
    registerAdmin();
    registerAccountRoutes(*this);
    registerCatalogueRoutes(*this);
    registerMemberRoutes(*this);
    registerPaymentRoutes(*this);
}

Service::~Service() {
    stop();
}

int Service::bind() {
    // Port 0 lets the system choose; the chosen port is stored so publicUrl uses it. A failed
    // bind_to_any_port returns -1, which skips widening and is returned as is.
    if (options.port == 0)
        options.port = server.bind_to_any_port("127.0.0.1");
    else if (!server.bind_to_port("127.0.0.1", options.port))
        return -1;
    // The backlog can be widened only on a socket that is already bound.
    if (options.port > 0 && !server.widenBacklog())
        return -1;
    return options.port;
}

void Service::listen() {
    // Blocks, serving requests, until stop is called.
    server.listen_after_bind();
}

void Service::stop() {
    // The flag is set before the server stops, so requests held in pause see it and end with 503.
    m_stopping = true;
    server.stop();
}

void Service::ok(httplib::Response &response, const json &result, int status) {
    // Every success reply shares one envelope: statusCode, "Success" and result, with status 200
    // unless given.
    response.status = status;
    response.set_content(
        json{{"statusCode", status}, {"message", "Success"}, {"result", result}}.dump(),
        "application/json");
}

void Service::fail(httplib::Response &response, int status, const std::string &message) {
    response.status = status;
    response.set_content(json{{"statusCode", status}, {"message", message}}.dump(),
                         "application/json");
}

std::optional<json> Service::body(const httplib::Request &request, httplib::Response &response) {
    // Parsing without exceptions turns bad JSON into a discarded value. Arrays and scalars are
    // rejected as well, so handlers can index keys safely.
    const json parsed = json::parse(request.body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        fail(response, 400, "Format permintaan tidak valid");
        return std::nullopt;
    }
    return parsed;
}

std::string Service::bearer(const httplib::Request &request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // The prefix is matched exactly and is case-sensitive: "bearer abc" or a Basic header gives
    // "".
    return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
}

std::optional<json> Service::member(const httplib::Request &request, httplib::Response &response) {
    const std::string token = bearer(request);
    const std::optional<json> session =
        token.empty() ? std::nullopt
                      : db.row("SELECT user_id, expires FROM session WHERE access = ?", {token});
    // An empty token skips the query. A session whose expiry equals the current second is still
    // valid, and one second later it is not.
    if (!session || (*session)["expires"].get<int64_t>() < unixNow()) {
        fail(response, 401, "Sesi berakhir, silakan masuk kembali");
        return std::nullopt;
    }
    // The user is read anew on each call, so a token whose user row is gone gets a 401 even while
    // the session is live.
    std::optional<json> user = db.row("SELECT * FROM users WHERE id = ?", {(*session)["user_id"]});
    if (!user) {
        fail(response, 401, "Akun tidak ditemukan");
        return std::nullopt;
    }
    return user;
}

json Service::issueTokens(const std::string &userId) {
    const std::string access = randomHex(24);
    const std::string refresh = randomHex(24);
    // Only the expiry comes from accessLifetime; with 900, the session lasts until now + 900
    // seconds. Both tokens are 48 hex characters.
    db.exec("INSERT INTO session VALUES (?, ?, ?, ?)",
            {access, refresh, userId, unixNow() + options.accessLifetime});
    return {{"accessToken", access}, {"refreshToken", refresh}};
}

std::string Service::publicUrl(const std::string &assetId) const {
    // This uses the stored port, so with port 0 it is right only after bind has stored the chosen
    // one.
    return "http://127.0.0.1:" + std::to_string(options.port) + "/asset/public/" + assetId;
}

static std::string tokenText(const json &value) {
    char text[32];
    // A number prints with two decimals, so 12.5 gives "12.50"; null or any other non-number gives
    // "0.00".
    std::snprintf(text, sizeof text, "%.2f", value.is_number() ? value.get<double>() : 0.0);
    return text;
}

json Service::perpustakaanJson(const std::string &id) {
    const std::optional<json> row = db.row("SELECT data FROM perpustakaan WHERE id = ?", {id});
    // The library is stored as JSON text in the data column; an unknown id gives JSON null.
    return row ? json::parse((*row)["data"].get<std::string>()) : json();
}

json Service::perpustakaanShort(const std::string &id) {
    const json full = perpustakaanJson(id);
    // An unknown library stays null instead of becoming an object of nulls.
    if (full.is_null())
        return full;
    json shortForm = json::object();
    for (const char *key : {"id", "kode", "nama", "deskripsi", "noTelepon", "email", "tahunBerdiri",
                            "warnaDasar", "NPSN"})
        shortForm[key] = full[key];
    return shortForm;
}

json Service::userJson(const json &user, bool withLibrary) {
    // Snake_case columns become camelCase keys. The forgot-password fields are always null,
    // isAktif is true only when pending is 0, and a photo id becomes a public asset URL.
    json result = {
        {"id", user["id"]},
        {"createdAt", user["created_at"]},
        {"updatedAt", user["updated_at"]},
        {"username", user["username"]},
        {"passwordUpdatedAt", user["password_updated_at"]},
        {"email", user["email"]},
        {"nama", user["nama"]},
        {"jenisKelamin", user["jenis_kelamin"]},
        {"noTelepon", user["no_telepon"]},
        {"urlFotoProfil", user["foto"].is_null() ? json() : json(publicUrl(user["foto"]))},
        {"tokenForgotPassword", nullptr},
        {"tokenForgotPasswordExpiredAt", nullptr},
        {"token", tokenText(user["token"])},
        {"isAktif", user["pending"].get<int64_t>() == 0},
        {"role", {{"nama", user["role"]}}},
        {"penerbit", nullptr}};
    if (withLibrary) {
        // `library` is non-const here, so an unknown library indexes as null values instead of
        // failing.
        json library = perpustakaanJson(user["perpustakaan_id"]);
        json login = json::object();
        for (const char *key : {"id", "createdAt", "updatedAt", "nama", "kode", "noTelepon",
                                "deskripsi", "tahunBerdiri", "warnaDasar", "email", "namaPIC",
                                "contactPersonPIC", "NPSN", "isAktif"})
            login[key] = library[key];
        result["perpustakaan"] = login;
    }
    return result;
}

json Service::profileJson(const json &user) {
    // This starts from the user reply without a library, then swaps in a different library key
    // set, replaces isAktif with isPending, and adds the photo id, the loan count, the member
    // number and the stored JSON fields.
    json profile = userJson(user, false);
    const json library = perpustakaanJson(user["perpustakaan_id"]);
    json inProfile = json::object();
    for (const char *key : {"id", "createdAt", "updatedAt", "nama", "namaPerguruanTinggi", "kode",
                            "noTelepon", "deskripsi", "tahunBerdiri", "warnaDasar", "isAktif"})
        inProfile[key] = library[key];
    profile["perpustakaan"] = inProfile;
    profile.erase("isAktif");
    profile["assetFotoProfilId"] = user["foto"];
    // COUNT always yields one row, so value() has a row to read. Only physical loans whose status
    // is DIPINJAM are counted.
    profile["totalBukuFisikDipinjam"] =
        db.row(
              "SELECT COUNT(*) AS n FROM transaksi_fisik WHERE user_id = ? AND "
              "json_extract(data, '$.status') = 'DIPINJAM'",
              {user["id"]})
            .value()["n"];
    profile["nomorKeanggotaan"] = user["nomor"];
    profile["isPending"] = user["pending"].get<int64_t>() != 0;
    // These columns hold JSON text. A malformed text throws here, and the exception handler turns
    // that into a 500.
    profile["kategoriMinat"] = json::parse(user["kategori_minat"].get<std::string>());
    profile["profil"] = json::parse(user["profil"].get<std::string>());
    return profile;
}

json Service::bukuJson(const std::string &bukuId) {
    const std::optional<json> row = db.row("SELECT data FROM buku WHERE id = ?", {bukuId});
    return row ? json::parse((*row)["data"].get<std::string>()) : json();
}

json Service::holdingJson(const json &row, bool full) {
    json buku = bukuJson(row["buku_id"]);
    // updatedAt repeats created_at, and isVisible is always true.
    json holding = {{"id", row["id"]},
                    {"createdAt", row["created_at"]},
                    {"updatedAt", row["created_at"]},
                    {"bukuId", row["buku_id"]},
                    {"buku", buku},
                    {"jumlahSoftCopy", row["soft_copy"]},
                    {"jumlahSiapPinjam", row["siap"]},
                    {"isPin", row["is_pin"].get<int64_t>() != 0},
                    {"isVisible", true}};
    const std::optional<json> section =
        db.row("SELECT data FROM katalog WHERE id = ?", {row["katalog_id"]});
    // The section is read in both forms. The short form keeps the whole stored object, the full
    // form narrows it to four fields with deletedAt null, and a missing section stays null.
    json katalog = section ? json::parse((*section)["data"].get<std::string>()) : json();
    if (full) {
        holding["perpustakaan"] = perpustakaanShort(row["perpustakaan_id"]);
        holding["pinjamTersediaLagi"] = row["tersedia_lagi"];
        if (!katalog.is_null())
            katalog = {{"id", katalog["id"]},
                       {"nama", katalog["nama"]},
                       {"urutanDitampilkan", katalog["urutanDitampilkan"]},
                       {"deletedAt", nullptr}};
    }
    holding["katalogBukuPerpustakaan"] = katalog;
    return holding;
}

void Service::serveFile(httplib::Response &response, const std::string &path,
                        const std::string &type, bool chunked, int64_t limit) {
    std::error_code error;
    // The error-code overload reports a missing file as 404 instead of throwing.
    const int64_t size = int64_t(std::filesystem::file_size(path, error));
    if (error) {
        fail(response, 404, "Berkas tidak ditemukan");
        return;
    }
    // A negative limit serves the whole file. A limit of 1000 on a 5000-byte file serves 1000
    // bytes, and a limit past the size is clamped to it.
    const int64_t length = limit >= 0 ? std::min(limit, size) : size;
    // Shared ownership keeps the stream open for as long as the provider copies held by the
    // response live, after this call returns.
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    const auto provide = [file, length](size_t offset, httplib::DataSink &sink) {
        if (int64_t(offset) >= length) {
            sink.done();
            return true;
        }
        char buffer[64 * 1024];
        // Seeking on each call makes every piece start at the given offset. With length 100000 and
        // offset 65536, 34464 bytes are read.
        file->seekg(std::streamoff(offset));
        const size_t wanted = size_t(std::min<int64_t>(sizeof buffer, length - int64_t(offset)));
        file->read(buffer, std::streamsize(wanted));
        const size_t got = size_t(file->gcount());
        // Reading nothing, when the file ended early or failed, returns false and aborts the
        // response.
        if (got == 0)
            return false;
        return sink.write(buffer, got);
    };
    if (chunked) {
        // The offset handed to a chunked provider is what was written so far.
        response.set_chunked_content_provider(
            type,
            [provide](size_t offset, httplib::DataSink &sink) { return provide(offset, sink); });
    } else {
        // The length is announced up front as the Content-Length.
        response.set_content_provider(size_t(length), type,
                                      [provide](size_t offset, size_t, httplib::DataSink &sink) {
                                          return provide(offset, sink);
                                      });
    }
}

void Service::ensureLargeBook() {
    // The lock keeps concurrent first requests from writing the large book at the same time.
    std::lock_guard guard(m_largeBookMutex);
    writeLargeBook(options.dataDir);
}

void Service::ensureBookAsset(const std::string &file) {
    // Files that already exist skip the lock. Two first requests can both pass the check, and the
    // lock then runs their writes one after the other.
    if (std::filesystem::exists(assetPath(file)))
        return;
    std::lock_guard guard(m_bookAssetMutex);
    writeMissingBookAsset(db, options.dataDir, file);
}

void Service::addFault(const Fault &fault) {
    // One that does nothing would still match first and hide the faults added after it.
    if (fault.delayMs <= 0 && fault.status <= 0 && !fault.cut && !fault.stall && !fault.html)
        return;
    // Faults keep the order they were added in, because applyFault takes the first one that
    // matches.
    std::lock_guard guard(m_faultMutex);
    m_faults.push_back(fault);
}

void Service::clearFaults() {
    std::lock_guard guard(m_faultMutex);
    m_faults.clear();
}

bool Service::pause(std::chrono::milliseconds delay) const {
    // Sleeps in steps of at most 50 ms so a stop is noticed quickly: a 120 ms delay sleeps 50, 50,
    // then 20. If stopping has already begun, it returns false at once.
    const auto end = std::chrono::steady_clock::now() + delay;
    while (!m_stopping) {
        const auto left = end - std::chrono::steady_clock::now();
        if (left <= std::chrono::milliseconds(0))
            return true;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(50)));
    }
    return false;
}

bool Service::applyFault(const httplib::Request &request, httplib::Response &response) {
    if (request.path.rfind("/__admin", 0) == 0)
        return false;
    Fault fault;
    {
        std::lock_guard guard(m_faultMutex);
        // The first fault in added order whose path prefixes the request path and that still has
        // hits left wins; "/" matches every path. A remaining of -1 never runs out.
        auto found = std::find_if(m_faults.begin(), m_faults.end(), [&](const Fault &candidate) {
            return request.path.rfind(candidate.path, 0) == 0 && candidate.remaining != 0;
        });
        if (found == m_faults.end())
            return false;
        // With times 2, the counter goes 2→1 and then 1→0, and the third request skips this fault,
        // which stays in the list.
        if (found->remaining > 0)
            --found->remaining;
        // A copy is taken so the waits below run without holding the mutex.
        fault = *found;
    }
    // A held request ends when the service stops, so that it cannot keep the service running.
    const auto stopped = [&response] {
        fail(response, 503, "Layanan berhenti");
        return true;
    };
    // Kinds apply in this order: delay, stall, status, html, cut. A delay with nothing else
    // returns false, so the route then answers normally.
    if (fault.delayMs > 0 && !pause(std::chrono::milliseconds(fault.delayMs)))
        return stopped();
    if (fault.stall) {
        // Hour-long pauses repeat until pause returns false when the service stops.
        while (pause(std::chrono::hours(1))) {
            // never answers before the service stops
        }
        return stopped();
    }
    if (fault.status > 0) {
        fail(response, fault.status, "Layanan sedang tidak tersedia");
        return true;
    }
    if (fault.html) {
        response.status = 200;
        response.set_content(
            "<!DOCTYPE html><html><head><title>Login Wi-Fi</title></head>"
            "<body><form action=\"/login\"><input name=\"voucher\"></form></body></html>",
            "text/html");
        return true;
    }
    if (fault.cut) {
        // Announces a long body and stops half way.
        auto body = std::make_shared<std::string>(4096, ' ');
        response.set_content_provider(body->size(), "application/json",
                                      [body](size_t offset, size_t, httplib::DataSink &sink) {
                                          if (offset > 0)
                                              return false;
                                          sink.write(body->data(), body->size() / 2);
                                          return true;
                                      });
        return true;
    }
    return false;
}

void Service::admin(const std::string &method, const std::string &pattern, AdminHandler handler) {
    // Read the body only when the request announces one: without a length or chunks a request
    // has none, and reading on would wait for the client to close (shell calls often send none).
    const auto withBody = [handler = std::move(handler)](const httplib::Request &request,
                                                         httplib::Response &response,
                                                         const httplib::ContentReader &reader) {
        std::string text;
        // Without a length or chunk header the body counts as empty, and a failed read gives a
        // 400.
        if ((request.has_header("Content-Length") || request.has_header("Transfer-Encoding")) &&
            !reader([&text](const char *data, size_t length) {
                text.append(data, length);
                return true;
            }))
            return fail(response, 400, "Format permintaan tidak valid");
        // A call without a body gives {}, so handlers can use contains and value as usual.
        json data = json::object();
        if (!text.empty()) {
            data = json::parse(text, nullptr, false);
            if (data.is_discarded() || !data.is_object())
                return fail(response, 400, "Format permintaan tidak valid");
        }
        handler(request, response, data);
    };
    // Any other method throws when registered, which happens inside the constructor.
    if (method == "POST")
        server.Post(pattern, withBody);
    else if (method == "DELETE")
        server.Delete(pattern, withBody);
    else
        throw std::invalid_argument("no test control takes " + method);
}

void Service::registerAdmin() {
    // Test controls. The server listens on loopback only.
    admin("POST", "/__admin/fault",
          [this](const httplib::Request &, httplib::Response &response, const json &data) {
              Fault fault;
              // When path is omitted, the fault covers every request.
              fault.path = "/";
              // Each value is optional; one that is given has its type, and a number is whole
              // and within sense.
              const auto number = [&data](const char *key, int64_t low, int64_t high, int &into) {
                  if (!data.contains(key))
                      return true;
                  const std::optional<int64_t> amount = wholeAmount(data[key], low, high);
                  if (amount)
                      into = int(*amount);
                  return amount.has_value();
              };
              // Flags must be JSON booleans, so the text "true" is rejected.
              const auto flag = [&data](const char *key, bool &into) {
                  if (!data.contains(key))
                      return true;
                  if (data[key].is_boolean())
                      into = data[key].get<bool>();
                  return data[key].is_boolean();
              };
              if (data.contains("path") && !data["path"].is_string())
                  return fail(response, 400, "Nilai gangguan tidak valid");
              fault.path = data.value("path", fault.path);
              // times sets remaining, and when absent it stays -1, meaning every request. A call
              // with no values passes but is dropped by addFault, yet still gets ok.
              if (!number("delayMs", 1, 3600 * 1000, fault.delayMs) ||
                  !number("status", 100, 599, fault.status) ||
                  !number("times", 1, 1000000, fault.remaining) || !flag("cut", fault.cut) ||
                  !flag("stall", fault.stall) || !flag("html", fault.html))
                  return fail(response, 400, "Nilai gangguan tidak valid");
              addFault(fault);
              ok(response, json::object());
          });
    admin("DELETE", "/__admin/fault",
          [this](const httplib::Request &, httplib::Response &response, const json &) {
              clearFaults();
              ok(response, json::object());
          });
    admin("POST", "/__admin/expire-tokens",
          [this](const httplib::Request &, httplib::Response &response, const json &) {
              // Every session gets expiry 0, so each bearer token fails member on its next use.
              db.exec("UPDATE session SET expires = 0");
              ok(response, json::object());
          });
    admin("POST", R"(/__admin/approve/([^/]+))",
          [this](const httplib::Request &request, httplib::Response &response, const json &) {
              // The captured path segment is the username. An unknown name updates nothing and
              // still gets ok.
              db.exec("UPDATE users SET pending = 0 WHERE username = ?",
                      {request.matches[1].str()});
              ok(response, json::object());
          });
    // How many requests so far began with `prefix` ("GET /topup/"), for tests that check a client
    // stopped asking.
    server.Get(
        "/__admin/hits", [this](const httplib::Request &request, httplib::Response &response) {
            // A missing prefix parameter gives "", which counts every recorded hit. Hits hold
            // method and path without the query.
            const std::string prefix = request.get_param_value("prefix");
            std::lock_guard guard(m_hitMutex);
            const auto count =
                std::count_if(m_hits.begin(), m_hits.end(),
                              [&](const std::string &hit) { return hit.rfind(prefix, 0) == 0; });
            ok(response, {{"hits", count}});
        });
    server.Get("/__admin/health", [](const httplib::Request &, httplib::Response &response) {
        ok(response, {{"status", "ok"}});
    });
}

}  // namespace service
