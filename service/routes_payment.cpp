/*
 * Serves the token routes: the package list, creating top-ups either from a package or from a free
 * amount, polling a top-up's status, an admin route that ends a top-up, voucher redemption, and
 * the voucher and FAQ lists. Packages, vouchers and FAQs are JSON documents kept in the doc table
 * by kind and returned in urutan order. A top-up stays PENDING until settle moves it once to PAID,
 * EXPIRED or FAILED. Only PAID credits the stored token count to the user.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "service.h"

namespace service {

namespace {

using httplib::Request;
using httplib::Response;

// A free amount is at least this many tokens, and one payment at most this many rupiah.
constexpr int64_t minTopupTokens = 100;
constexpr int64_t maxTopup = 10000000;

// A number of the service's own package list, where a price may be written as text ("50000.00")
// and a count may have a fraction. Never a value from a request.
double packageNumber(const json &value) {
    // A JSON number is taken as is. A string is read with strtod and must be consumed entirely, so
    // "50000.00" gives 50000 while "50k" or "" give 0. Any result that is not positive and finite
    // becomes 0.
    double number = 0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        char *end = nullptr;
        number = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size())
            number = 0;
    }
    return std::isfinite(number) && number > 0 ? number : 0;
}

// The rupiah price of one token bought as a free amount: the dearest per-token price among the
// packages (price over tokens, rounded up to whole rupiah), so a free amount never undercuts a
// package. The client prices the list it is given the same way, so it shows what is charged.
// 0 when no package has both a price and tokens; a per-token price of 10^15 rupiah or more is
// no price at all.
int64_t freeTokenPrice(const json &packages) {
    // The price is truncated and the tokens are kept fractional. For example, 50000 for 100 tokens
    // gives 500, and 99000 for 200 gives 495, so the result is 500. A package of 10001 for 3
    // tokens gives ceil(3333.67) = 3334.
    int64_t price = 0;
    for (const json &paket : packages) {
        const double harga = std::trunc(packageNumber(paket.value("harga", json())));
        const double tokens = packageNumber(paket.value("jumlahToken", json()));
        const double perToken = tokens > 0 ? std::ceil(harga / tokens) : 0;
        if (perToken > 0 && perToken < 1e15)
            price = std::max(price, int64_t(perToken));
    }
    return price;
}

// A virtual-account number as a bank issues one: the bank's prefix and twelve digits.
std::string vaNumber() {
    // Each two-character hex pair becomes one decimal digit, its value mod 10; "ff" is 255 and
    // gives 5.
    const std::string bytes = randomHex(12);
    std::string number = "8808";
    for (size_t i = 0; i < bytes.size(); i += 2)
        number += char('0' + std::stoi(bytes.substr(i, 2), nullptr, 16) % 10);
    return number;
}

json docs(Service &s, const char *kind) {
    json list = json::array();
    for (const json &row : s.db.rows("SELECT data FROM doc WHERE kind = ? ORDER BY urutan", {kind}))
        list.push_back(json::parse(row["data"].get<std::string>()));
    return list;
}

// Ends a pending top-up with `status` ("PAID", "EXPIRED" or "FAILED"), once; a paid one credits
// its tokens.
void settle(Service &s, const std::string &id, const std::string &status) {
    // Only a row still PENDING is touched, so a second call for the same top-up does nothing and
    // tokens are credited at most once. The status is written and the credit applied under one
    // database lock.
    auto lock = s.db.lock();
    const std::optional<json> topup =
        s.db.row("SELECT * FROM topup WHERE id = ? AND status = 'PENDING'", {id});
    if (!topup)
        return;
    s.db.exec("UPDATE topup SET status = ? WHERE id = ?", {status, id});
    if (status == "PAID")
        s.db.exec("UPDATE users SET token = token + ? WHERE id = ?",
                  {(*topup)["tokens"], (*topup)["user_id"]});
}

// Returns the document stored when the top-up was created, with its saved "PENDING" replaced by
// the current status from the row. The row is dereferenced without a check, so callers pass only
// ids that exist.
json topupJson(Service &s, const std::string &id) {
    const json row = *s.db.row("SELECT * FROM topup WHERE id = ?", {id});
    json data = json::parse(row["data"].get<std::string>());
    data["status"] = row["status"];
    return data;
}

}  // namespace

void registerPaymentRoutes(Service &s) {
    httplib::Server &server = s.server;

    server.Get("/paket-token", [&s](const Request &request, Response &response) {
        if (s.member(request, response))
            Service::ok(response, {{"listPaketToken", docs(s, "paket")}});
    });

    server.Post("/topup", [&s](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::optional<json> data = Service::body(request, response);
        if (!data)
            return;
        const std::string metode = data->value("metode", std::string());
        const std::string bank = data->value("bankCode", std::string());
        static const std::vector<std::string> banks = {"BCA", "BNI", "BRI", "MANDIRI", "PERMATA"};
        // The method must be VA or QRIS. The bank code is checked against the list only for VA.
        if (metode != "VA" && metode != "QRIS")
            return Service::fail(response, 400, "Metode pembayaran tidak dikenal");
        if (metode == "VA" && std::find(banks.begin(), banks.end(), bank) == banks.end())
            return Service::fail(response, 400, "Bank tidak didukung");
        double harga = 0;
        double tokens = 0;
        if (data->contains("paketTokenId")) {
            const json paket = docs(s, "paket");
            // The id is compared as a JSON value, so its type must match: the string "1" does not
            // equal the number 1.
            const auto found = std::find_if(paket.begin(), paket.end(), [&](const json &p) {
                return p["id"] == (*data)["paketTokenId"];
            });
            if (found == paket.end())
                return Service::fail(response, 404, "Paket token tidak ditemukan");
            harga = std::trunc(packageNumber((*found)["harga"]));
            tokens = packageNumber((*found)["jumlahToken"]);
        } else {
            // Whole rupiah, as a JSON integer or a text of digits, that buys whole tokens at the
            // free-amount price; the bounds get their own messages.
            const json given = data->value("customAmount", json());
            // The checks run in order: a valid whole amount, an available free-amount price, at
            // most maxTopup, a multiple of the per-token price, then at least minTopupTokens
            // tokens. At 500 per token, 60000 buys 120 tokens; 40000 fails because it buys only
            // 80; 60250 fails as not a multiple.
            const std::optional<int64_t> amount =
                wholeAmount(given, 1, std::numeric_limits<int64_t>::max());
            if (!amount)
                return Service::fail(response, 400, "Nominal top up tidak valid");
            const int64_t perToken = freeTokenPrice(docs(s, "paket"));
            if (perToken <= 0)
                return Service::fail(response, 400, "Harga token belum tersedia");
            if (*amount > maxTopup)
                return Service::fail(response, 400, "Nominal top up maksimal Rp10.000.000");
            if (*amount % perToken != 0)
                return Service::fail(response, 400,
                                     "Nominal top up harus kelipatan Rp" +
                                         std::to_string(perToken) + " (harga 1 token)");
            if (*amount / perToken < minTopupTokens)
                return Service::fail(
                    response, 400,
                    "Pembelian token minimal " + std::to_string(minTopupTokens) + " token");
            harga = double(*amount);
            tokens = double(*amount / perToken);
        }
        const std::string id = newId("topup");
        // This document is stored as the top-up's data and is what topupJson returns later.
        // qrString embeds the top-up id and the whole-rupiah price. expiresAt lies
        // topupExpiresAfter seconds from now.
        const json result = {
            {"id", id},
            {"status", "PENDING"},
            {"metode", metode},
            {"bankCode", metode == "VA" ? json(bank) : json()},
            {"vaNumber", metode == "VA" ? json(vaNumber()) : json()},
            {"qrString", metode == "QRIS"
                             ? json("00020101021226570011ID.HALORA." + id + "5303360540" +
                                    std::to_string(int64_t(harga)) + "6304ABCD")
                             : json()},
            {"expiresAt", isoNow(s.options.topupExpiresAfter)},
            {"harga", int64_t(harga)},
            {"jumlahToken", tokens}};
        // created stores unix seconds, which GET /topup/:id uses to age the top-up.
        s.db.exec("INSERT INTO topup VALUES (?, ?, ?, 'PENDING', ?, ?)",
                  {id, (*user)["id"], result.dump(), tokens, unixNow()});
        Service::ok(response, result, 201);
    });

    server.Get(R"(/topup/([^/]+))", [&s](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::string id = request.matches[1].str();
        const std::optional<json> row =
            s.db.row("SELECT * FROM topup WHERE id = ? AND user_id = ?", {id, (*user)["id"]});
        if (!row)
            return Service::fail(response, 404, "Transaksi tidak ditemukan");
        // Expiry is checked before automatic payment. A topupPaidAfter of 0 or less turns
        // automatic payment off. With topupPaidAfter 10 and topupExpiresAfter 900, polling at age
        // 12 marks the top-up PAID. A top-up already settled is left as it is.
        const int64_t age = unixNow() - (*row)["created"].get<int64_t>();
        if (age >= s.options.topupExpiresAfter)
            settle(s, id, "EXPIRED");
        else if (s.options.topupPaidAfter > 0 && age >= s.options.topupPaidAfter)
            settle(s, id, "PAID");
        Service::ok(response, topupJson(s, id));
    });

    // Ends a pending top-up as the payment gateway would: paid, expired or failed.
    s.admin("POST", R"(/__admin/topup/([^/]+)/(paid|expired|failed))",
            [&s](const Request &request, Response &response, const json &) {
                // The path's lowercase status is uppercased to match settle's values. An unknown
                // or already-settled id changes nothing, yet the route still answers with an empty
                // object.
                std::string status = request.matches[2].str();
                std::transform(status.begin(), status.end(), status.begin(), ::toupper);
                settle(s, request.matches[1].str(), status);
                Service::ok(response, json::object());
            });

    server.Post(R"(/voucher/redeem/([^/]+))", [&s](const Request &request, Response &response) {
        const std::optional<json> user = s.member(request, response);
        if (!user)
            return;
        const std::string kode = request.matches[1].str();
        // The lock covers the checks and the writes. A voucher without a voucher_batas row never
        // expires. Each member can use a code once, recorded in voucher_pakai before the tokens
        // are credited.
        auto lock = s.db.lock();
        const std::optional<json> voucher =
            s.db.row("SELECT * FROM voucher WHERE kode = ?", {kode});
        if (!voucher)
            return Service::fail(response, 404, "Kode voucher tidak valid");
        if (const std::optional<json> until =
                s.db.row("SELECT berakhir FROM voucher_batas WHERE kode = ?", {kode});
            until && (*until)["berakhir"].get<int64_t>() < unixNow())
            return Service::fail(response, 400, "Voucher sudah kedaluwarsa");
        if (s.db.row("SELECT 1 FROM voucher_pakai WHERE kode = ? AND user_id = ?",
                     {kode, (*user)["id"]}))
            return Service::fail(response, 400, "Voucher sudah pernah Anda gunakan");
        s.db.exec("INSERT INTO voucher_pakai VALUES (?, ?)", {kode, (*user)["id"]});
        s.db.exec("UPDATE users SET token = token + ? WHERE id = ?",
                  {(*voucher)["tokens"], (*user)["id"]});
        const json fresh = *s.db.row("SELECT * FROM users WHERE id = ?", {(*user)["id"]});
        // The token balance is read as a double and truncated to a whole number, so 120.7 is shown
        // as 120.
        Service::ok(response, {{"id", fresh["id"]},
                               {"username", fresh["username"]},
                               {"email", fresh["email"]},
                               {"nama", fresh["nama"]},
                               {"jenisKelamin", fresh["jenis_kelamin"]},
                               {"passwordUpdatedAt", fresh["password_updated_at"]},
                               {"urlFotoProfil", nullptr},
                               {"tokenForgotPassword", nullptr},
                               {"tokenForgotPasswordExpiredAt", nullptr},
                               {"token", int64_t(fresh["token"].get<double>())},
                               {"role", {{"nama", fresh["role"]}}}});
    });

    server.Get("/list-get-voucher", [&s](const Request &request, Response &response) {
        if (s.member(request, response))
            Service::ok(response, {{"listGetVoucher", docs(s, "voucher")}});
    });

    server.Get("/faq", [&s](const Request &request, Response &response) {
        if (s.member(request, response))
            Service::ok(response, {{"listFAQ", docs(s, "faq")}});
    });
}

}  // namespace service
