#pragma once

#include "storage/book_exceptions.h"

namespace halora {

// The disk has no room left for a book file: the member has to free some before trying again.
class DiskFullException : public BookFileException {
public:
    using BookFileException::BookFileException;
};

}  // namespace halora
