/*
 * Serves the member-facing routes: borrowing a library holding, renting a book for tokens, the
 * koleksi entries those create, loan, rental and physical-transaction histories, the wishlist, and
 * reading reports with their review and statistics. Each handler first resolves the caller with
 * s.member, and body-reading handlers then parse with Service::body; when either yields nothing,
 * that call has already answered and the handler returns. Shared lambdas turn database rows into
 * response JSON and are captured by value into the handlers, while they hold s by reference. A
 * koleksi entry counts as active only while its habis is later than now, and that single test
 * gates both borrowing and renting.
 */
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "paging.h"
#include "service.h"

namespace service {

namespace {

using httplib::Request;
using httplib::Response;

// Wraps a complete list as a single page: both totals are the item count, it is page 1 of 1, and
// there is no next or previous page. The limit is always reported as 100, so a list of 250 items
// still shows limit 100 with totalPage 1.
json pagedAll(const json &items) {
    return {{"totalAllData", items.size()},
            {"totalData", items.size()},
            {"limit", 100},
            {"totalPage", 1},
            {"currentPage", 1},
            {"lastPage", 1},
            {"nextPage", nullptr},
            {"previousPage", nullptr},
            {"payload", items}};
}

// Far beyond the pages of any book here.
constexpr int64_t maxReportedPage = 100000;

// Keeps the first ten characters of an ISO timestamp, its YYYY-MM-DD part, so it can serve as a
// per-day key. A string shorter than ten characters comes back whole.
std::string dateOf(const std::string &iso) {
    return iso.substr(0, 10);
}

}  // namespace

void registerMemberRoutes(Service &s) {
    httplib::Server &server = s.server;

    // The member's copy of a book, as collection entries and rentals carry it.
    const auto bukuAnggota = [&s](const std::string &id, const std::string &bukuId,
                                  const std::string &created) {
        // Every field is copied from the book's JSON, with category, publisher and language
        // flattened to a single name each. createdAt and updatedAt both take the entry's creation
        // time, because the entry has no separate update time.
        const json buku = s.bukuJson(bukuId);
        return json{{"id", id},
                    {"namaKategori", buku["kategori"]["nama"]},
                    {"namaPenerbit", buku["penerbit"]["nama"]},
                    {"judul", buku["judul"]},
                    {"sinopsis", buku["sinopsis"]},
                    {"tahunTerbit", buku["tahunTerbit"]},
                    {"isbn", buku["isbn"]},
                    {"eIsbn", buku["eIsbn"]},
                    {"bahasa", buku["bahasa"]["bahasaResmi"]},
                    {"penulis", buku["penulis"]},
                    {"ilustrator", buku["ilustrator"]},
                    {"assetSampulId", buku["assetSampulId"]},
                    {"assetBukuId", buku["assetBukuId"]},
                    {"jumlahHalaman", buku["jumlahHalaman"]},
                    {"createdAt", created},
                    {"updatedAt", created}};
    };
    // Returns the member's koleksi row for this book only if habis is still after now. habis and
    // isoNow() are compared as text, which orders them by time as long as both share the same
    // timestamp format. /pinjam, /sewa and /koleksi/check all rely on this test.
    const auto activeEntry = [&s](const json &user, const std::string &bukuId) {
        return s.db.row("SELECT * FROM koleksi WHERE user_id = ? AND buku_id = ? AND habis > ?",
                        {user["id"], bukuId, isoNow()});
    };
    // Looks the holding up again by holding_id, so a loan whose holding is gone still renders,
    // with bukuPerpust set to null. updatedAt mirrors created_at because a loan row stores no
    // update time.
    const auto loanJson = [&s](const json &loan, const json &user) {
        const std::optional<json> holding =
            s.db.row("SELECT * FROM holding WHERE id = ?", {loan["holding_id"]});
        return json{{"id", loan["id"]},
                    {"createdAt", loan["created_at"]},
                    {"updatedAt", loan["created_at"]},
                    {"tanggalPinjam", loan["mulai"]},
                    {"tanggalKembali", loan["kembali"]},
                    {"user", s.userJson(user)},
                    {"bukuPerpust", holding ? s.holdingJson(*holding, true) : json()}};
    };
    // The member's copy is given the id "ba-" plus the rental id. This is the same id /sewa
    // inserts into koleksi, so the bukuAnggota here and the one /koleksi lists share one id.
    const auto rentalJson = [&s, bukuAnggota](const json &rental, const json &user) {
        return json{{"id", rental["id"]},
                    {"createdAt", rental["created_at"]},
                    {"updatedAt", rental["created_at"]},
                    // The tokens paid, as the scheme charged them; not in hundredths as a
                    // book's "hargaSewa" is.
                    {"hargaSewa", rental["harga"]},
                    {"tanggalSewa", rental["mulai"]},
                    {"tanggalHabisSewa", rental["habis"]},
                    {"user", s.userJson(user)},
                    {"bukuAnggota", bukuAnggota("ba-" + rental["id"].get<std::string>(),
                                                rental["buku_id"], rental["created_at"])}};
    };

    // The order is: member, body, then the database lock, then the holding, duplicate and stock
    // checks, and only then the writes. Because the lock is taken before the checks, the check of
    // siap and its decrement happen under one lock.
    server.Post("/pinjam", [&s, activeEntry, loanJson](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::optional<json> data = Service::body(request, response);
        if (!data)
            return;
        auto lock = s.db.lock();
        const std::optional<json> holding =
            s.db.row("SELECT * FROM holding WHERE id = ?",
                     {data->value("bukuPerpustakaanId", std::string())});
        if (!holding)
            return Service::fail(response, 404, "Buku tidak ditemukan");
        // Duplicates are matched by buku_id, not by holding. An active rental of the same book, or
        // a loan of any holding of it, therefore blocks this loan.
        if (activeEntry(*user, (*holding)["buku_id"]))
            return Service::fail(response, 409, "Buku sudah ada di koleksi Anda");
        // A holding needs a positive siap; a value of 0 or less is refused before anything is
        // written.
        if ((*holding)["siap"].get<int64_t>() <= 0)
            return Service::fail(response, 400, "Stok buku untuk dipinjam sedang habis");
        const std::string id = newId("pinjam");
        const std::string now = isoNow();
        // The due time is 14 × 86400 = 1,209,600 seconds after now. It becomes both the loan's
        // kembali and the koleksi entry's habis, so the entry stops counting as active at the due
        // time.
        const std::string due = isoNow(14 * 86400);
        // The three writes form one borrow: one fewer siap on the holding, the pinjam row, and an
        // active koleksi entry.
        s.db.exec("UPDATE holding SET siap = siap - 1 WHERE id = ?", {(*holding)["id"]});
        s.db.exec("INSERT INTO pinjam VALUES (?, ?, ?, ?, ?, ?)",
                  {id, (*user)["id"], (*holding)["id"], now, due, now});
        // The koleksi entry records the holding and library, with tipe 'Pinjam' and harga stored
        // as the text '0'.
        s.db.exec("INSERT INTO koleksi VALUES (?, ?, ?, ?, ?, 'Pinjam', '0', ?, ?)",
                  {newId("koleksi"), (*user)["id"], (*holding)["perpustakaan_id"],
                   (*holding)["buku_id"], (*holding)["id"], due, now});
        // The response is built from the pinjam row read back after the insert, not from the
        // values just bound.
        Service::ok(response, loanJson(*s.db.row("SELECT * FROM pinjam WHERE id = ?", {id}), *user),
                    201);
    });

    // Renting spends the member's tokens under the database lock and creates a "ba-"-prefixed
    // koleksi entry that expires when the chosen scheme's days have run out.
    server.Post("/sewa", [&s, activeEntry, rentalJson](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::optional<json> data = Service::body(request, response);
        if (!data)
            return;
        const std::string bukuId = data->value("bukuId", std::string());
        auto lock = s.db.lock();
        // A given skemaSewaId must belong to bukuId. Without one, the scheme with the smallest
        // hari is chosen. Either way, no matching scheme means a 404.
        const std::optional<json> skema =
            data->contains("skemaSewaId")
                ? s.db.row("SELECT * FROM skema_sewa WHERE id = ? AND buku_id = ?",
                           {data->value("skemaSewaId", std::string()), bukuId})
                : s.db.row("SELECT * FROM skema_sewa WHERE buku_id = ? ORDER BY hari LIMIT 1",
                           {bukuId});
        if (!skema)
            return Service::fail(response, 404, "Skema sewa tidak ditemukan");
        if (activeEntry(*user, bukuId))
            return Service::fail(response, 409, "Buku sudah ada di koleksi Anda");
        const int64_t harga = (*skema)["harga"];
        // The balance is compared as a double. A balance of 49.5 against a harga of 50 is refused.
        if ((*user)["token"].get<double>() < double(harga))
            return Service::fail(response, 400, "Saldo token Anda tidak cukup");
        const std::string id = newId("sewa");
        const std::string now = isoNow();
        // The rental ends hari × 86400 seconds after now; a 7-day scheme gives 604,800 seconds.
        const std::string end = isoNow((*skema)["hari"].get<int64_t>() * 86400);
        // The library is the one in the member's most recent akses row by last. When there is
        // none, the user's own perpustakaan_id is used instead, as chosen in the koleksi insert
        // below.
        const std::optional<json> library = s.db.row(
            "SELECT perpustakaan_id FROM akses WHERE user_id = ? ORDER BY last DESC LIMIT 1",
            {(*user)["id"]});
        // The deduction happens under the same lock as the balance check above, so both see the
        // same balance.
        s.db.exec("UPDATE users SET token = token - ? WHERE id = ?", {harga, (*user)["id"]});
        s.db.exec("INSERT INTO sewa VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {id, (*user)["id"], bukuId, harga, now, end, now});
        // The koleksi entry's id is "ba-" plus the rental id, with a NULL holding, tipe 'Sewa' and
        // the price as decimal text.
        s.db.exec("INSERT INTO koleksi VALUES (?, ?, ?, ?, NULL, 'Sewa', ?, ?, ?)",
                  {"ba-" + id, (*user)["id"],
                   library ? (*library)["perpustakaan_id"] : (*user)["perpustakaan_id"], bukuId,
                   std::to_string(harga), end, now});
        // The user row is re-read after the deduction, so the response's user shows the new token
        // balance.
        const json fresh = *s.db.row("SELECT * FROM users WHERE id = ?", {(*user)["id"]});
        Service::ok(response, rentalJson(*s.db.row("SELECT * FROM sewa WHERE id = ?", {id}), fresh),
                    201);
    });

    // The captured path segment is a buku id. The route reports only the active entry's id, tipe
    // and expiry, and answers 404 both when there is no entry and when it has expired.
    server.Get(R"(/koleksi/check/([^/]+))",
               [&s, activeEntry](const Request &request, Response &response) {
                   const std::optional<json> user = s.member(request, response);
                   if (!user)
                       return;
                   const std::optional<json> entry = activeEntry(*user, request.matches[1].str());
                   if (!entry)
                       return Service::fail(response, 404, "Buku belum ada di koleksi Anda");
                   Service::ok(response, {{"id", (*entry)["id"]},
                                          {"tipe", (*entry)["tipe"]},
                                          {"waktuHabis", (*entry)["habis"]}});
               });

    // Lists the member's active entries in the library named by the path, newest first. An
    // optional tipe filter matches case-insensitively, so ?tipe=sewa matches 'Sewa'. The filter is
    // appended to the SQL while its value stays a bound parameter.
    server.Get(R"(/koleksi/([^/]+))", [&s, bukuAnggota](const Request &request,
                                                        Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        std::string sql =
            "SELECT * FROM koleksi WHERE user_id = ? AND perpustakaan_id = ? AND habis > ?";
        std::vector<json> params{(*user)["id"], request.matches[1].str(), isoNow()};
        if (request.has_param("tipe")) {
            sql += " AND lower(tipe) = lower(?)";
            params.push_back(request.get_param_value("tipe"));
        }
        json items = json::array();
        for (const json &entry : s.db.rows(sql + " ORDER BY created_at DESC", params))
            items.push_back(
                {{"id", entry["id"]},
                 {"createdAt", entry["created_at"]},
                 {"updatedAt", entry["created_at"]},
                 {"tipe", entry["tipe"]},
                 {"harga", entry["harga"]},
                 {"waktuHabis", entry["habis"]},
                 {"bukuAnggota", bukuAnggota(entry["id"], entry["buku_id"], entry["created_at"])},
                 {"bukuId", entry["buku_id"]}});
        json page = pagedAll(items);
        page["nextPage"] = nullptr;
        Service::ok(response, page);
    });

    // Finds a koleksi entry by its own id and the caller's user id, with no habis test, so an
    // expired entry still resolves here.
    server.Get(
        R"(/buku-anggota/([^/]+))", [&s, bukuAnggota](const Request &request, Response &response) {
            const std::optional<json> user = s.member(request, response);
            if (!user)
                return;
            const std::optional<json> entry =
                s.db.row("SELECT * FROM koleksi WHERE id = ? AND user_id = ?",
                         {request.matches[1].str(), (*user)["id"]});
            if (!entry)
                return Service::fail(response, 404, "Buku tidak ditemukan di koleksi Anda");
            Service::ok(response,
                        bukuAnggota((*entry)["id"], (*entry)["buku_id"], (*entry)["created_at"]));
        });

    // Every loan is rendered with the caller's own user JSON, newest first, in one page of
    // pagedAll.
    server.Get("/pinjam/my-history", [&s, loanJson](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        json items = json::array();
        for (const json &loan :
             s.db.rows("SELECT * FROM pinjam WHERE user_id = ? ORDER BY created_at DESC",
                       {(*user)["id"]}))
            items.push_back(loanJson(loan, *user));
        Service::ok(response, pagedAll(items));
    });

    // Every rental is rendered like the loans above, with the caller's own user JSON and newest
    // first. The koleksi ids come out "ba-"-prefixed through rentalJson.
    server.Get("/sewa/my-history", [&s, rentalJson](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        json items = json::array();
        for (const json &rental : s.db.rows(
                 "SELECT * FROM sewa WHERE user_id = ? ORDER BY created_at DESC", {(*user)["id"]}))
            items.push_back(rentalJson(rental, *user));
        Service::ok(response, pagedAll(items));
    });

    // Each row holds a complete JSON document as text, which is parsed and returned unchanged. The
    // query has no ORDER BY, so the order is whatever the database returns.
    server.Get("/transaksi-fisik/my-history", [&s](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        json items = json::array();
        for (const json &row :
             s.db.rows("SELECT data FROM transaksi_fisik WHERE user_id = ?", {(*user)["id"]}))
            items.push_back(json::parse(row["data"].get<std::string>()));
        Service::ok(response, pagedAll(items));
    });

    // Wishlist.
    const auto wishlistJson = [&s](const json &row) {
        // The holding is looked up again; if it is missing, bukuPerpustakaan is null. When found,
        // its katalogBukuPerpustakaan key is removed before the holding is returned.
        const std::optional<json> holding =
            s.db.row("SELECT * FROM holding WHERE id = ?", {row["holding_id"]});
        json book = holding ? s.holdingJson(*holding) : json();
        if (!book.is_null())
            book.erase("katalogBukuPerpustakaan");
        return json{{"id", row["id"]},
                    {"createdAt", row["created_at"]},
                    {"updatedAt", row["created_at"]},
                    {"bukuPerpustakaan", book}};
    };
    // An empty library lists the whole wishlist, because the clause ? = '' then holds for every
    // row. Otherwise only holdings of that perpustakaan_id are listed. The join with holding drops
    // wishlist rows whose holding no longer exists.
    const auto listWishlist = [&s, wishlistJson](const Request &request, Response &response,
                                                 const std::string &library) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        json list = json::array();
        for (const json &row :
             s.db.rows("SELECT w.* FROM wishlist w JOIN holding h ON h.id = w.holding_id WHERE "
                       "w.user_id = ? AND "
                       "(? = '' OR h.perpustakaan_id = ?) ORDER BY w.created_at DESC",
                       {(*user)["id"], library, library}))
            list.push_back(wishlistJson(row));
        Service::ok(response, {{"listWishlist", list}});
    };
    // An empty library argument means the wishlist across every library.
    server.Get("/wishlist", [listWishlist](const Request &request, Response &response) {
        listWishlist(request, response, "");
    });
    server.Get(R"(/wishlist/([^/]+))", [listWishlist](const Request &request, Response &response) {
        listWishlist(request, response, request.matches[1].str());
    });
    // The holding must exist. INSERT OR IGNORE skips an insert that would break a table
    // constraint. The response reads the row back by user and holding rather than by the new id,
    // so it shows whichever row is stored.
    server.Post("/wishlist", [&s, wishlistJson](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::optional<json> data = Service::body(request, response);
        if (!data)
            return;
        const std::string holding = data->value("bukuPerpustakaanId", std::string());
        if (!s.db.row("SELECT id FROM holding WHERE id = ?", {holding}))
            return Service::fail(response, 404, "Buku tidak ditemukan");
        s.db.exec("INSERT OR IGNORE INTO wishlist VALUES (?, ?, ?, ?)",
                  {newId("wishlist"), (*user)["id"], holding, isoNow()});
        Service::ok(
            response,
            wishlistJson(*s.db.row("SELECT * FROM wishlist WHERE user_id = ? AND holding_id = ?",
                                   {(*user)["id"], holding})),
            201);
    });
    // The number of rows deleted decides the answer: 0 gives a 404. On success, a fixed JSON body
    // is written directly instead of going through Service::ok.
    server.Delete("/wishlist", [&s](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::optional<json> data = Service::body(request, response);
        if (!data)
            return;
        const int removed =
            s.db.exec("DELETE FROM wishlist WHERE user_id = ? AND holding_id = ?",
                      {(*user)["id"], data->value("bukuPerpustakaanId", std::string())});
        if (removed == 0)
            return Service::fail(response, 404, "Buku tidak ada di wishlist");
        response.status = 200;
        response.set_content(R"({"statusCode":200,"message":"Success"})", "application/json");
    });

    // Reading reports, reading status, reviews and statistics.
    const auto bukuForReading = [&s](const std::string &bukuId) {
        // Returns null for an unknown book. Otherwise it returns a new object holding only the
        // listed keys of the book's JSON.
        const json buku = s.bukuJson(bukuId);
        if (buku.is_null())
            return buku;
        json result = json::object();
        for (const char *key :
             {"id", "judul", "jumlahHalaman", "tahunTerbit", "penulis", "hargaBeli", "hargaSewa",
              "namaPenerbitReal", "peringatan", "keterangan", "assetSampulId", "promo"})
            result[key] = buku[key];
        return result;
    };
    server.Post("/laporan-literasi/durasi-membaca",
                [&s](const Request &request, Response &response) {
                    const std::optional<json> user = s.member(request, response);
                    if (!user)
                        return;
                    const std::optional<json> data = Service::body(request, response);
                    if (!data)
                        return;
                    // bukuId must be a string and durasiHalaman a non-empty array. The book itself
                    // is not looked up here, so reports for any string id are stored.
                    const json pages = data->value("durasiHalaman", json());
                    if (!data->contains("bukuId") || !(*data)["bukuId"].is_string() ||
                        !pages.is_array() || pages.empty())
                        return Service::fail(response, 400, "Laporan membaca tidak lengkap");
                    // Every page is checked before any is kept: a page number of a book, and the
                    // seconds spent on it, at most a day.
                    std::vector<std::pair<int64_t, int64_t>> checked;
                    for (const json &page : pages) {
                        if (!page.is_object())
                            return Service::fail(response, 400, "Laporan membaca tidak valid");
                        // Page numbers are accepted from 1 to maxReportedPage, and durations from
                        // 1 to 24 × 3600 = 86,400 seconds. One bad element rejects the whole
                        // report before any row is written.
                        const std::optional<int64_t> halaman =
                            wholeAmount(page.value("halaman", json()), 1, maxReportedPage);
                        const std::optional<int64_t> durasi =
                            wholeAmount(page.value("durasi", json()), 1, 24 * 3600);
                        if (!halaman || !durasi)
                            return Service::fail(response, 400, "Laporan membaca tidak valid");
                        checked.emplace_back(*halaman, *durasi);
                    }
                    // Each checked pair becomes its own laporan row with its own timestamp. A page
                    // that appears twice in one report therefore yields two rows, and both count
                    // toward that page's total later.
                    for (const auto &[halaman, durasi] : checked)
                        s.db.exec("INSERT INTO laporan VALUES (?, ?, ?, ?, ?)",
                                  {(*user)["id"], (*data)["bukuId"], halaman, durasi, isoNow()});
                    // tersimpan is the number of rows just inserted.
                    Service::ok(response, {{"tersimpan", checked.size()}}, 201);
                });

    // Durations are grouped by page in insertion order. Each page from 1 to jumlahHalaman counts
    // as read once its summed seconds reach s.options.pageReadSeconds; reported pages beyond the
    // book's length are ignored. For example, with pageReadSeconds 30, reports of 20 and 15 for
    // page 3 make 35 and mark it read. With 3 of 10 pages read, the percentage is 30.0.
    server.Post(R"(/poin-membaca/cek-status/([^/]+))", [&s, bukuForReading](const Request &request,
                                                                            Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::string bukuId = request.matches[1].str();
        const json buku = bukuForReading(bukuId);
        if (buku.is_null())
            return Service::fail(response, 404, "Buku tidak ditemukan");
        std::map<int64_t, std::vector<int64_t>> perPage;
        for (const json &row :
             s.db.rows("SELECT halaman, durasi FROM laporan WHERE user_id = ? AND "
                       "buku_id = ? ORDER BY rowid",
                       {(*user)["id"], bukuId}))
            perPage[row["halaman"]].push_back(row["durasi"]);
        const int64_t total = buku["jumlahHalaman"].get<int64_t>();
        json read = json::array(), unread = json::array(), detail = json::array();
        for (int64_t page = 1; page <= total; ++page) {
            int64_t sum = 0;
            for (int64_t seconds : perPage[page])
                sum += seconds;
            const bool done = sum >= s.options.pageReadSeconds;
            (done ? read : unread).push_back(page);
            // detail lists only pages that have at least one report, including those still below
            // the threshold.
            if (!perPage[page].empty())
                detail.push_back({{"halaman", page},
                                  {"durasi", perPage[page]},
                                  {"totalDurasi", sum},
                                  {"statusHalaman", done}});
        }
        // A book with 0 pages reports 0.0 percent rather than dividing by zero.
        Service::ok(response, {{"buku", buku},
                               {"persentaseBacaBuku",
                                total > 0 ? 100.0 * double(read.size()) / double(total) : 0.0},
                               {"totalHalaman", total},
                               {"halamanDibaca", read},
                               {"jmlHalamanDibaca", read.size()},
                               {"halamanBelumDibaca", unread},
                               {"jmlHalamanBelumDibaca", unread.size()},
                               {"detail", detail}});
    });

    // The reviewer is the user JSON from userJson(user, false) with role, penerbit and both
    // timestamps removed.
    const auto reviewJson = [&s, bukuForReading](const json &user, const std::string &bukuId,
                                                 const json &text) {
        json reviewer = s.userJson(user, false);
        reviewer.erase("role");
        reviewer.erase("penerbit");
        reviewer.erase("createdAt");
        reviewer.erase("updatedAt");
        return json{{"user", reviewer}, {"buku", bukuForReading(bukuId)}, {"resensi", text}};
    };
    // Reads the caller's review of the book named in the path; 404 when none is stored.
    server.Get(R"(/poin-membaca/resensi/([^/]+))", [&s, reviewJson](const Request &request,
                                                                    Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::optional<json> review =
            s.db.row("SELECT teks FROM resensi WHERE user_id = ? AND buku_id = ?",
                     {(*user)["id"], request.matches[1].str()});
        if (!review)
            return Service::fail(response, 404, "Belum ada resensi");
        Service::ok(response, reviewJson(*user, request.matches[1].str(), (*review)["teks"]));
    });
    // A review consisting only of spaces, tabs or line breaks is refused, and the book must exist.
    // INSERT OR REPLACE replaces any stored row the new one conflicts with under the table's
    // constraints. The response is built from the text sent rather than from a re-read.
    server.Post(R"(/poin-membaca/resensi/([^/]+))",
                [&s, reviewJson](const Request &request, Response &response) {
                    const std::optional<json> user = s.member(request, response);
                    if (!user)
                        return;
                    const std::optional<json> data = Service::body(request, response);
                    if (!data)
                        return;
                    const std::string text = data->value("resensi", std::string());
                    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
                        return Service::fail(response, 400, "Resensi tidak boleh kosong");
                    const std::string bukuId = request.matches[1].str();
                    if (s.bukuJson(bukuId).is_null())
                        return Service::fail(response, 404, "Buku tidak ditemukan");
                    s.db.exec("INSERT OR REPLACE INTO resensi VALUES (?, ?, ?, ?)",
                              {(*user)["id"], bukuId, text, isoNow()});
                    Service::ok(response, reviewJson(*user, bukuId, text), 201);
                });

    // Sums reported seconds by the date part of each laporan waktu. It then lists the last days
    // dates, oldest first and ending today, where days comes from the query as 7 when absent and
    // kept within 1 to 90. With days=3 the list is today-2, today-1 and today, and a date without
    // reports shows 0. Dates follow whatever clock zone isoNow uses.
    server.Get(
        "/laporan-literasi/statistik-durasi", [&s](const Request &request, Response &response) {
            const std::optional<json> user = s.member(request, response);
            if (!user)
                return;
            const int64_t days = boundedParam(request, "days", 7, 1, 90);
            std::map<std::string, int64_t> perDay;
            for (const json &row :
                 s.db.rows("SELECT waktu, durasi FROM laporan WHERE user_id = ?", {(*user)["id"]}))
                perDay[dateOf(row["waktu"])] += row["durasi"].get<int64_t>();
            json list = json::array();
            for (int64_t back = days - 1; back >= 0; --back) {
                const std::string day = dateOf(isoNow(-back * 86400));
                list.push_back({{"tanggal", day}, {"totalDurasi", perDay[day]}});
            }
            Service::ok(response, {{"listData", list}});
        });

    // Counts the distinct books the member reported on per category name, taken from the stored
    // book JSON at kategori.nama. Categories are sorted by that count, highest first, then by
    // name.
    server.Get(
        "/laporan-literasi/statistik-kategori", [&s](const Request &request, Response &response) {
            const std::optional<json> user = s.member(request, response);
            if (!user)
                return;
            json list = json::array();
            for (const json &row : s.db.rows("SELECT json_extract(b.data, '$.kategori.nama') AS "
                                             "kategori, COUNT(DISTINCT l.buku_id) AS jumlah "
                                             "FROM laporan l JOIN buku b ON b.id = l.buku_id WHERE "
                                             "l.user_id = ? GROUP BY kategori "
                                             "ORDER BY jumlah DESC, kategori",
                                             {(*user)["id"]}))
                list.push_back({{"kategori", row["kategori"]}, {"jumlah", row["jumlah"]}});
            Service::ok(response, {{"listData", list}});
        });

    server.Get("/laporan-literasi/ringkasan-anggota",
               [&s](const Request &request, Response &response) {
                   const std::optional<json> user = s.member(request, response);
                   if (!user)
                       return;
                   // buku_id || '#' || halaman counts each page of each book once: page 5 of two
                   // books counts twice, while the same page reported twice counts once. An
                   // aggregate without GROUP BY always returns one row, and COALESCE turns the sum
                   // over no rows into 0.
                   const json summary = *s.db.row(
                       "SELECT COUNT(DISTINCT buku_id) AS buku, COUNT(DISTINCT buku_id || '#' || "
                       "halaman) AS halaman, "
                       "COALESCE(SUM(durasi), 0) AS durasi FROM laporan WHERE user_id = ?",
                       {(*user)["id"]});
                   Service::ok(response, {{"totalBukuDibaca", summary["buku"]},
                                          {"totalHalamanDibaca", summary["halaman"]},
                                          {"totalDurasiMembaca", summary["durasi"]}});
               });
}

}  // namespace service
