/*
 * Loads the member's earlier review and the reading-percent gate for the current book, and sends
 * new reviews. reload() runs load() under a guard whose error handler clears loading and shows a
 * snackbar. load() creates both request tasks before awaiting either. It publishes the review text
 * first and the gate second, emitting changed() at each step.
 */
#include "presentation/read/controller/review_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"

namespace halora {

ReviewController::ReviewController(APIClient &client, Messages &messages,
                                   std::function<QString()> bookId, QObject *parent)
    : QObject(parent), m_client(client), m_messages(messages), m_bookId(std::move(bookId)) {}

void ReviewController::reload() {
    guarded(this, load(), [this](const QString &message) {
        m_loading = false;
        emit changed();
        m_messages.showSnackbarGagal(message);
    });
}

Task<void> ReviewController::load() {
    QPointer<ReviewController> self(this);
    // The id is read once, so both requests and the reset state refer to the same book.
    const QString id = m_bookId();
    m_loading = true;
    m_enabled = false;
    m_percent = 0;
    emit changed();
    Task<APIResponse<ResensiPoinMembaca>> existing = endpoints::getResensi(m_client, id);
    Task<APIResponse<StatusPoinMembaca>> status = endpoints::checkStatusPoinMembaca(m_client, id);
    const APIResponse<ResensiPoinMembaca> review = co_await std::move(existing);
    if (!self)
        co_return;
    m_text = review.data ? review.data->resensi() : QString();
    emit changed();
    const APIResponse<StatusPoinMembaca> gate = co_await std::move(status);
    if (!self)
        co_return;
    m_percent = gate.data ? gate.data->persentaseBacaBuku().value_or(0) : 0;
    // The test is strictly above 80, so exactly 80 percent keeps the review disabled; missing gate
    // data counts as 0.
    m_enabled = m_percent > 80;
    m_loading = false;
    emit changed();
}

void ReviewController::submit(const QString &text) {
    // A failed send is only kept from escaping.
    guarded(this, send(m_bookId(), text), {});
}

Task<void> ReviewController::send(QString id, QString text) {
    co_await endpoints::postResensi(m_client, id, text);
}

}  // namespace halora
