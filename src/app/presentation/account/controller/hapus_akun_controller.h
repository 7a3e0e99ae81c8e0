#pragma once

#include <QtQml/qqmlregistration.h>
#include "core/task.h"

#include "core/controller.h"
#include "presentation/account/controller/member_data_eraser.h"
#include "shared/ui_states.h"

namespace halora {

class APIClient;
class Library;
class Messages;
class Router;
class Session;

// "/hapus-akun": the member deletes the account. Only once the service confirmed it, the device
// forgets the member too and the sign-in starts over on the campus screen.
class HapusAkunController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::ButtonState::Value deleteState READ deleteState NOTIFY stateChanged)
public:
    static inline const QString dihapus = QStringLiteral("Akun Anda sudah dihapus");

    HapusAkunController(APIClient &client, Messages &messages, Router &router, Session &session,
                        Library &library, MemberDataEraser eraser, QObject *parent = nullptr);

    ButtonState::Value deleteState() const { return m_deleteState; }

    Q_INVOKABLE void hapus();
    Task<void> remove();

signals:
    void stateChanged();
    // The service deleted the account; the screen is about to go.
    void deleted();

private:
    APIClient &m_client;
    Messages &m_messages;
    Router &m_router;
    Session &m_session;
    Library &m_library;
    MemberDataEraser m_eraser;
    ButtonState::Value m_deleteState = ButtonState::Enable;
};

}  // namespace halora
