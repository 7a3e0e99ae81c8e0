/*
 * Lets a member pick interest categories from the campus's list and save them to the profile.
 * onInit copies the profile's saved ids into both the saved list and the working selection, then
 * reload fills MinatModel with the campus categories once the session is ready. toggle edits the
 * working selection and sets saveState to Enable only while it differs from the saved list. simpan
 * runs save, which sends the selection, stores the returned profile and goes back. Each coroutine
 * holds a QPointer and stops after an await if the controller was destroyed meanwhile.
 */
#include "presentation/account/controller/kategori_minat_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "core/router.h"
#include "presentation/auth/controller/register_rules.h"
#include "presentation/catalogue/controller/kategori_loader.h"
#include "session/session.h"

namespace halora {

QVariant MinatModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    const MinatRow &row = m_rows.at(index.row());
    switch (role) {
        case IdRole:
            return row.id;
        case NamaRole:
            // An empty name shows as "-", so a row never renders blank.
            return row.nama.isEmpty() ? QStringLiteral("-") : row.nama;
        case SelectedRole:
            // The mark is looked up by id in a selection kept apart from the rows, so a reload
            // keeps a row marked as long as its id is still chosen.
            return m_selection.contains(row.id);
        default:
            return {};
    }
}

QHash<int, QByteArray> MinatModel::roleNames() const {
    return {{IdRole, "kategoriId"}, {NamaRole, "nama"}, {SelectedRole, "selected"}};
}

void MinatModel::setSelection(const QStringList &selection) {
    m_selection = selection;
    // Only SelectedRole is refreshed, across every row; with no rows there is no valid range to
    // report.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole});
}

KategoriMinatController::KategoriMinatController(APIClient &client, Messages &messages,
                                                 Router &router, Session &session, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_messages(messages)
    , m_router(router)
    , m_session(session) {}

void KategoriMinatController::onInit() {
    const std::optional<AuthProfile> &profile = m_session.profile();
    // A missing profile and a profile without kategoriMinat both start from an empty list.
    m_saved = profile ? profile->kategoriMinat().value_or(QStringList()) : QStringList();
    m_selection = m_saved;
    m_model.setSelection(m_selection);
    reload();
}

void KategoriMinatController::reload() {
    m_state.start();
    guarded(this, load(), [this](const QString &message) { m_state.fail(message); });
}

Task<void> KategoriMinatController::load() {
    QPointer<KategoriMinatController> self(this);
    // Without a ready session or a library id, the model is set to an empty list and the state
    // still finishes instead of failing.
    const bool ready = co_await m_session.ready();
    if (!self)
        co_return;
    const std::optional<QString> library = m_session.libraryId();
    QList<MinatRow> rows;
    if (ready && library) {
        const QList<KatalogBukuPerpustakaan> kategori =
            co_await loadKampusKategori(m_client, *library, m_messages);
        if (!self)
            co_return;
        // Entries without an id are dropped, since toggle and the selection match rows only by id.
        for (const KatalogBukuPerpustakaan &entry : kategori)
            if (!entry.id().isEmpty())
                rows.append(MinatRow{entry.id(), entry.nama()});
    }
    m_model.setRows(rows);
    m_state.finish();
}

void KategoriMinatController::toggle(const QString &id) {
    // Picks are ignored while a save is in flight, so what was sent matches what the screen shows.
    if (m_saveState == ButtonState::Loading)
        return;
    if (m_selection.contains(id))
        m_selection.removeAll(id);
    else
        m_selection.append(id);
    m_model.setSelection(m_selection);
    m_saveState = adaPerubahan() ? ButtonState::Enable : ButtonState::Disable;
    emit changed();
}

bool KategoriMinatController::adaPerubahan() const {
    // Order does not count: saved [a, b] and selection [b, a] have the same size and every saved
    // id is contained, so there is no change.
    if (m_selection.size() != m_saved.size())
        return true;
    return !std::all_of(m_saved.cbegin(), m_saved.cend(),
                        [this](const QString &id) { return m_selection.contains(id); });
}

void KategoriMinatController::simpan() {
    if (m_saveState == ButtonState::Loading)
        return;
    guarded(this, save(), [this](const QString &message) {
        m_saveState = ButtonState::Enable;
        emit changed();
        m_messages.showSnackbarGagal(message);
    });
}

Task<void> KategoriMinatController::save() {
    QPointer<KategoriMinatController> self(this);
    // With nothing changed, saving only leaves the screen and sends no request.
    if (!adaPerubahan()) {
        m_router.back();
        co_return;
    }
    m_saveState = ButtonState::Loading;
    emit changed();
    endpoints::ProfileUpdate update;
    update.kategoriMinat = m_selection;
    const APIResponse<AuthProfile> response =
        co_await orFailure(endpoints::updateYourProfile(m_client, update));
    if (!self)
        co_return;
    if (!response.data) {
        const bool offline = response.error && response.error->isConnectionError();
        // A connection error gets fixed text; otherwise the service's "message" field is passed
        // through pesanLayanan with newline as separator, and an empty result falls back to the
        // generic text below.
        QString message = offline
                              ? QStringLiteral("Kesalahan koneksi")
                              : pesanLayanan(response.error ? response.error->body.toObject().value(
                                                                  QStringLiteral("message"))
                                                            : QJsonValue(),
                                             QStringLiteral("\n"));
        m_saveState = ButtonState::Enable;
        emit changed();
        m_messages.showSnackbarGagal(
            message.isEmpty() ? QStringLiteral("Kategori minat gagal disimpan") : message);
        co_return;
    }
    m_session.setProfile(*response.data);
    // The returned profile is stored at once, then the session reloads its profile before the
    // screen leaves.
    co_await m_session.reloadProfile();
    if (!self)
        co_return;
    m_saveState = ButtonState::Enable;
    emit changed();
    // The Messages reference is taken before back(), which may destroy this controller; the
    // snackbar is then shown through the local reference, not the member.
    Messages &messages = m_messages;
    m_router.back();
    messages.showSnackbarSukses(QStringLiteral("Kategori minat diperbarui"));
}

}  // namespace halora
