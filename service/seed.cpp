/*
 * Builds the service's SQLite store and fills it with a fixed demo data set. createSchema runs one
 * script of CREATE TABLE IF NOT EXISTS statements, and seed inserts into those tables, so
 * createSchema must run first. seed holds the database lock and a single BEGIN/COMMIT transaction
 * while it writes PNG and PDF files under dataDir/assets and inserts a matching asset row for
 * each, next to campus, book, holding, member and document rows, most of which carry a JSON record
 * in a data column. Its last insert is the meta 'seeded' row that isSeeded looks for.
 * writeLargeBook writes the one book file that seed registers but does not write.
 */
#include "seed.h"

#include <filesystem>
#include <fstream>

#include "documents.h"
#include "service.h"

namespace service {

namespace {

// Most tables keep a whole JSON record in a data column and copy out only the fields read
// directly, such as kode, urutan, pages or popularity. IF NOT EXISTS lets the script run again on
// an existing store, but a second seed would hit the primary and unique keys with its plain
// INSERTs.
const char *const schemaSql = R"sql(
CREATE TABLE IF NOT EXISTS perpustakaan(id TEXT PRIMARY KEY, kode TEXT UNIQUE, publik INT, data TEXT);
CREATE TABLE IF NOT EXISTS fakultas(perpustakaan_id TEXT, data TEXT);
CREATE TABLE IF NOT EXISTS katalog(id TEXT PRIMARY KEY, perpustakaan_id TEXT, urutan INT, data TEXT);
CREATE TABLE IF NOT EXISTS buku(id TEXT PRIMARY KEY, judul TEXT, data TEXT, pages INT);
CREATE TABLE IF NOT EXISTS holding(id TEXT PRIMARY KEY, buku_id TEXT, perpustakaan_id TEXT,
    katalog_id TEXT, soft_copy INT, siap INT, tersedia_lagi TEXT, is_pin INT, created_at TEXT,
    popularity INT);
CREATE TABLE IF NOT EXISTS skema_sewa(id TEXT PRIMARY KEY, buku_id TEXT, nama TEXT, harga INT, hari INT);
CREATE TABLE IF NOT EXISTS asset(id TEXT PRIMARY KEY, file TEXT, type TEXT, public INT);
CREATE TABLE IF NOT EXISTS users(id TEXT PRIMARY KEY, username TEXT UNIQUE, email TEXT, password TEXT,
    nama TEXT, perpustakaan_id TEXT, role TEXT, pending INT, no_telepon TEXT, jenis_kelamin TEXT,
    profil TEXT, kategori_minat TEXT, foto TEXT, token REAL, nomor TEXT, created_at TEXT,
    updated_at TEXT, password_updated_at TEXT);
CREATE TABLE IF NOT EXISTS session(access TEXT PRIMARY KEY, refresh TEXT UNIQUE, user_id TEXT, expires INT);
CREATE TABLE IF NOT EXISTS pinjam(id TEXT PRIMARY KEY, user_id TEXT, holding_id TEXT, mulai TEXT,
    kembali TEXT, created_at TEXT);
CREATE TABLE IF NOT EXISTS sewa(id TEXT PRIMARY KEY, user_id TEXT, buku_id TEXT, harga INT, mulai TEXT,
    habis TEXT, created_at TEXT);
CREATE TABLE IF NOT EXISTS koleksi(id TEXT PRIMARY KEY, user_id TEXT, perpustakaan_id TEXT, buku_id TEXT,
    holding_id TEXT, tipe TEXT, harga TEXT, habis TEXT, created_at TEXT);
CREATE TABLE IF NOT EXISTS wishlist(id TEXT PRIMARY KEY, user_id TEXT, holding_id TEXT, created_at TEXT,
    UNIQUE(user_id, holding_id));
CREATE TABLE IF NOT EXISTS laporan(user_id TEXT, buku_id TEXT, halaman INT, durasi INT, waktu TEXT);
CREATE TABLE IF NOT EXISTS resensi(user_id TEXT, buku_id TEXT, teks TEXT, created_at TEXT,
    PRIMARY KEY(user_id, buku_id));
CREATE TABLE IF NOT EXISTS topup(id TEXT PRIMARY KEY, user_id TEXT, data TEXT, status TEXT, tokens REAL,
    created INT);
CREATE TABLE IF NOT EXISTS voucher(kode TEXT PRIMARY KEY, tokens INT);
CREATE TABLE IF NOT EXISTS voucher_pakai(kode TEXT, user_id TEXT, PRIMARY KEY(kode, user_id));
CREATE TABLE IF NOT EXISTS doc(kind TEXT, urutan INT, data TEXT);
CREATE TABLE IF NOT EXISTS transaksi_fisik(user_id TEXT, data TEXT);
CREATE TABLE IF NOT EXISTS peminat(id TEXT PRIMARY KEY, data TEXT);
CREATE TABLE IF NOT EXISTS akses(user_id TEXT, perpustakaan_id TEXT, last INT,
    PRIMARY KEY(user_id, perpustakaan_id));
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT);
)sql";

