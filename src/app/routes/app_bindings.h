#pragma once

namespace halora {

class ServiceRegistry;

// The application-wide registrations, made once when the application starts.
struct AppBindings {
    static void dependencies(ServiceRegistry &registry);
};

}  // namespace halora
