#pragma once

namespace halora {

class BookFileService;
class ServiceRegistry;

// The application-wide registrations, made once when the application starts.
struct AppBindings {
    static void dependencies(ServiceRegistry &registry, BookFileService *bookFiles);
};

}  // namespace halora