// Every createdAt, updatedAt and password timestamp, and the meta 'seeded' value, use this one
// fixed instant, so each seed run produces the same records.
const char *const seedTime = "2024-01-15T08:00:00.000Z";

struct Campus {
    const char *id;
    const char *kode;
    const char *nama;
    const char *universitas;
    const char *warna;
    uint32_t top;
    uint32_t bottom;
    bool publik;
    const char *kota;
};

// The holding loop reads only the first two entries, so the third campus, the non-public one, gets
// faculties and sections but no books.
const Campus campuses[] = {
    {"p-unhal", "UNHAL", "Perpustakaan Universitas Halora", "Universitas Halora", "#1E6FD9",
     0x1e6fd9, 0x0b2a55, true, "Bandung"},
    {"p-itnus", "ITNUS", "Perpustakaan Institut Teknologi Nusantara",
     "Institut Teknologi Nusantara", "#0E9F6E", 0x0e9f6e, 0x064e3b, true, "Surabaya"},
    {"p-polsa", "POLSA", "Perpustakaan Politeknik Samudra", "Politeknik Samudra", "#C2410C",
     0xc2410c, 0x7c2d12, false, "Makassar"},
};

// Book records index these arrays by n modulo their length (kategori n % 8, penerbit n % 5), so
// each array's size must stay equal to its modulus or the index runs past the end.
const char *const kategoriNama[] = {"Sains",   "Teknologi", "Sejarah",   "Sastra",
                                    "Ekonomi", "Hukum",     "Kesehatan", "Seni"};
const char *const penerbitNama[] = {"Pustaka Halora", "Penerbit Cakrawala", "Nusantara Press",
                                    "Gramata", "Lentera Ilmu"};
// Titles join judulAwal[n % 16] with judulAkhir[(n / 2) % 8]; changing the length of either array
// needs the same change to its modulus.
const char *const judulAwal[] = {"Jejak",  "Rahasia", "Dasar-Dasar", "Pengantar", "Kisah", "Cahaya",
                                 "Peta",   "Suara",   "Jalan",       "Lautan",    "Akar",  "Langit",
                                 "Sketsa", "Catatan", "Gema",        "Arus"};
const char *const judulAkhir[] = {"Nusantara",       "Ilmu Data",  "Peradaban",     "Kota Tua",
                                  "Ekonomi Digital", "Hukum Laut", "Tubuh Manusia", "Warna"};
// penulisNama[n % 8] gives each book's author; the printed-book loans also read entries 1 to 3 of
// this array and of judulAkhir.
const char *const penulisNama[] = {"Ayu Lestari",   "Bagus Pratama", "Citra Maharani",
                                   "Dimas Saputra", "Eka Wulandari", "Fajar Nugroho",
                                   "Gita Permata",  "Hendra Wijaya"};

// Binary mode keeps the PNG and PDF bytes unchanged, and trunc replaces an earlier file instead of
// appending, so a rerun rewrites each asset in place.
void writeFile(const std::string &path, const std::string &content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), std::streamsize(content.size()));
}

