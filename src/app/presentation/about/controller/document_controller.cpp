/*
 * Downloads one public asset by id into memory and hands the bytes to the PDF source. `load`
 * streams the reply block by block, updates `m_progress`, refuses anything past `sizeLimit` and
 * sets the `LoadState`. `m_inFlight` keeps `reload` from starting a second download while one
 * runs. `documentFailed` empties the bytes when the viewer cannot read them, so `ready` turns
 * false.
 */
#include "presentation/about/controller/document_controller.h"

#include <QPointer>

#include "api/api_client.h"
#include "api/api_path.h"
#include "core/guarded_task.h"

namespace halora {

DocumentController::DocumentController(APIClient &client, QString assetId, QObject *parent)
    : Controller(parent), m_client(client), m_assetId(std::move(assetId)) {
    connect(&m_state, &LoadState::changed, this, &DocumentController::stateChanged);
}

void DocumentController::onInit() {
    reload();
}

void DocumentController::reload() {
    // Repeated taps while a download runs are ignored.
    if (m_inFlight)
        return;
    guarded(this, load(), [this](const QString &) {
        // Cleared here as well, since a throw skips the clear in `load`.
        m_inFlight = false;
        m_state.fail(gagalDimuat);
    });
}

void DocumentController::documentFailed() {
    m_pdf.setBytes({});
    m_state.fail(QStringLiteral("Dokumen tidak dapat dibuka."));
}

Task<void> DocumentController::load() {
    QPointer<DocumentController> self(this);
    m_inFlight = true;
    m_progress = 0;
    m_state.start();
    // Emitted directly because the reset of `m_progress` is not part of `m_state`.
    emit stateChanged();
    const StreamProgress progress = [self](qint64 received, qint64 total) {
        // A `total` below 1 means the size is unknown, so progress stays at 0. Example: 3 MiB of
        // 12 MiB received gives 0.25.
        if (!self || total < 1)
            return;
        self->m_progress = double(received) / double(total);
        emit self->stateChanged();
    };
    StreamResponse response = co_await m_client.openStream(
        progress, QStringLiteral("/asset/public/") + APIPath::segment(m_assetId));
    if (!self)
        co_return;
    QByteArray bytes;
    bool failed = !response.data;
    while (!failed) {
        std::optional<QByteArray> block;
        try {
            block = co_await response.data->next();
        } catch (...) {
            failed = true;
            break;
        }
        if (!self)
            co_return;
        if (!block)
            break;
        // Checked before appending. Example: 60 MiB held plus an 8 MiB block exceeds 64 MiB, so
        // the whole download fails and nothing is kept.
        if (bytes.size() + block->size() > sizeLimit) {
            failed = true;
            break;
        }
        bytes.append(*block);
    }
    // A cut stream ends the loop without the check above: the screen may be gone by now.
    if (!self)
        co_return;
    m_inFlight = false;
    // An empty body counts as a failure, just like a cut or oversized stream.
    if (failed || bytes.isEmpty()) {
        m_state.fail(gagalDimuat);
        co_return;
    }
    m_pdf.setBytes(std::move(bytes));
    m_state.finish();
}

}  // namespace halora
