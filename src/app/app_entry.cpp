/*
 * Checks the host's context, builds the bootstrap as a child of the engine, and returns the root
 * screen's URL.
 */
#include "app_entry.h"

#include <QQmlEngine>
#include <QtGlobal>

#include "app_bootstrap.h"

extern "C" Q_DECL_EXPORT const char *halora_app_start(const HaloraAppContext *context) {
    // Any other ABI version, or a missing context, engine or data folder, returns null before
    // anything is built.
    if (!context || context->abiVersion != haloraAppAbiVersion || !context->engine ||
        !context->dataDir)
        return nullptr;
    halora::AppBootstrap::Options options;
    options.dataDir = QString::fromUtf8(context->dataDir);
    options.messenger = context->messenger;
    auto *bootstrap = new halora::AppBootstrap(options, context->engine);
    bootstrap->attach(context->engine);
    // Static, so the returned pointer stays valid after this call returns.
    static const QByteArray root = halora::AppBootstrap::rootUrl().toEncoded();
    return root.constData();
}
