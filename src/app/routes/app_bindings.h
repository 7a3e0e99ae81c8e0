#pragma once

namespace halora {

class BookFileService;
class Session;

// What the application starts once, before its first screen.
struct AppBindings {
    static void start(BookFileService *bookFiles, Session *session = nullptr);
};

}  // namespace halora
