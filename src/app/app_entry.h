#pragma once

// The one entry point of the application library, resolved by name by the host.

class QQmlEngine;

namespace halora {
class ChannelMessenger;
}

inline constexpr int haloraAppAbiVersion = 1;

struct HaloraAppContext {
    int abiVersion = haloraAppAbiVersion;
    QQmlEngine *engine = nullptr;
    // The host's end of the method channels; may be null when the host has none.
    halora::ChannelMessenger *messenger = nullptr;
    // The data folder beside the executable (UTF-8).
    const char *dataDir = nullptr;
};

// Prepares the engine and returns the URL of the root screen to load, or null when the context
// does not fit this library.
using HaloraAppStart = const char *(*)(const HaloraAppContext *context);
inline constexpr char haloraAppStartSymbol[] = "halora_app_start";
