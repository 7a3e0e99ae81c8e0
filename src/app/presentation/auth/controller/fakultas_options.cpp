/*
 * Loads a campus's faculties and their programmes once, at init, into an ordered name list and a
 * name-to-programmes table. load takes the given campus id, or else the stored library id, and
 * asks the service. It fills both containers, then clears loading and emits changed. programStudi
 * reads the table from then on.
 */
#include "presentation/auth/controller/fakultas_options.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "storage/session_keys.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

FakultasOptions::FakultasOptions(APIClient &client, SharedPreferencesManager &preferences,
                                 QString campusId, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_preferences(preferences)
    , m_campusId(std::move(campusId)) {}

void FakultasOptions::onInit() {
    // A list that cannot be read leaves the campus without faculties, as the block shows it.
    guarded(this, load(), [this](const QString &) {
        m_loading = false;
        emit changed();
    });
}

QStringList FakultasOptions::programStudi(const QString &fakultas) const {
    return m_programStudi.value(fakultas);
}

Task<void> FakultasOptions::load() {
    // The guard is checked after each await, because the object can be destroyed while the
    // coroutine waits and its members would then be gone.
    QPointer<FakultasOptions> self(this);
    QString id = m_campusId;
    if (id.isEmpty())
        id = (co_await m_preferences.readPref<QString>(SessionKeys::idPerpustakaan))
                 .value_or(QString());
    if (!self)
        co_return;
    if (!id.isEmpty()) {
        const APIResponse<DaftarFakultas> response =
            co_await orFailure(endpoints::getFakultasPerpustakaan(m_client, id));
        if (!self)
            co_return;
        if (response.data) {
            for (const Fakultas &fakultas : response.data->listFakultas()) {
                // A repeated faculty name is skipped, so the name is listed once and keeps the
                // first faculty's programmes.
                if (m_programStudi.contains(fakultas.nama()))
                    continue;
                QStringList programmes;
                for (const ProgramStudi &programme : fakultas.programStudi())
                    programmes.append(programme.nama());
                m_fakultas.append(fakultas.nama());
                m_programStudi.insert(fakultas.nama(), programmes);
            }
        }
    }
    m_loading = false;
    emit changed();
}

}  // namespace halora
