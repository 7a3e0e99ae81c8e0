#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QStringList>
#include "core/task.h"

#include "core/controller.h"

namespace halora {

class APIClient;
class SharedPreferencesManager;

// The faculties and study programmes a campus registered, by name, for the academic-profile
// block. Loaded once; a campus that could not be asked has none.
class FakultasOptions : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its block")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QStringList fakultas READ fakultas NOTIFY changed)
public:
    // Without a campus id the member's stored library is asked for.
    FakultasOptions(APIClient &client, SharedPreferencesManager &preferences, QString campusId,
                    QObject *parent = nullptr);

    void onInit() override;

    bool loading() const { return m_loading; }
    QStringList fakultas() const { return m_fakultas; }
    // The programmes of the first faculty of that name.
    Q_INVOKABLE QStringList programStudi(const QString &fakultas) const;

signals:
    void changed();

private:
    Task<void> load();

    APIClient &m_client;
    SharedPreferencesManager &m_preferences;
    QString m_campusId;
    bool m_loading = true;
    QStringList m_fakultas;
    QHash<QString, QStringList> m_programStudi;
};

}  // namespace halora
