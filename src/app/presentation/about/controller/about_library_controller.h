/*
 * Exposes the library record to QML. `state` is constant; every other property is notified by
 * `libraryChanged`, which the controller raises whenever its `LoadState` changes. The page calls
 * `onInit` once and `reload` to try again.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <optional>
#include "core/task.h"

#include "api/records/shared_records.h"
#include "core/controller.h"
#include "core/load_state.h"

namespace halora {

class APIClient;
class Messages;
class SharedPreferencesManager;

// "Tentang Pengelola Literatur": the member's campus library as the service describes it, its
// contacts and its rules document.
class AboutLibraryController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(bool loaded READ loaded NOTIFY libraryChanged)
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    Q_PROPERTY(QString namaTampil READ namaTampil NOTIFY libraryChanged)
    Q_PROPERTY(QString logoId READ logoId NOTIFY libraryChanged)
    Q_PROPERTY(QString deskripsi READ deskripsi NOTIFY libraryChanged)
    Q_PROPERTY(QStringList kontak READ kontak NOTIFY libraryChanged)
    Q_PROPERTY(QString tataTertibId READ tataTertibId NOTIFY libraryChanged)
public:
    AboutLibraryController(APIClient &client, SharedPreferencesManager &preferences,
                           Messages &messages, QObject *parent = nullptr);

    // Put in the load state on any failure, whatever the cause.
    static inline const QString failureText =
        QStringLiteral("Data pengelola literatur belum dapat dimuat.");

    void onInit() override;
    Q_INVOKABLE void reload();
    // Public so it can be awaited directly. `reload` hands it to `guarded()` instead.
    Task<void> load();

    // Shown from the full record; kept apart so that the rules can be checked without a screen.
    static QString namaTampil(const Perpustakaan &library);
    static QStringList kontak(const Perpustakaan &library);

    // Stays true after a later failed reload, because a failure never clears the record.
    bool loaded() const { return m_library.has_value(); }
    LoadState *state() { return &m_state; }
    QString namaTampil() const { return m_library ? namaTampil(*m_library) : QString(); }
    QString logoId() const;
    QString deskripsi() const;
    QStringList kontak() const { return m_library ? kontak(*m_library) : QStringList(); }
    QString tataTertibId() const;

signals:
    void libraryChanged();

private:
    APIClient &m_client;
    SharedPreferencesManager &m_preferences;
    Messages &m_messages;
    // Empty until the first successful load, then replaced whole by each later success.
    std::optional<Perpustakaan> m_library;
    LoadState m_state;
};

}  // namespace halora
