#pragma once

#include "database.h"

namespace service {

// Creates the tables and, when the folder is new, the demo data: campuses, members, the
// catalogue with real PDF books and images, packages, vouchers and help texts. Deterministic.
void createSchema(Database &db);
bool isSeeded(Database &db);
void seed(Database &db, const std::string &dataDir);

// The password every demo member signs in with, and its digest as the client sends it.
inline constexpr const char *demoPassword = "halora123";

// The large benchmark book, written on its first request.
inline constexpr const char *largeBookId = "b-besar-100mb";
void writeLargeBook(const std::string &dataDir);

}  // namespace service
