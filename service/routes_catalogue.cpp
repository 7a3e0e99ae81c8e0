/*
 * Registers the catalogue's HTTP GET routes on the service's server. These cover campus
 * catalogues, newest, popular and recently read holdings, a filtered and paged campus search,
 * single holdings and books, languages, rental schemes, and public and member-only asset files.
 * Every handler except the public asset route first calls s.member and returns when it yields
 * nothing. Rows come from s.db and are shaped through s.holdingJson or parsed from stored JSON,
 * then answered with Service::ok or Service::fail. The helpers in the anonymous namespace serve
 * the search route, which builds one FROM clause alongside a parameter list kept in placeholder
 * order.
 */
#include <charconv>
#include <limits>
#include <optional>

#include "paging.h"
#include "seed.h"
#include "service.h"

namespace service {

namespace {

using httplib::Request;
using httplib::Response;

// Books a catalogue page holds unless the request asks for another limit, and the most it may.
constexpr int64_t bookPageSize = 12;
constexpr int64_t maxPageSize = 100;

// Lower case as SQLite's lower() makes it: ASCII letters only, other bytes as they are.
std::string asciiLower(std::string text) {
    // Only the bytes 'A' to 'Z' change, so multi-byte UTF-8 sequences pass through untouched and a
    // needle compares as lower(b.judul) does in SQL.
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// The characters of a UTF-8 text, or nothing when it is not well-formed UTF-8.
std::optional<size_t> utf8Length(const std::string &text) {
    size_t characters = 0;
    // characters grows once per sequence, because i jumps by the sequence length: "a\xC3\xA9"
    // counts 'a' as one and the two-byte sequence as one, giving 2.
    for (size_t i = 0; i < text.size(); ++characters) {
        const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(i);
        size_t length = 0;
        // The bounds of the byte after the lead: no overlong forms, surrogates or code points
        // past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0 the second byte must be at least 0xA0, which rejects overlong forms.
            // After 0xED it may be at most 0x9F, which rejects surrogates.
            low = lead == 0xE0 ? 0xA0 : low;
            high = lead == 0xED ? 0x9F : high;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After 0xF0 the second byte must be at least 0x90, which rejects overlong forms.
            // After 0xF4 it may be at most 0x8F, which keeps code points at or below U+10FFFF.
            low = lead == 0xF0 ? 0x90 : low;
            high = lead == 0xF4 ? 0x8F : high;
        } else {
            return std::nullopt;
        }
        // A sequence cut short by the end of the text fails here rather than reading past the
        // string.
        if (i + length > text.size())
            return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = byte(i + k);
            // Only the first continuation byte uses the narrowed bounds; later ones need the plain
            // 0x80 to 0xBF range.
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return std::nullopt;
        }
        i += length;
    }
    return characters;
}

// A text as one FTS5 string: in double quotes, its own double quotes doubled, so that nothing a
// member types is read as query syntax.
std::string ftsString(const std::string &text) {
    // For example, ab"c becomes "ab""c", with the surrounding quotes.
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

// Whether the search index finds every book holding `needle`. It holds runs of three
// characters, so a shorter text, or one that is not UTF-8, is matched by reading every book.
bool indexFinds(const std::string &needle) {
    const std::optional<size_t> characters = utf8Length(needle);
    // A two-character needle such as "ab" gives false, so the route filters it with instr alone.
    return characters && *characters >= 3;
}

// A whole number written in decimal, optionally signed; beyond 64 bits it is the nearest bound.
std::optional<int64_t> wholeNumber(const std::string &text) {
    const char *begin = text.data();
    const char *end = begin + text.size();
    int64_t value = 0;
    // from_chars takes a leading minus but no plus sign or spaces, so "+1990" or " 1990" ends as
    // nullopt.
    const auto [stop, error] = std::from_chars(begin, end, value);
    // stop != end rejects trailing characters, as in "1990a"; invalid_argument covers text with no
    // digits at the start.
    if (text.empty() || stop != end || error == std::errc::invalid_argument)
        return std::nullopt;
    // On overflow from_chars leaves value unchanged, so the text's sign picks the bound:
    // "-99999999999999999999" gives the int64 minimum.
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<int64_t>::min()
                                   : std::numeric_limits<int64_t>::max();
    return value;
}

}  // namespace

void registerCatalogueRoutes(Service &s) {
    httplib::Server &server = s.server;
    // Runs a holding query and maps each row through s.holdingJson. It holds s by reference, so
    // the service must outlive the server's handlers that copy it.
    const auto holdings = [&s](const std::string &sql, const std::vector<json> &params) {
        json list = json::array();
        for (const json &row : s.db.rows(sql, params))
            list.push_back(s.holdingJson(row));
        return list;
    };

    server.Get(
        R"(/katalog-buku-perpustakaan/([^/]+))", [&s](const Request &request, Response &response) {
            if (!s.member(request, response))
                return;
            // The stored JSON of each catalogue row is parsed whole, in urutan order. totalAllData
            // is just the list's size, with no paging.
            json list = json::array();
            for (const json &row :
                 s.db.rows("SELECT data FROM katalog WHERE perpustakaan_id = ? ORDER BY urutan",
                           {request.matches[1].str()}))
                list.push_back(json::parse(row["data"].get<std::string>()));
            Service::ok(response,
                        {{"totalAllData", list.size()}, {"listKatalogBukuPerpustakaan", list}});
        });

    server.Get(R"(/buku-perpustakaan/terbaru/([^/]+))", [&s, holdings](const Request &request,
                                                                       Response &response) {
        if (!s.member(request, response))
            return;
        Service::ok(response,
                    {{"listData", holdings("SELECT * FROM holding WHERE perpustakaan_id = ? "
                                           "ORDER BY created_at DESC, id LIMIT 10",
                                           {request.matches[1].str()})}});
    });

    server.Get(R"(/buku-perpustakaan/terpopuler/([^/]+))", [&s, holdings](const Request &request,
                                                                          Response &response) {
        if (!s.member(request, response))
            return;
        // A window of days counts the loans made in it on top of the seeded ranking.
        const int64_t days = boundedParam(request, "days", 0, 0, 3650);
        // since is now minus days times 86400 seconds; for days=7 it lies 604800 seconds back.
        const std::string since = isoNow(-days * 86400);
        // When days is 0, the "? = 0" test counts every loan and since is unused. Each counted
        // loan adds 10, so popularity 5 with 2 loans scores 25.
        Service::ok(response,
                    {{"listData",
                      holdings("SELECT h.* FROM holding h WHERE h.perpustakaan_id = ? ORDER BY "
                               "h.popularity + 10 * (SELECT COUNT(*) FROM pinjam p WHERE "
                               "p.holding_id = h.id AND (? = 0 OR p.created_at >= ?)) DESC, h.id "
                               "LIMIT 10",
                               {request.matches[1].str(), days, since})}});
    });

    server.Get(R"(/buku-perpustakaan/baru-dibaca/([^/]+))", [&s, holdings](const Request &request,
                                                                           Response &response) {
        // The member's row is kept so that the reading log can be narrowed to this member's id.
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        // The subquery keeps each book's latest waktu for this member, so a book read many times
        // appears once, most recent first.
        Service::ok(response,
                    {{"listData",
                      holdings("SELECT h.* FROM holding h JOIN (SELECT buku_id, MAX(waktu) AS w "
                               "FROM laporan WHERE user_id = ? GROUP BY buku_id) l ON l.buku_id = "
                               "h.buku_id WHERE h.perpustakaan_id = ? ORDER BY l.w DESC LIMIT 10",
                               {(*user)["id"], request.matches[1].str()})}});
    });

    // The campus catalogue, filtered, ordered and paged in SQL. Every value is bound as a
    // parameter, and text is matched as it stands: "%", "_" or quotes are no patterns.
    const bool searchIndex = hasSearchIndex(s.db);
    // searchIndex is decided once at registration and captured by value; it is not checked again
    // per request.
    server.Get(R"(/buku-perpustakaan/by-id/([^/]+))", [&s, searchIndex](const Request &request,
                                                                        Response &response) {
        if (!s.member(request, response))
            return;
        // An absent parameter gives nullopt, whereas "?q=" gives an empty string that still adds
        // its filters.
        const auto text = [&](const char *name) -> std::optional<std::string> {
            if (!request.has_param(name))
                return std::nullopt;
            return request.get_param_value(name);
        };
        // Searched texts in lower case, as they are compared, and up to a NUL, where a bound
        // text ends.
        const auto needle = [&](const char *name) -> std::optional<std::string> {
            std::optional<std::string> found = text(name);
            if (found)
                found = asciiLower(found->substr(0, found->find('\0')));
            return found;
        };
        const std::optional<std::string> q = needle("q");
        const std::optional<std::string> title = needle("buku[judul][lke]");
        // The index narrows a search to the books that may hold its text, and the comparisons
        // below decide as they would without it: it changes how fast, never what is found.
        std::string match;
        // q matches in any indexed column. The title is scoped to judul, so q="tol" with a title
        // of "ang" gives "tol" AND judul : "ang", each text quoted.
        if (searchIndex && q && indexFinds(*q))
            match = ftsString(*q);
        if (searchIndex && title && indexFinds(*title))
            match += (match.empty() ? "judul : " : " AND judul : ") + ftsString(*title);
        std::string from =
            " FROM holding h JOIN buku b ON b.id = h.buku_id WHERE h.perpustakaan_id = ?";
        std::vector<json> params{request.matches[1].str()};
        // The MATCH parameter goes right after the campus id, as its placeholder follows that one
        // in the text. Every later filter appends its text and values together, keeping ? and
        // params aligned. CROSS JOIN keeps SQLite from reordering the join away from buku first.
        if (!match.empty()) {
            // From the books the index gives to their holdings, rather than through every
            // holding of the campus.
            from =
                " FROM buku b CROSS JOIN holding h ON h.buku_id = b.id WHERE h.perpustakaan_id "
                "= ? AND b.id IN (SELECT id FROM buku_cari WHERE buku_cari MATCH ?)";
            params.push_back(match);
        }
        if (q) {
            from +=
                " AND (instr(lower(b.judul), ?) > 0 OR "
                "instr(lower(json_extract(b.data, '$.penulis')), ?) > 0)";
            // q is pushed twice, once for the title placeholder and once for the author
            // placeholder.
            params.push_back(*q);
            params.push_back(*q);
        }
        if (title) {
            from += " AND instr(lower(b.judul), ?) > 0";
            params.push_back(*title);
        }
        if (const auto section = text("katalogBukuPerpustakaanId")) {
            from += " AND h.katalog_id = ?";
            params.push_back(*section);
        }
        // Only the exact value "true" adds the pin filter.
        if (request.get_param_value("isPin") == "true")
            from += " AND h.is_pin = 1";
        // The parameter's presence alone adds the filter, whatever its value.
        if (request.has_param("buku[promo][noteql]"))
            from += " AND json_extract(b.data, '$.promo') IS NOT NULL";
        if (const auto language = text("bahasaId")) {
            from += " AND json_extract(b.data, '$.bahasa.id') = ?";
            params.push_back(*language);
        }
        const std::pair<const char *, const char *> yearBounds[] = {{"tahunMin", ">="},
                                                                    {"tahunMax", "<="}};
        // Each year bound adds one comparison. A bound such as tahunMin=abc fails the whole
        // request with 400 before any query runs.
        for (const auto &[name, comparison] : yearBounds) {
            const auto bound = text(name);
            if (!bound)
                continue;
            const std::optional<int64_t> year = wholeNumber(*bound);
            if (!year)
                return Service::fail(response, 400,
                                     std::string(name) + " harus berupa angka tahun");
            // The cast makes tahunTerbit compare as an integer whether the JSON holds it as text
            // or as a number.
            from += std::string(" AND CAST(json_extract(b.data, '$.tahunTerbit') AS INTEGER) ") +
                    comparison + " ?";
            params.push_back(*year);
        }
        // Only the value "1" limits the results to holdings with siap above zero.
        if (request.get_param_value("bisaDipinjam") == "1")
            from += " AND h.siap > 0";
        // A missing or unknown urut falls through to case-insensitive title order.
        const std::string sort = request.get_param_value("urut");
        // Every order ends on the id, so that pages never overlap or skip.
        const char *order =
            sort == "terbaru"
                ? " ORDER BY CAST(json_extract(b.data, '$.tahunTerbit') AS INTEGER) DESC, h.id"
            : sort == "terpopuler"
                ? " ORDER BY h.popularity + 10 * (SELECT COUNT(*) FROM pinjam p WHERE "
                  "p.holding_id = h.id) DESC, h.id"
                : " ORDER BY b.judul COLLATE NOCASE, h.id";
        const PageWindow window = pageWindow(request, bookPageSize, maxPageSize);
        // The lock is held across the count and the page query, so total and items are read under
        // the same lock until scope end.
        auto lock = s.db.lock();
        const int64_t total =
            s.db.row("SELECT COUNT(*) AS n" + from, params).value()["n"].get<int64_t>();
        json items = json::array();
        // The page query is skipped when the offset reaches total. For example, with size 12, page
        // 3 and total 20, the offset is 24, so items stay empty while total still reads 20.
        if ((window.page - 1) * window.size < total) {
            // params is copied so that LIMIT and OFFSET come last, matching their placeholders
            // after the filters.
            std::vector<json> paged = params;
            paged.push_back(window.size);
            paged.push_back((window.page - 1) * window.size);
            for (const json &row :
                 s.db.rows("SELECT h.*" + from + order + " LIMIT ? OFFSET ?", paged))
                items.push_back(s.holdingJson(row));
        }
        Service::ok(response, pagedReply(items, total, window));
    });

    server.Get(R"(/buku-perpustakaan/([^/]+))", [&s](const Request &request, Response &response) {
        if (!s.member(request, response))
            return;
        const std::optional<json> row =
            s.db.row("SELECT * FROM holding WHERE id = ?", {request.matches[1].str()});
        // A missing holding id answers 404 before any shaping.
        if (!row)
            return Service::fail(response, 404, "Buku tidak ditemukan");
        json holding = s.holdingJson(*row, true);
        // The holding reply carries the category without its dates.
        holding["buku"]["kategori"] = {{"id", holding["buku"]["kategori"]["id"]},
                                       {"nama", holding["buku"]["kategori"]["nama"]}};
        Service::ok(response, holding);
    });

    server.Get(R"(/buku/([^/]+)/sample)", [&s](const Request &request, Response &response) {
        if (!s.member(request, response))
            return;
        const std::string id = request.matches[1].str();
        // An unknown book answers 404 before any sample asset is ensured.
        if (!s.db.row("SELECT id FROM buku WHERE id = ?", {id}))
            return Service::fail(response, 404, "Buku tidak ditemukan");
        // The sample is ensured first and only then served from its asset path.
        s.ensureBookAsset(id + "-sample.pdf");
        s.serveFile(response, s.assetPath(id + "-sample.pdf"), "application/pdf",
                    s.options.chunkedBooks);
    });

    server.Get(R"(/buku/([^/]+))", [&s](const Request &request, Response &response) {
        if (!s.member(request, response))
            return;
        const json buku = s.bukuJson(request.matches[1].str());
        // A null from bukuJson is taken as not found.
        if (buku.is_null())
            return Service::fail(response, 404, "Buku tidak ditemukan");
        Service::ok(response, buku);
    });

    server.Get("/bahasa", [&s](const Request &request, Response &response) {
        if (!s.member(request, response))
            return;
        json list = json::array();
        for (const json &row :
             s.db.rows("SELECT data FROM doc WHERE kind = 'bahasa' ORDER BY urutan"))
            list.push_back(json::parse(row["data"].get<std::string>()));
        Service::ok(response, {{"listBahasa", list}});
    });

    server.Get("/skema-sewa", [&s](const Request &request, Response &response) {
        if (!s.member(request, response))
            return;
        json list = json::array();
        // Schemes come in ascending hari order, renamed on the way out: harga becomes hargaToken
        // and hari becomes durasiHari.
        for (const json &row : s.db.rows("SELECT * FROM skema_sewa WHERE buku_id = ? ORDER BY hari",
                                         {request.get_param_value("bukuId")}))
            list.push_back({{"id", row["id"]},
                            {"nama", row["nama"]},
                            {"hargaToken", row["harga"]},
                            {"durasiHari", row["hari"]}});
        Service::ok(response, {{"listSkemaSewa", list}});
    });

    // Public images: covers, logos, banners, icons and profile photos.
    server.Get(R"(/asset/public/([^/]+))", [&s](const Request &request, Response &response) {
        // This route makes no member check; a row with public other than 1 answers 404 here.
        const std::optional<json> asset =
            s.db.row("SELECT * FROM asset WHERE id = ? AND public = 1", {request.matches[1].str()});
        if (!asset)
            return Service::fail(response, 404, "Berkas tidak ditemukan");
        s.ensureBookAsset((*asset)["file"]);
        // Public images are never served chunked, unlike book files, which follow
        // options.chunkedBooks.
        s.serveFile(response, s.assetPath((*asset)["file"]), (*asset)["type"], false);
    });

    // Book files, for members whose collection holds the book.
    server.Get(R"(/asset/([^/]+))", [&s](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::string id = request.matches[1].str();
        const std::optional<json> asset = s.db.row("SELECT * FROM asset WHERE id = ?", {id});
        if (!asset)
            return Service::fail(response, 404, "Berkas tidak ditemukan");
        // Public assets skip the ownership check and go straight to serving.
        if ((*asset)["public"].get<int64_t>() == 0) {
            // The book id is the asset id with its last five characters dropped, the length of
            // "-file"; for example, "b12-file" gives "b12".
            const std::string bukuId = id.substr(0, id.size() - std::string("-file").size());
            // Ownership needs a koleksi row for this member and book whose habis is null or later
            // than isoNow().
            const bool owned = s.db.row(
                                       "SELECT 1 FROM koleksi WHERE user_id = ? AND buku_id = ? "
                                       "AND (habis IS NULL OR "
                                       "habis > ?)",
                                       {(*user)["id"], bukuId, isoNow()})
                                   .has_value();
            if (!owned)
                return Service::fail(response, 403, "Buku belum ada di koleksi Anda");
            // The large book is ensured only on this owned, non-public path, before the asset
            // itself.
            if (bukuId == largeBookId)
                s.ensureLargeBook();
        }
        s.ensureBookAsset((*asset)["file"]);
        s.serveFile(response, s.assetPath((*asset)["file"]), (*asset)["type"],
                    s.options.chunkedBooks);
    });
}

}  // namespace service