// Builds the language record for index 0 to 2 only. Callers pass n % 3 or a loop counter below 3,
// because any other index reads past the table.
json bahasaJson(int index) {
    static const char *const names[][3] = {{"bhs-id", "Indonesia", "Indonesia"},
                                           {"bhs-en", "Inggris", "Britania Raya"},
                                           {"bhs-jv", "Jawa", "Indonesia"}};
    return {{"id", names[index][0]},
            {"bahasaResmi", names[index][1]},
            {"negara", names[index][2]},
            {"deletedAt", nullptr}};
}

}  // namespace

// The whole schema goes through one script call, one statement after another.
void createSchema(Database &db) {
    db.script(schemaSql);
}

// Turns true once the meta row exists; seed inserts that row inside its transaction, just before
// COMMIT, so a seed that never commits leaves this false.
bool isSeeded(Database &db) {
    return db.row("SELECT value FROM meta WHERE key = 'seeded'").has_value();
}

// The path assets/<largeBookId>.pdf is the file name seed registers as the large book's private
// asset. An existing file is kept, so only the first call writes the large file.
void writeLargeBook(const std::string &dataDir) {
    const std::string path = dataDir + "/assets/" + largeBookId + ".pdf";
    if (std::filesystem::exists(path))
        return;
    // About 100 pages with a 1 MB picture each.
    writeBookPdf(path, "Atlas Besar Nusantara", "Tim Halora", 100, 1000000, 4242);
}

