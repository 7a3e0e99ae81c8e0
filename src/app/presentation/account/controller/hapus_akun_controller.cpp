#include "presentation/account/controller/hapus_akun_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "core/router.h"
#include "core/routes.h"
#include "presentation/auth/controller/register_rules.h"
#include "session/library.h"
#include "session/session.h"

namespace halora {

HapusAkunController::HapusAkunController(APIClient &client, Messages &messages, Router &router,
                                         Session &session, Library &library,
                                         MemberDataEraser eraser, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_messages(messages)
    , m_router(router)
    , m_session(session)
    , m_library(library)
    , m_eraser(std::move(eraser)) {}

void HapusAkunController::hapus() {
    if (m_deleteState == ButtonState::Loading)
        return;
    guarded(this, remove(), [this](const QString &message) {
        m_deleteState = ButtonState::Enable;
        emit stateChanged();
        m_messages.showSnackbarGagal(message);
    });
}

Task<void> HapusAkunController::remove() {
    QPointer<HapusAkunController> self(this);
    m_deleteState = ButtonState::Loading;
    emit stateChanged();
    // Taken before anything is forgotten: the rows and books to remove are this member's.
    const QString memberId = m_session.memberId();
    const APIResponse<QJsonObject> response =
        co_await orFailure(endpoints::hapusAkunSaya(m_client));
    if (!self)
        co_return;
    m_deleteState = ButtonState::Enable;
    emit stateChanged();
    if (!response.data) {
        if (response.error && response.error->isConnectionError()) {
            m_messages.showSnackbarGagal(QStringLiteral("Terjadi kesalahan koneksi"));
            co_return;
        }
        QString message =
            response.error
                ? pesanLayanan(response.error->body.toObject().value(QStringLiteral("message")),
                               QStringLiteral("\n"))
                : QString();
        if (message.isEmpty())
            message = QStringLiteral("Akun gagal dihapus");
        m_messages.showSnackbarGagal(
            message, QStringLiteral("Error %1").arg(response.statusCode.value_or(0)));
        co_return;
    }
    // The question is put away before its screen goes: a sheet torn down while it is still
    // drawn can take the window's renderer with it.
    emit deleted();
    if (!self)
        co_return;
    // The services outlive this screen: the clean-up goes on when the page is gone.
    Session &session = m_session;
    Library &library = m_library;
    Router &router = m_router;
    Messages &messages = m_messages;
    MemberDataEraser eraser = m_eraser;
    co_await eraser.erase(memberId);
    session.clear();
    library.clear();
    router.offAllNamed(Routes::authLibrary);
    messages.showSnackbarSukses(dihapus);
}

}  // namespace halora
