#pragma once

namespace halora {

class BookFileService;
class ScreenGuard;
class ServiceRegistry;
class Session;

// The application-wide registrations, made once when the application starts.
struct AppBindings {
    static void dependencies(ServiceRegistry &registry, BookFileService *bookFiles,
                             ScreenGuard *screenGuard = nullptr, Session *session = nullptr);
};

}  // namespace halora