void seed(Database &db, const std::string &dataDir) {
    const std::string assets = dataDir + "/assets";
    // Every writeFile and writeBookPdf below targets this folder, so it must exist first;
    // create_directories does nothing when it is already there.
    std::filesystem::create_directories(assets);
    // The lock object lives until seed returns, so it is held across BEGIN and COMMIT.
    auto lock = db.lock();
    // All inserts below share this one transaction and become visible together at COMMIT.
    db.script("BEGIN");
    const auto asset = [&](const std::string &id, const std::string &file, const std::string &type,
                           bool isPublic) {
        // INSERT OR REPLACE lets one asset id be registered twice without failing, as happens for
        // the large book's file. isPublic is true for images and rules PDFs and false for book
        // files and samples.
        db.exec("INSERT OR REPLACE INTO asset VALUES (?, ?, ?, ?)", {id, file, type, isPublic});
    };

    // Campuses, with their images, rules document, faculties and sections.
    for (const Campus &campus : campuses) {
        const std::string id = campus.id;
        // A 160x160 logo in the campus's two colours, registered under the same id that the campus
        // JSON's assetLogo names.
        writeFile(assets + "/logo-" + id + ".png", makePng(160, 160, campus.top, campus.bottom));
        asset("logo-" + id, "logo-" + id + ".png", "image/png", true);
        json banners = json::array();
        for (int i = 1; i <= 3; ++i) {
            const std::string bannerId = "banner-" + id + "-" + std::to_string(i);
            // XOR with i * 0x202020 shifts every channel so the three banners differ: for top
            // 0x1e6fd9, i = 1 gives 0x3e4ff9 and i = 2 gives 0x5e2f99.
            writeFile(assets + "/" + bannerId + ".png",
                      makePng(960, 360, campus.top ^ uint32_t(i * 0x202020), campus.bottom));
            asset(bannerId, bannerId + ".png", "image/png", true);
            // The banner list in the campus record repeats the asset ids just registered, so the
            // record and the asset table agree.
            banners.push_back({{"id", bannerId}, {"originalName", bannerId + ".png"}});
        }
        // A two-page rules PDF with picture size 0 and the fixed seed 7, so its bytes depend only
        // on the campus names.
        writeBookPdf(assets + "/tata-tertib-" + id + ".pdf",
                     std::string("Tata Tertib ") + campus.nama, campus.universitas, 2, 0, 7);
        asset("tata-tertib-" + id, "tata-tertib-" + id + ".pdf", "application/pdf", true);
        const json data = {
            {"id", id},
            {"kode", campus.kode},
            {"nama", campus.nama},
            {"namaPerguruanTinggi", campus.universitas},
            {"deskripsi", std::string("Perpustakaan digital ") + campus.universitas +
                              ": koleksi buku elektronik untuk seluruh sivitas akademika."},
            {"noTelepon", "022-7000100"},
            {"email", std::string("perpustakaan@") + campus.kode + ".ac.id"},
            {"tahunBerdiri", "1987"},
            {"warnaDasar", campus.warna},
            {"namaPIC", "Rina Kusuma"},
            {"contactPersonPIC", "081200001111"},
            {"NPSN", std::string("NPSN-") + campus.kode},
            {"isAktif", campus.publik},
            {"assetLogo",
             {{"id", "logo-" + id},
              {"originalName", "logo.png"},
              {"size", 2048},
              {"createdAt", seedTime},
              {"updatedAt", seedTime}}},
            {"assetTataTertib",
             {{"id", "tata-tertib-" + id},
              {"originalName", "tata-tertib.pdf"},
              {"size", 4096},
              {"createdAt", seedTime},
              {"updatedAt", seedTime}}},
            {"banner", banners},
            {"alamat",
             {{"detailAlamat", "Jl. Pustaka No. 1"},
              {"kelurahan", "Lebak Siliwangi"},
              {"kecamatan", "Coblong"},
              {"kabupatenKota", campus.kota},
              {"provinsi", "Indonesia"},
              {"kodePos", "40132"}}},
            {"createdAt", seedTime},
            {"updatedAt", seedTime}};
        // kode is UNIQUE in the table, and publik is copied out of data so it can be queried
        // without parsing JSON.
        db.exec("INSERT INTO perpustakaan VALUES (?, ?, ?, ?)",
                {id, campus.kode, campus.publik, data.dump()});
        // Each campus gets the same three faculties, each with an S1 and an S2 programme whose ids
        // are null. fakultas has no key, so every run appends new rows.
        for (const char *fakultas : {"Teknik", "Ekonomi dan Bisnis", "Ilmu Budaya"}) {
            const json programs = json::array({{{"id", nullptr},
                                                {"fakultasId", nullptr},
                                                {"nama", std::string("S1 ") + fakultas}},
                                               {{"id", nullptr},
                                                {"fakultasId", nullptr},
                                                {"nama", std::string("S2 ") + fakultas}}});
            db.exec(
                "INSERT INTO fakultas VALUES (?, ?)",
                {id, json{{"id", nullptr}, {"nama", fakultas}, {"programStudi", programs}}.dump()});
        }
        const char *const sections[] = {"Pilihan Pustakawan", "Sains dan Teknologi",
                                        "Sosial dan Budaya", "Sastra"};
        // Section ids run k-<campus>-1 to k-<campus>-4 with urutan 1 to 4. The holding loop
        // rebuilds these ids from a number, so the four must stay in this order.
        for (int s = 0; s < 4; ++s) {
            const std::string sectionId = "k-" + id + "-" + std::to_string(s + 1);
            // A 64x64 icon in the campus's top colour and white; sampulId and icon.id both point
            // at it.
            writeFile(assets + "/icon-" + sectionId + ".png",
                      makePng(64, 64, campus.top, 0xffffff));
            asset("icon-" + sectionId, "icon-" + sectionId + ".png", "image/png", true);
            const json section = {
                {"id", sectionId},
                {"nama", sections[s]},
                {"urutanDitampilkan", s + 1},
                {"icon", {{"id", "icon-" + sectionId}, {"originalName", "icon.png"}}},
                {"sampulId", "icon-" + sectionId},
                {"deletedAt", nullptr},
                {"createdAt", seedTime},
                {"updatedAt", seedTime}};
            db.exec("INSERT INTO katalog VALUES (?, ?, ?, ?)",
                    {sectionId, id, s + 1, section.dump()});
        }
    }

    // Books: real PDFs with text, their samples and covers.
    const int bookCount = 64;
    // n runs to bookCount inclusive: 64 ordinary books b01 to b64 (n = 0 formats as "01"), then a
    // 65th pass for the large book. The field indexing still uses n = 64 there, so for example its
    // author is penulisNama[0].
    for (int n = 0; n <= bookCount; ++n) {
        const bool large = n == bookCount;
        char number[8];
        std::snprintf(number, sizeof number, "%02d", n + 1);
        const std::string id = large ? std::string(largeBookId) : "b" + std::string(number);
        // Example: n = 17 takes judulAwal[1] and judulAkhir[8 % 8 = 0] with volume 17 / 16 + 1 =
        // 2, giving "Rahasia Nusantara 2". The volume suffix keeps titles unique past the first
        // 16.
        const std::string judul = large ? "Atlas Besar Nusantara"
                                        : std::string(judulAwal[n % 16]) + " " +
                                              judulAkhir[(n / 2) % 8] +
                                              (n >= 16 ? " " + std::to_string(n / 16 + 1) : "");
        const std::string penulis = penulisNama[n % 8];
        // Ordinary books get 20 to 80 pages from (n * 37) % 61, e.g. n = 1 gives 57. n = 7 is
        // forced to 520 pages, and the large book has 100.
        const int pages = large ? 100 : (n == 7 ? 520 : 20 + (n * 37) % 61);
        const uint32_t seedValue = uint32_t(n + 11);
        // The large book's full file comes from writeLargeBook. Its sample is written below like
        // every other sample, capped at 10 pages.
        if (!large)
            writeBookPdf(assets + "/" + id + ".pdf", judul, penulis, pages, 0, seedValue);
        writeBookPdf(assets + "/" + id + "-sample.pdf", judul, penulis, std::min(pages, 10), 0,
                     seedValue);
        // Cover colour example: n = 1 gives 0x203040 + 0x0b1713 = 0x2b4753. The modulo keeps the
        // sum below 0xc0d0e0, inside 24 bits.
        const uint32_t colour = 0x203040u + uint32_t(n * 0x0b1713) % 0xa0a0a0u;
        writeFile(assets + "/sampul-" + id + ".png", makePng(240, 360, colour, 0x101418));
        // The book file and sample are registered private and the cover public; for the large book
        // the file row points at writeLargeBook's path.
        asset(id + "-file", id + ".pdf", "application/pdf", false);
        asset(id + "-sample", id + "-sample.pdf", "application/pdf", false);
        asset("sampul-" + id, "sampul-" + id + ".png", "image/png", true);

        const int kategori = n % 8;
        const int penerbit = n % 5;
        // Books with n % 4 == 1 (b02, b06, and so on) carry a 20 percent promo; the rest store
        // null.
        json promo = nullptr;
        if (n % 4 == 1)
            promo = {{"id", "promo-" + id},
                     {"mulaiPromo", "2024-01-01T00:00:00.000Z"},
                     {"batasPromo", "2030-12-31T23:59:59.000Z"},
                     {"tipe", "persen"},
                     {"jumlah", 20},
                     {"createdAt", seedTime},
                     {"updatedAt", seedTime}};
        // jumlahHalaman and the pages column both store pages + 1. hargaSewa parses as 10 + (n %
        // 5) * 5, so it ranges from 10 to 30 and equals the 7-day scheme's price. peringatan marks
        // n = 5, 18, 31, 44 and 57.
        const json buku = {
            {"id", id},
            {"judul", judul},
            {"sinopsis", "Sebuah buku tentang " + judul +
                             ". Ditulis untuk mahasiswa dan pembaca umum, buku ini mengajak "
                             "pembaca menelusuri gagasan utama dengan bahasa yang jernih."},
            {"jumlahHalaman", pages + 1},
            {"tahunTerbit", std::to_string(2010 + n % 14)},
            {"isbn", "978-602-" + std::to_string(1000 + n) + "-0"},
            {"eIsbn", "978-602-" + std::to_string(5000 + n) + "-1"},
            {"ilustrator", n % 3 == 0 ? "Rara Anindya" : ""},
            {"penulis", penulis},
            {"hargaBeli", 50 + n},
            {"hargaSewa", 10 + n % 5 * 5},
            {"assetSampulId", "sampul-" + id},
            {"assetBukuId", id + "-file"},
            {"namaPenerbitReal", penerbitNama[penerbit]},
            {"peringatan", n % 13 == 5},
            {"keterangan", n % 13 == 5 ? "Mengandung konten untuk pembaca dewasa." : ""},
            {"bahasa", bahasaJson(n % 3)},
            {"kategori",
             {{"id", "kat-" + std::to_string(kategori)},
              {"nama", kategoriNama[kategori]},
              {"createdAt", seedTime},
              {"updatedAt", seedTime},
              {"deletedAt", nullptr}}},
            {"penerbit",
             {{"id", "pen-" + std::to_string(penerbit)},
              {"nama", penerbitNama[penerbit]},
              {"kode", "PEN" + std::to_string(penerbit)},
              {"noTelepon", "021-5550000"},
              {"deskripsi", nullptr},
              {"email", "redaksi@penerbit.id"},
              {"namaPIC", "Sari"},
              {"contactPersonPIC", "0811000222"},
              {"tahunBerdiri", "1999"},
              {"createdAt", seedTime},
              {"updatedAt", seedTime}}},
            {"promo", promo},
            {"createdAt", seedTime},
            {"updatedAt", seedTime}};
        db.exec("INSERT INTO buku VALUES (?, ?, ?, ?)", {id, judul, buku.dump(), pages + 1});
        // Two rental schemes per book: 7 days at 10 + (n % 5) * 5 and 30 days at 30 + (n % 5) *
        // 10. For n = 3 these give 25 and 60.
        db.exec("INSERT INTO skema_sewa VALUES (?, ?, '7 Hari', ?, 7)",
                {"skema-" + id + "-7", id, 10 + n % 5 * 5});
        db.exec("INSERT INTO skema_sewa VALUES (?, ?, '30 Hari', ?, 30)",
                {"skema-" + id + "-30", id, 30 + n % 5 * 10});

        // Holdings exist only for the first two campuses. n % 4 == 0 places the book in section 1,
        // otherwise in section 2 + kategori % 3; for example n = 5 goes to section 4.
        for (int c = 0; c < 2; ++c) {
            const std::string campus = campuses[c].id;
            const std::string section =
                "k-" + campus + "-" + std::to_string(n % 4 == 0 ? 1 : 2 + kategori % 3);
            // A few books have no ready copy (back on a date) or no lending copy at all.
            const int softCopy = n % 11 == 4 ? 0 : 3;
            // n % 11 == 4 (n = 4, 15, 26, and so on) has no lending copy, and n % 9 == 2 (n = 2,
            // 11, and so on) has copies but none ready. No n up to 64 meets both, and only the
            // second case gets a back-on date.
            const int ready = n % 9 == 2 ? 0 : softCopy;
            const json backOn =
                ready == 0 && softCopy > 0 ? json("2030-02-01T09:00:00.000Z") : json();
            // The month 1 + n % 9 stays one digit and the day is "1" followed by n % 10, so n = 12
            // gives 2024-04-12.
            const std::string created = "2024-0" + std::to_string(1 + n % 9) + "-1" +
                                        std::to_string(n % 10) + "T08:00:00.000Z";
            // is_pin is set for n % 10 == 3, and popularity is (n * 53) % 97, e.g. 9 for n = 2.
            db.exec("INSERT INTO holding VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {"h-" + campus + "-" + id, id, campus, section, softCopy, ready, backOn,
                     n % 10 == 3, created, (n * 53) % 97});
        }
    }

    // Members. Passwords are stored as the digest the client sends.
    const std::string digest = sha256Hex(demoPassword);
    // pending and token go straight into the users columns of the same names.
    struct Member {
        const char *id, *username, *nama, *campus, *role;
        int pending;
        double token;
    };
    // u-citra is still pending, u-pustakawan is the one librarian account, and only u-ani and
    // u-budi start with tokens.
    const Member members[] = {
        {"u-ani", "ani", "Ani Rahmawati", "p-unhal", "Anggota", 0, 150},
        {"u-budi", "budi", "Budi Santoso", "p-itnus", "Anggota", 0, 40},
        {"u-dewi", "dewi", "Dewi Anggraini", "p-unhal", "Anggota", 0, 0},
        {"u-citra", "citra", "Citra Lestari", "p-unhal", "Anggota", 1, 0},
        {"u-pustakawan", "pustakawan", "Pustakawan Halora", "p-unhal", "Admin Perpustakaan", 0, 0},
    };
    for (const Member &m : members) {
        // The nim ends in the username's length, so u-budi and u-dewi both get 13012004; the phone
        // number likewise ends in the length of the name.
        const json profil = {{"id", std::string("prof-") + m.id},
                             {"civitas", "Mahasiswa"},
                             {"nim", "1301200" + std::to_string(std::strlen(m.username))},
                             {"programStudi", "S1 Teknik"},
                             {"fakultas", "Teknik"},
                             {"tahunMasuk", "2021"},
                             {"statusMahasiswa", "Aktif"}};
        // Eighteen columns in table order, with foto left NULL. Every member shares the demo
        // password digest and uses seedTime for the created, updated and password-change times.
        db.exec(
            "INSERT INTO users VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?)",
            {m.id, m.username, std::string(m.username) + "@mail.halora.id", digest, m.nama,
             m.campus, m.role, m.pending, "0812000" + std::to_string(std::strlen(m.nama)),
             "Perempuan", profil.dump(), json::array({"Sains", "Sastra"}).dump(), m.token,
             std::string("AGT-") + m.id, seedTime, seedTime, seedTime});
        // Each member can read in their home campus, with last set to 1.
        db.exec("INSERT INTO akses VALUES (?, ?, 1)", {m.id, m.campus});
    }
    // Ani may also read in the second campus.
    db.exec("INSERT INTO akses VALUES ('u-ani', 'p-itnus', 0)");

    // Default banners, packages, vouchers, help, languages and printed-book loans.
    for (int i = 1; i <= 3; ++i) {
        // Three default banners stored as doc rows of kind 'banner' with urutan 1 to 3; only the
        // bottom colour, 0x0f172a + i, varies.
        const std::string bannerId = "banner-default-" + std::to_string(i);
        writeFile(assets + "/" + bannerId + ".png", makePng(960, 360, 0x334155, 0x0f172a + i));
        asset(bannerId, bannerId + ".png", "image/png", true);
        db.exec("INSERT INTO doc VALUES ('banner', ?, ?)",
                {i, json{{"id", bannerId},
                         {"originalName", bannerId + ".png"},
                         {"createdAt", seedTime},
                         {"updatedAt", seedTime},
                         {"size", 40960}}
                        .dump()});
    }
    // The packages keep mixed JSON types as written: paket-120's harga is a string and paket-300's
    // jumlahToken is fractional, and dump stores them that way.
    const json paket[] = {{{"id", "paket-50"},
                           {"nama", "Paket Hemat"},
                           {"harga", 25000},
                           {"jumlahToken", 50},
                           {"tambahanMasaAktif", 30},
                           {"deskripsi", "50 token"}},
                          {{"id", "paket-120"},
                           {"nama", "Paket Reguler"},
                           {"harga", "50000.00"},
                           {"jumlahToken", 120},
                           {"tambahanMasaAktif", 60},
                           {"deskripsi", "120 token"}},
                          {{"id", "paket-300"},
                           {"nama", "Paket Besar"},
                           {"harga", 100000},
                           {"jumlahToken", 300.5},
                           {"tambahanMasaAktif", 90},
                           {"deskripsi", "300 token"}}};
    // Packages take urutan 0 to 2 in the order of the array.
    for (int i = 0; i < 3; ++i)
        db.exec("INSERT INTO doc VALUES ('paket', ?, ?)", {i, paket[i].dump()});
    // Two redeemable codes; voucher_pakai's key on (kode, user_id) allows one use per member per
    // code.
    db.exec("INSERT INTO voucher VALUES ('HALORA50', 50)");
    db.exec("INSERT INTO voucher VALUES ('BACA20', 20)");
    // Each voucher source gets its own icon asset, and its doc row uses urutan 1 or 2.
    for (int i = 1; i <= 2; ++i) {
        const std::string iconId = "icon-voucher-" + std::to_string(i);
        writeFile(assets + "/" + iconId + ".png", makePng(64, 64, 0xf59e0b, 0xb45309));
        asset(iconId, iconId + ".png", "image/png", true);
        db.exec("INSERT INTO doc VALUES ('voucher', ?, ?)",
                {i, json{{"id", "sumber-" + std::to_string(i)},
                         {"createdAt", seedTime},
                         {"updatedAt", seedTime},
                         {"judul", i == 1 ? "Ikuti Instagram Halora" : "Lomba Resensi Bulanan"},
                         {"link", i == 1 ? "https://www.instagram.com/" : "https://example.org/"},
                         {"icon", {{"id", iconId}, {"originalName", "icon.png"}}}}
                        .dump()});
    }
    // Question and answer pairs, stored below as 'faq' docs with urutan 0 to 2.
    const char *const faq[][2] = {
        {"Bagaimana cara meminjam buku?",
         "Buka halaman buku lalu pilih Pinjam. Buku masuk ke Koleksi dan dapat dibaca sampai "
         "masa pinjam berakhir."},
        {"Apa itu token?",
         "Token adalah saldo untuk menyewa buku. Token dapat dibeli atau "
         "didapat dari voucher."},
        {"Apakah buku bisa dibaca tanpa internet?",
         "Bisa. Buku yang pernah dibuka tersimpan terenkripsi di perangkat."}};
    for (int i = 0; i < 3; ++i)
        db.exec("INSERT INTO doc VALUES ('faq', ?, ?)",
                {i, json{{"id", "faq-" + std::to_string(i + 1)},
                         {"createdAt", seedTime},
                         {"updatedAt", seedTime},
                         {"pertanyaan", faq[i][0]},
                         {"jawaban", faq[i][1]}}
                        .dump()});
    // The three languages from bahasaJson take urutan 0 to 2.
    for (int i = 0; i < 3; ++i)
        db.exec("INSERT INTO doc VALUES ('bahasa', ?, ?)", {i, bahasaJson(i).dump()});
    // A fourth language with deletedAt set, so the list also holds a deleted entry.
    db.exec("INSERT INTO doc VALUES ('bahasa', 3, ?)",
            {json{{"id", "bhs-la"},
                  {"bahasaResmi", "Latin"},
                  {"negara", nullptr},
                  {"deletedAt", "2023-01-01T00:00:00.000Z"}}
                 .dump()});
    // Three printed-book loans for u-ani: the first two were returned within their window, and the
    // third is still out with no return date. Covers sampul-b01 to sampul-b03 reuse the seeded
    // covers of books n = 0 to 2.
    for (int i = 1; i <= 3; ++i)
        db.exec("INSERT INTO transaksi_fisik VALUES ('u-ani', ?)",
                {json{{"id", "tf-" + std::to_string(i)},
                      {"createdAt", seedTime},
                      {"updatedAt", seedTime},
                      {"userId", "u-ani"},
                      {"bukuFisikId", "bf-" + std::to_string(i)},
                      {"perpustakaanId", "p-unhal"},
                      {"tanggalPinjam", "2024-0" + std::to_string(i) + "-02T09:00:00.000Z"},
                      {"tanggalKembali", "2024-0" + std::to_string(i) + "-16T09:00:00.000Z"},
                      {"tanggalDikembalikan",
                       i == 3 ? json() : json("2024-0" + std::to_string(i) + "-12T10:00:00.000Z")},
                      {"status", i == 3 ? "DIPINJAM" : "DIKEMBALIKAN"},
                      {"bukuFisik",
                       {{"judul", std::string("Buku Cetak ") + judulAkhir[i]},
                        {"penulis", penulisNama[i]},
                        {"assetSampul", {{"id", "sampul-b0" + std::to_string(i)}}}}}}
                     .dump()});
    // The book loop already registered this id for the large book; INSERT OR REPLACE leaves a
    // single row.
    asset(std::string(largeBookId) + "-file", std::string(largeBookId) + ".pdf", "application/pdf",
          false);
    // Written last inside the transaction; isSeeded looks for this key.
    db.exec("INSERT INTO meta VALUES ('seeded', ?)", {seedTime});
    // Makes every row above visible at once and ends the transaction opened by BEGIN.
    db.script("COMMIT");
}

}  // namespace service
