/*
 * Registers the account, campus-library and access-right routes on the service's HTTP server. Most
 * handlers follow the same order: Service::member and/or Service::body first, returning at once
 * when either gives nothing, then work through s.db, then Service::ok or Service::fail. Handlers
 * that check rows and then write them take s.db.lock(), so no other request's statements run
 * between the check and the write. Library, faculty and banner records are stored as JSON text,
 * which is parsed and sent back unchanged.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "service.h"

namespace service {

namespace {

using httplib::Request;
using httplib::Response;

// Upper-cases byte by byte so campus codes match whatever case the client sends; "abc" becomes
// "ABC". In the C locale main sets, only a to z change.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Profile photos are named after their member ("foto-USERID-HEX"), so that deleting the account
// finds them all.
std::string photoPrefix(const json &userId) {
    // For id "abc" the prefix is "foto-abc-". get<std::string> throws when the id is not a string.
    return "foto-" + userId.get<std::string>() + "-";
}

// A missing key and a non-string value both count as missing, so a number sent for a text field
// fails validation before any query runs.
bool isText(const json &data, const char *key) {
    return data.contains(key) && data[key].is_string();
}

}  // namespace

void registerAccountRoutes(Service &s) {
    httplib::Server &server = s.server;

    // Only the Windows entry follows an option: --windows-version 3 gives versionCode 3 and
    // versionName "3.0.0". The other platforms are fixed.
    server.Post("/auth/validate", [&s](const Request &request, Response &response) {
        const json version = {
            {"android",
             {{"versionCode", 1}, {"versionName", "1.0.0"}, {"updatedAt", "2024-01-15"}}},
            {"iOS", {{"versionCode", 1}, {"versionName", "1.0.0"}, {"updatedAt", "2024-01-15"}}},
            {"macos", {{"versionCode", 1}, {"versionName", "1.0.0"}, {"updatedAt", "2024-01-15"}}},
            {"windows",
             {{"versionCode", s.options.windowsVersionCode},
              {"versionName", std::to_string(s.options.windowsVersionCode) + ".0.0"},
              {"updatedAt", "2024-06-01"}}}};
        // Without a token the versions alone; with one, it must be valid.
        if (Service::bearer(request).empty())
            return Service::ok(response, {{"user", nullptr}, {"version", version}});
        // With a token present, member decides; when it gives nothing, the handler writes nothing
        // more.
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        Service::ok(response, {{"user", s.userJson(*user)}, {"version", version}});
    });

    server.Post("/auth/login", [&s](const Request &request, Response &response) {
        const std::optional<json> data = Service::body(request, response);
        if (!data)
            return;
        if (!isText(*data, "username") || !isText(*data, "password"))
            return Service::fail(response, 400, "Username dan password wajib diisi");
        // The member is looked up by username alone, and the password is compared as a JSON value
        // afterwards. The checks run in order: wrong credentials (400), wrong campus (400), then a
        // pending account (403).
        const std::optional<json> user =
            s.db.row("SELECT * FROM users WHERE username = ?", {(*data)["username"]});
        if (!user || (*user)["password"] != (*data)["password"])
            return Service::fail(response, 400, "Username atau password salah");
        // A missing idPerpustakaan is read as an empty string and compared with the stored campus
        // id.
        if (data->value("idPerpustakaan", std::string()) != (*user)["perpustakaan_id"])
            return Service::fail(response, 400, "Akun tidak terdaftar di perguruan tinggi ini");
        if ((*user)["pending"].get<int64_t>() != 0)
            return Service::fail(response, 403,
                                 "Akun Anda belum disetujui oleh admin perguruan tinggi");
        json userJson = s.userJson(*user);
        // Tokens are issued only after every check has passed.
        Service::ok(response, {{"user", userJson}, {"token", s.issueTokens((*user)["id"])}});
    });

    server.Post("/auth/refresh", [&s](const Request &request, Response &response) {
        const std::optional<json> data = Service::body(request, response);
        if (!data)
            return;
        const std::string refresh = data->value("refreshToken", std::string());
        // The lock spans the lookup, the delete and the issue, so two refreshes with the same
        // token cannot both find the session; the second one gets 401.
        auto lock = s.db.lock();
        // An empty refresh token skips the query and counts as no session.
        const std::optional<json> session =
            refresh.empty() ? std::nullopt
                            : s.db.row("SELECT user_id FROM session WHERE refresh = ?", {refresh});
        if (!session)
            return Service::fail(response, 401, "Sesi tidak valid");
        // Rotation: the old pair stops working.
        s.db.exec("DELETE FROM session WHERE refresh = ?", {refresh});
        Service::ok(response, {{"token", s.issueTokens((*session)["user_id"])}});
    });

    server.Post("/auth/forgot-password", [&s](const Request &request, Response &response) {
        const std::optional<json> data = Service::body(request, response);
        if (!data)
            return;
        const std::optional<json> user =
            s.db.row("SELECT * FROM users WHERE email = ?", {data->value("email", std::string())});
        if (!user)
            return Service::fail(response, 404, "Email tidak terdaftar");
        json result = s.userJson(*user, false);
        result["tokenForgotPasswordExpiredAt"] = isoNow(3600);
        Service::ok(response, {{"user", result}});
    });

    server.Post("/auth/register", [&s](const Request &request, Response &response) {
        const std::optional<json> data = Service::body(request, response);
        if (!data)
            return;
        // Each of the five fields must be a non-empty string, and the first one that is not is
        // named in the error.
        for (const char *key : {"username", "email", "password", "nama", "kodePerpustakaan"})
            if (!isText(*data, key) || (*data)[key].get<std::string>().empty())
                return Service::fail(response, 400, std::string("Kolom ") + key + " wajib diisi");
        // The campus code is upper-cased before the lookup. The duplicate check and both inserts
        // run under the lock, so two registrations with the same username or email cannot both
        // pass.
        const std::optional<json> campus = s.db.row("SELECT id FROM perpustakaan WHERE kode = ?",
                                                    {upper((*data)["kodePerpustakaan"])});
        if (!campus)
            return Service::fail(response, 404, "Perguruan tinggi tidak ditemukan");
        auto lock = s.db.lock();
        if (s.db.row("SELECT id FROM users WHERE username = ? OR email = ?",
                     {(*data)["username"], (*data)["email"]}))
            return Service::fail(response, 409, "Username atau email sudah terdaftar");
        const std::string id = newId("u");
        const std::string now = isoNow();
        json profil = data->value("profil", json::object());
        if (!profil.is_object())
            profil = json::object();
        profil["id"] = "prof-" + id;
        // The values follow the users table's column order by position, so any change to that
        // table's columns needs this list changed with it.
        s.db.exec(
            "INSERT INTO users VALUES (?, ?, ?, ?, ?, ?, 'Anggota', 1, ?, NULL, ?, '[]', NULL, 0, "
            "?, "
            "?, ?, ?)",
            {id, (*data)["username"], (*data)["email"], (*data)["password"], (*data)["nama"],
             (*campus)["id"], data->value("noTelepon", std::string()), profil.dump(), "AGT-" + id,
             now, now, now});
        // Gives the new member access to the campus they registered with.
        s.db.exec("INSERT INTO akses VALUES (?, ?, 1)", {id, (*campus)["id"]});
        // The reply is built from the request and the new id, not re-read from the table. It
        // answers with status 201.
        Service::ok(response,
                    {{"user",
                      {{"id", id},
                       {"username", (*data)["username"]},
                       {"email", (*data)["email"]},
                       {"nama", (*data)["nama"]},
                       {"jenisKelamin", nullptr},
                       {"noTelepon", data->value("noTelepon", std::string())},
                       {"isAktif", false},
                       {"roleId", "role-anggota"},
                       {"perpustakaanId", (*campus)["id"]},
                       {"poin", 0},
                       {"createdAt", now},
                       {"updatedAt", now}}}},
                    201);
    });

    server.Post("/auth/logout", [&s](const Request &request, Response &response) {
        if (!s.member(request, response))
            return;
        // Only the session of this access token is deleted; the member's other devices stay signed
        // in.
        s.db.exec("DELETE FROM session WHERE access = ?", {Service::bearer(request)});
        Service::ok(response, json::object());
    });

    server.Get("/auth/profile", [&s](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (user)
            Service::ok(response, s.profileJson(*user));
    });

    server.Patch("/auth/update-your-profile", [&s](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::optional<json> data = Service::body(request, response);
        if (!data)
            return;
        // The column names come from this fixed table and never from the request, so the text
        // joined into the SQL holds no client input.
        const std::pair<const char *, const char *> columns[] = {
            {"nama", "nama"}, {"noTelepon", "no_telepon"}, {"jenisKelamin", "jenis_kelamin"}};
        for (const auto &[key, column] : columns)
            if (isText(*data, key))
                s.db.exec(std::string("UPDATE users SET ") + column + " = ? WHERE id = ?",
                          {(*data)[key], (*user)["id"]});
        // Whatever id the client sends in profil, it is reset to "prof-" plus the member's id.
        if (data->contains("profil") && (*data)["profil"].is_object()) {
            json profil = (*data)["profil"];
            profil["id"] = "prof-" + (*user)["id"].get<std::string>();
            s.db.exec("UPDATE users SET profil = ? WHERE id = ?", {profil.dump(), (*user)["id"]});
        }
        if (data->contains("kategoriMinat") && (*data)["kategoriMinat"].is_array())
            s.db.exec("UPDATE users SET kategori_minat = ? WHERE id = ?",
                      {(*data)["kategoriMinat"].dump(), (*user)["id"]});
        s.db.exec("UPDATE users SET updated_at = ? WHERE id = ?", {isoNow(), (*user)["id"]});
        // The row is read again so the reply shows the new values.
        Service::ok(response,
                    s.profileJson(*s.db.row("SELECT * FROM users WHERE id = ?", {(*user)["id"]})));
    });

    server.Patch("/auth/change-password", [&s](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::optional<json> data = Service::body(request, response);
        if (!data)
            return;
        if (!isText(*data, "currentPassword") || !isText(*data, "newPassword"))
            return Service::fail(response, 400, "Password wajib diisi");
        if ((*data)["currentPassword"] != (*user)["password"])
            return Service::fail(response, 400, "Password saat ini salah");
        const std::string now = isoNow();
        const std::string access = Service::bearer(request);
        const std::string fresh = randomHex(24);
        // The lock keeps the password change and the session swap together, so no refresh or
        // logout runs between them.
        auto lock = s.db.lock();
        s.db.exec("UPDATE users SET password = ?, password_updated_at = ? WHERE id = ?",
                  {(*data)["newPassword"], now, (*user)["id"]});
        // Every other device is signed out. This one gets a new access token and keeps its
        // refresh token, which the client keeps too.
        s.db.exec("DELETE FROM session WHERE user_id = ? AND access <> ?", {(*user)["id"], access});
        // The current session's access token is replaced and its expiry reset: with a lifetime of
        // 900 at unix time 1000, it expires at 1900.
        s.db.exec("UPDATE session SET access = ?, expires = ? WHERE access = ?",
                  {fresh, unixNow() + s.options.accessLifetime, access});
        json result = s.userJson(*s.db.row("SELECT * FROM users WHERE id = ?", {(*user)["id"]}));
        result["token"] = {{"accessToken", fresh}};
        Service::ok(response, result);
    });

    server.Patch("/auth/foto-profil", [&s](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        if (!request.has_file("foto"))
            return Service::fail(response, 400, "Berkas foto wajib dikirim");
        const httplib::MultipartFormData file = request.get_file_value("foto");
        // Rejects an empty upload and anything over 5 MiB (5,242,880 bytes).
        if (file.content.empty() || file.content.size() > 5 * 1024 * 1024)
            return Service::fail(response, 400, "Ukuran foto tidak valid");
        // The id begins with the member's photo prefix so that account deletion finds it. The file
        // is always saved as .jpg and typed image/jpeg, whatever was uploaded.
        const std::string assetId = newId("foto-" + (*user)["id"].get<std::string>());
        std::ofstream out(s.assetPath(assetId + ".jpg"), std::ios::binary);
        out.write(file.content.data(), std::streamsize(file.content.size()));
        out.close();
        // Earlier photo assets stay in place; only the member's foto column moves to the new one.
        s.db.exec("INSERT INTO asset VALUES (?, ?, 'image/jpeg', 1)", {assetId, assetId + ".jpg"});
        s.db.exec("UPDATE users SET foto = ? WHERE id = ?", {assetId, (*user)["id"]});
        Service::ok(response,
                    {{"assetFotoProfilId", assetId}, {"urlFotoProfil", s.publicUrl(assetId)}});
    });

    server.Delete("/auth/foto-profil", [&s](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        // Only the pointer is cleared; the asset row and file stay, and account deletion still
        // finds them by their prefix.
        s.db.exec("UPDATE users SET foto = NULL WHERE id = ?", {(*user)["id"]});
        Service::ok(response, json::object());
    });

    server.Delete("/user/akun-saya", [&s](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const json id = (*user)["id"];
        const std::string photos = photoPrefix(id);
        // Matches the current photo by id, plus any id that starts with the prefix and has no
        // further '-' after it. With prefix "foto-abc-" (9 characters), "foto-abc-1f" matches,
        // since substr from position 10 is "1f". "foto-abc-x-1f", which belongs to a member whose
        // id is "abc-x", does not, because "x-1f" contains '-'.
        const std::string ownPhotos =
            "id = ? OR (substr(id, 1, ?) = ? AND instr(substr(id, ?), '-') = 0)";
        const std::vector<json> photoParams{(*user)["foto"], photos.size(), photos,
                                            photos.size() + 1};
        // File names are gathered inside the transaction but deleted only after it commits, so a
        // rollback never leaves rows pointing at removed files.
        std::vector<std::string> photoFiles;
        // Table names come from sqlite_master and are quoted in the DELETE, and the member's own
        // row goes last, after every user_id row.
        s.db.transaction([&] {
            // Every table with a member column, found in the schema, so that none is forgotten.
            for (const json &table :
                 s.db.rows("SELECT m.name AS name FROM sqlite_master m JOIN "
                           "pragma_table_info(m.name) c WHERE m.type = 'table' AND "
                           "c.name = 'user_id' ORDER BY m.name"))
                s.db.exec(
                    "DELETE FROM \"" + table["name"].get<std::string>() + "\" WHERE user_id = ?",
                    {id});
            // The profile photos, the one shown and those it replaced.
            for (const json &photo :
                 s.db.rows("SELECT file FROM asset WHERE " + ownPhotos, photoParams))
                photoFiles.push_back(photo["file"]);
            s.db.exec("DELETE FROM asset WHERE " + ownPhotos, photoParams);
            s.db.exec("DELETE FROM users WHERE id = ?", {id});
        });
        // Removal errors are ignored, so a missing file does not fail the deletion that is already
        // committed.
        for (const std::string &file : photoFiles) {
            std::error_code ignored;
            std::filesystem::remove(s.assetPath(file), ignored);
        }
        Service::ok(response, {{"id", id}, {"deleted", true}});
    });

    // Campus libraries.
    server.Get("/perpustakaan/publik", [&s](const Request &, Response &response) {
        // Only libraries marked publik = 1, ordered by code.
        json list = json::array();
        for (const json &row :
             s.db.rows("SELECT data FROM perpustakaan WHERE publik = 1 ORDER BY kode"))
            list.push_back(json::parse(row["data"].get<std::string>()));
        Service::ok(response, {{"listPerpustakaan", list}});
    });

    server.Get("/perpustakaan/default/banner", [&s](const Request &, Response &response) {
        json list = json::array();
        // Banners are listed in the order of their urutan column.
        for (const json &row :
             s.db.rows("SELECT data FROM doc WHERE kind = 'banner' ORDER BY urutan"))
            list.push_back(json::parse(row["data"].get<std::string>()));
        Service::ok(response, {{"totalData", list.size()}, {"listBanner", list}});
    });

    server.Get(R"(/perpustakaan/([^/]+))", [&s](const Request &request, Response &response) {
        // The code from the path is upper-cased before the lookup; an unknown code gives 404.
        const std::optional<json> row = s.db.row("SELECT data FROM perpustakaan WHERE kode = ?",
                                                 {upper(request.matches[1].str())});
        if (!row)
            return Service::fail(response, 404, "Kode perguruan tinggi tidak ditemukan");
        Service::ok(response, json::parse((*row)["data"].get<std::string>()));
    });

    server.Get(
        R"(/fakultas/perpustakaan/([^/]+))", [&s](const Request &request, Response &response) {
            json list = json::array();
            // The path segment is used as sent, matched against perpustakaan_id; an unknown id
            // gives an empty list, not 404.
            for (const json &row : s.db.rows("SELECT data FROM fakultas WHERE perpustakaan_id = ?",
                                             {request.matches[1].str()}))
                list.push_back(json::parse(row["data"].get<std::string>()));
            Service::ok(response, {{"totalAllData", list.size()}, {"listFakultas", list}});
        });

    server.Post("/peminat", [&s](const Request &request, Response &response) {
        const std::optional<json> data = Service::body(request, response);
        if (!data)
            return;
        for (const char *key : {"nama", "email", "noWhatsapp", "asalKampus"})
            if (!isText(*data, key) || (*data)[key].get<std::string>().empty())
                return Service::fail(response, 400, std::string("Kolom ") + key + " wajib diisi");
        // Only the listed keys are kept; any that are absent, such as prodi, become null. The
        // record is stored as JSON text under its new id.
        json peminat = {{"id", newId("peminat")}};
        for (const char *key : {"nama", "email", "noWhatsapp", "asalKampus", "prodi"})
            peminat[key] = data->value(key, json());
        s.db.exec("INSERT INTO peminat VALUES (?, ?)", {peminat["id"], peminat.dump()});
        Service::ok(response, peminat, 201);
    });

    // Access rights: the libraries a member may read in.
    const auto accessUser = [&s](const json &user) {
        json result = s.userJson(user, false);
        result["profil"] = {{"id", "prof-" + user["id"].get<std::string>()},
                            {"createdAt", user["created_at"]},
                            {"updatedAt", user["updated_at"]}};
        return result;
    };
    server.Get(
        "/hak-akses/all-access", [&s, accessUser](const Request &request, Response &response) {
            const std::optional<json> user = s.member(request, response);
            if (!user)
                return;
            json list = json::array();
            // One entry per akses row of the member, each with hakAkses true.
            for (const json &row : s.db.rows("SELECT perpustakaan_id FROM akses WHERE user_id = ? "
                                             "ORDER BY perpustakaan_id",
                                             {(*user)["id"]}))
                list.push_back({{"id", "akses-" + row["perpustakaan_id"].get<std::string>()},
                                {"perpustakaan", s.perpustakaanShort(row["perpustakaan_id"])},
                                {"hakAkses", true}});
            Service::ok(response, {{"user", accessUser(*user)}, {"listAccess", list}});
        });
    server.Get(
        "/hak-akses/last-access", [&s, accessUser](const Request &request, Response &response) {
            const std::optional<json> user = s.member(request, response);
            if (!user)
                return;
            // The row flagged as last sorts first; with no rows, perpustakaanId is null.
            const std::optional<json> last = s.db.row(
                "SELECT perpustakaan_id FROM akses WHERE user_id = ? ORDER BY last DESC LIMIT 1",
                {(*user)["id"]});
            Service::ok(response, {{"id", "akses-terakhir"},
                                   {"user", accessUser(*user)},
                                   {"perpustakaanId", last ? (*last)["perpustakaan_id"] : json()}});
        });
    server.Post(R"(/hak-akses/check-access-right/([^/]+))", [&s, accessUser](const Request &request,
                                                                             Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::string library = request.matches[1].str();
        // Under the lock, the old last flag is cleared and the new one set together. For a library
        // the member cannot access, no flags change and the reply carries hakAkses false.
        auto lock = s.db.lock();
        const bool granted =
            s.db.row("SELECT 1 FROM akses WHERE user_id = ? AND perpustakaan_id = ?",
                     {(*user)["id"], library})
                .has_value();
        if (granted) {
            s.db.exec("UPDATE akses SET last = 0 WHERE user_id = ?", {(*user)["id"]});
            s.db.exec("UPDATE akses SET last = 1 WHERE user_id = ? AND perpustakaan_id = ?",
                      {(*user)["id"], library});
        }
        Service::ok(response, {{"id", "akses-" + library},
                               {"user", accessUser(*user)},
                               {"perpustakaan", s.perpustakaanShort(library)},
                               {"hakAkses", granted}});
    });
    server.Post("/hak-akses/set-default-access-right",
                [&s, accessUser](const Request &request, Response &response) {
                    const std::optional<json> user = s.member(request, response);
                    if (!user)
                        return;
                    const std::string library = (*user)["perpustakaan_id"];
                    // The comparison yields 1 on the home campus row and 0 on every other, so one
                    // statement moves the last flag.
                    s.db.exec("UPDATE akses SET last = (perpustakaan_id = ?) WHERE user_id = ?",
                              {library, (*user)["id"]});
                    Service::ok(response, {{"id", "akses-" + library},
                                           {"user", accessUser(*user)},
                                           {"perpustakaan", s.perpustakaanShort(library)},
                                           {"hakAkses", true}});
                });
    // Stores nothing; it only confirms the visit for a signed-in member.
    server.Post("/laporan-kunjungan/catat", [&s](const Request &request, Response &response) {
        if (s.member(request, response))
            Service::ok(response, {{"tercatat", true}});
    });
}

}  // namespace service
