#pragma once

#include "database.h"

namespace service {

// Creates the tables and, when the folder is new, the demo data: campuses, members, the
// catalogue with real PDF books and images, packages, vouchers and help texts. Deterministic.
void createSchema(Database &db);
// Whether the catalogue search has its index, which createSchema makes where SQLite can.
bool hasSearchIndex(Database &db);
bool isSeeded(Database &db);
// `textPrefix` goes in front of every text the client shows (names, titles, descriptions,
// questions and answers); ids, codes, usernames, URLs and numbers stay as they are.
void seed(Database &db, const std::string &dataDir, const std::string &textPrefix = {});

// The markup a hostile-text run puts in front of the texts: bold, a colour and an image from
// 127.0.0.1:imagePort, none of which the client may render or fetch.
std::string hostileMarkup(int imagePort);

// Adds generated books to a campus until its catalogue holds `total` entries: real-looking
// titles, authors, years, languages and categories over the campus's sections. Their covers and
// files are written on first request (see writeMissingBookAsset). Returns the number added.
int64_t seedCatalogue(Database &db, const std::string &campusId, int64_t total);

// Writes a book's cover ("sampul-ID.png"), file ("ID.pdf") or sample ("ID-sample.pdf") under the
// data folder when it is not there yet; any other name, or an unknown book, is left alone.
void writeMissingBookAsset(Database &db, const std::string &dataDir, const std::string &file);

// The password every demo member signs in with, and its digest as the client sends it.
inline constexpr const char *demoPassword = "halora123";

// The large benchmark book, written on its first request.
inline constexpr const char *largeBookId = "b-besar-100mb";
void writeLargeBook(const std::string &dataDir);

}  // namespace service
