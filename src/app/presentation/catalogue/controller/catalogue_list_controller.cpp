/*
 * Shared engine of the catalogue lists. `search` records the text, then either starts a
 * single-shot timer or reloads at once. Both the timer and `reload` run `loadFirstPage`. That
 * waits for the session's campus, then restarts the paged model with the subclass's first-page
 * keys. Each search stops any pending timer, so only the last pause fires.
 */
#include "presentation/catalogue/controller/catalogue_list_controller.h"

#include <QPointer>

#include "api/service_failure.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "session/session.h"

namespace halora {

CatalogueListController::CatalogueListController(APIClient &client, Session &session,
                                                 Messages &messages, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_session(session)
    , m_messages(messages)
    , m_results(client) {
    m_debounce.setSingleShot(true);
    connect(&m_debounce, &QTimer::timeout, this, &CatalogueListController::reload);
}

int CatalogueListController::debounceMs(const QString &) const {
    return 250;
}

void CatalogueListController::search(const QString &text) {
    if (text != m_query) {
        m_query = text;
        emit queryChanged();
    }
    // Stopping first means fast typing restarts the wait. With 250 ms, keys at 0 ms and 200 ms
    // produce one request, at 450 ms.
    m_debounce.stop();
    const int delay = debounceMs(text);
    // A zero or negative delay asks at once.
    if (delay <= 0) {
        reload();
        return;
    }
    m_debounce.start(delay);
}

void CatalogueListController::reload() {
    // A direct reload cancels a pending debounced one, so the same text is not asked twice.
    m_debounce.stop();
    guarded(this, loadFirstPage(),
            [this](const QString &message) { m_messages.showSnackbarGagal(message); });
}

Task<std::optional<QString>> CatalogueListController::activeLibrary() {
    // The session outlives every screen; only the answer is read from it.
    Session &session = m_session;
    // If the session cannot be known, the load still goes ahead, with no campus.
    const bool known = co_await session.ready();
    co_return known ? session.libraryId() : std::nullopt;
}

Task<void> CatalogueListController::loadFirstPage() {
    QPointer<CatalogueListController> self(this);
    const std::optional<QString> library = co_await activeLibrary();
    if (!self)
        co_return;
    const std::optional<PagedBookModel::Reply> reply =
        co_await m_results.restart(library, firstPageQuery(), keepsRowsWhileSearching());
    // A reply without data goes to the screen's failure handler. No reply at all, or a screen that
    // is gone, skips it.
    if (self && reply && !reply->data)
        firstPageFailed(*reply);
}

void CatalogueListController::reportFailure(const PagedBookModel::Reply &reply) {
    showServiceFailure(m_messages, reply.error, reply.statusCode);
}

}  // namespace halora
