#include <algorithm>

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

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

void registerCatalogueRoutes(Service &s) {
    httplib::Server &server = s.server;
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
        const std::string since = isoNow(-days * 86400);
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
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        Service::ok(response,
                    {{"listData",
                      holdings("SELECT h.* FROM holding h JOIN (SELECT buku_id, MAX(waktu) AS w "
                               "FROM laporan WHERE user_id = ? GROUP BY buku_id) l ON l.buku_id = "
                               "h.buku_id WHERE h.perpustakaan_id = ? ORDER BY l.w DESC LIMIT 10",
                               {(*user)["id"], request.matches[1].str()})}});
    });

    server.Get(R"(/buku-perpustakaan/by-id/([^/]+))", [&s](const Request &request,
                                                           Response &response) {
        if (!s.member(request, response))
            return;
        std::string sql =
            "SELECT h.*, b.judul AS judul, b.data AS buku FROM holding h JOIN buku b ON b.id = "
            "h.buku_id "
            "WHERE h.perpustakaan_id = ?";
        std::vector<json> params{request.matches[1].str()};
        const auto like = [&](const char *name, const std::string &expression) {
            if (request.has_param(name) && !request.get_param_value(name).empty()) {
                sql += " AND " + expression;
                params.push_back("%" + lower(request.get_param_value(name)) + "%");
            }
        };
        if (request.has_param("q") && !request.get_param_value("q").empty()) {
            const std::string pattern = "%" + lower(request.get_param_value("q")) + "%";
            sql +=
                " AND (lower(b.judul) LIKE ? OR lower(json_extract(b.data, '$.penulis')) LIKE ?)";
            params.push_back(pattern);
            params.push_back(pattern);
        }
        like("buku[judul][lke]", "lower(b.judul) LIKE ?");
        if (request.has_param("katalogBukuPerpustakaanId")) {
            sql += " AND h.katalog_id = ?";
            params.push_back(request.get_param_value("katalogBukuPerpustakaanId"));
        }
        if (request.get_param_value("isPin") == "true")
            sql += " AND h.is_pin = 1";
        if (request.has_param("buku[promo][noteql]"))
            sql += " AND json_extract(b.data, '$.promo') IS NOT NULL";
        if (request.has_param("bahasaId")) {
            sql += " AND json_extract(b.data, '$.bahasa.id') = ?";
            params.push_back(request.get_param_value("bahasaId"));
        }
        if (request.has_param("tahunMin")) {
            sql += " AND CAST(json_extract(b.data, '$.tahunTerbit') AS INT) >= ?";
            params.push_back(boundedParam(request, "tahunMin", 0, 0, 9999));
        }
        if (request.has_param("tahunMax")) {
            sql += " AND CAST(json_extract(b.data, '$.tahunTerbit') AS INT) <= ?";
            params.push_back(boundedParam(request, "tahunMax", 9999, 0, 9999));
        }
        if (request.get_param_value("bisaDipinjam") == "1")
            sql += " AND h.siap > 0";
        const std::string order = request.get_param_value("urut");
        sql += order == "terbaru"      ? " ORDER BY h.created_at DESC, h.id"
               : order == "terpopuler" ? " ORDER BY h.popularity DESC, h.id"
                                       : " ORDER BY b.judul, h.id";
        json items = json::array();
        for (const json &row : s.db.rows(sql, params))
            items.push_back(s.holdingJson(row));
        Service::ok(response, pagedReply(items, pageWindow(request, bookPageSize, maxPageSize)));
    });

    server.Get(R"(/buku-perpustakaan/([^/]+))", [&s](const Request &request, Response &response) {
        if (!s.member(request, response))
            return;
        const std::optional<json> row =
            s.db.row("SELECT * FROM holding WHERE id = ?", {request.matches[1].str()});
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
        if (!s.db.row("SELECT id FROM buku WHERE id = ?", {id}))
            return Service::fail(response, 404, "Buku tidak ditemukan");
        s.serveFile(response, s.assetPath(id + "-sample.pdf"), "application/pdf",
                    s.options.chunkedBooks);
    });

    server.Get(R"(/buku/([^/]+))", [&s](const Request &request, Response &response) {
        if (!s.member(request, response))
            return;
        const json buku = s.bukuJson(request.matches[1].str());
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
        const std::optional<json> asset =
            s.db.row("SELECT * FROM asset WHERE id = ? AND public = 1", {request.matches[1].str()});
        if (!asset)
            return Service::fail(response, 404, "Berkas tidak ditemukan");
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
        if ((*asset)["public"].get<int64_t>() == 0) {
            const std::string bukuId = id.substr(0, id.size() - std::string("-file").size());
            const bool owned = s.db.row(
                                       "SELECT 1 FROM koleksi WHERE user_id = ? AND buku_id = ? "
                                       "AND (habis IS NULL OR "
                                       "habis > ?)",
                                       {(*user)["id"], bukuId, isoNow()})
                                   .has_value();
            if (!owned)
                return Service::fail(response, 403, "Buku belum ada di koleksi Anda");
            if (bukuId == largeBookId)
                s.ensureLargeBook();
        }
        s.serveFile(response, s.assetPath((*asset)["file"]), (*asset)["type"],
                    s.options.chunkedBooks);
    });
}

}  // namespace service
