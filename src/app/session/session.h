#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <optional>
#include "core/task.h"

#include "api/api_response.h"
#include "api/records/shared_records.h"

namespace halora {

class APIClient;
class Messages;
class SharedPreferencesManager;

// The signed-in member for the whole application: the profile, the active campus (whose id is
// the library of every catalogue request) and the access right checked for it. Screens bind to
// it and await `ready()` instead of asking each other.
class Session : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start-up")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY profileChanged)
    Q_PROPERTY(QString memberId READ memberId NOTIFY profileChanged)
    Q_PROPERTY(QString nama READ nama NOTIFY profileChanged)
    Q_PROPERTY(QString fotoUrl READ fotoUrl NOTIFY profileChanged)
    // The member's tokens in whole numbers ("150" for 150.00); empty without a profile or balance.
    Q_PROPERTY(QString tokenBalance READ tokenBalance NOTIFY profileChanged)
    Q_PROPERTY(bool campusLoaded READ campusLoaded NOTIFY campusChanged)
    Q_PROPERTY(QString campusName READ campusName NOTIFY campusChanged)
    Q_PROPERTY(QString campusLogoId READ campusLogoId NOTIFY campusChanged)
    // When the service last changed this platform's build, as the start-up check reported it;
    // empty before a check succeeded or when the service gave no date.
    Q_PROPERTY(QString windowsUpdatedAt READ windowsUpdatedAt NOTIFY validationChanged)
    // The last load could not reach the service.
    Q_PROPERTY(bool unreachable READ unreachable NOTIFY loadingChanged)
public:
    Session(APIClient &client, SharedPreferencesManager &preferences, Messages &messages,
            QObject *parent = nullptr);

    const std::optional<AuthProfile> &profile() const { return m_profile; }
    const std::optional<Perpustakaan> &campus() const { return m_campus; }
    // The active library id, or nothing while the campus is not known.
    std::optional<QString> libraryId() const;
    // The library id kept on the device at sign-in; the home's lists ask for it.
    QString storedLibraryId() const { return m_storedLibraryId; }

    bool loading() const { return m_loading; }
    bool hasProfile() const { return m_profile.has_value(); }
    QString memberId() const { return m_profile ? m_profile->id() : QString(); }
    QString nama() const { return m_profile ? m_profile->nama() : QString(); }
    QString fotoUrl() const;
    bool campusLoaded() const { return m_campus.has_value(); }
    QString campusName() const { return m_campus ? m_campus->nama() : QString(); }
    QString campusLogoId() const;
    QString tokenBalance() const;
    bool isReady() const { return m_profile && libraryId(); }

    // True once the profile and the campus are known. Starts loading them when nothing is known
    // and no load runs; false when the load ended without them.
    Task<bool> ready();
    // Loads the access right, the campus and the profile again; every failure ends in a message.
    Task<void> reload();
    Task<void> reloadProfile();
    // Forgets the member (signing out, or another member signing in).
    void clear();
    // The campus picked on the code screen, before anyone has signed in to it: the sign-in and
    // registration screens are for it. It is not the member's campus (`campus`), which only a
    // signed-in session loads.
    void chooseCampus(const Perpustakaan &campus) { m_chosenCampus = campus; }
    const std::optional<Perpustakaan> &chosenCampus() const { return m_chosenCampus; }
    // The profile as the service answered a change of it.
    void setProfile(const AuthProfile &profile);
    // The start-up check's reply, kept for the whole run.
    void setValidation(const AuthValidate &validation);
    const std::optional<AuthValidate> &validation() const { return m_validation; }
    QString windowsUpdatedAt() const;
    bool unreachable() const { return m_unreachable; }
    // The member kept on the device at sign-in: the owner of the local rows while no profile
    // could be loaded.
    Task<QString> storedMemberId();

signals:
    void loadingChanged();
    void profileChanged();
    void campusChanged();
    // A load ended, with or without the member's data.
    void loaded();
    void validationChanged();

private:
    Task<void> loadCampus(quint64 generation);
    Task<void> loadProfile(quint64 generation);
    void reportFailure(const std::optional<APIError> &error, std::optional<int> status);

    APIClient &m_client;
    SharedPreferencesManager &m_preferences;
    std::optional<AuthValidate> m_validation;
    bool m_unreachable = false;
    Messages &m_messages;
    std::optional<AuthProfile> m_profile;
    std::optional<Perpustakaan> m_campus;
    std::optional<Perpustakaan> m_chosenCampus;
    QString m_storedLibraryId;
    bool m_loading = false;
    // Changes with every clear and reload: answers of an earlier one are dropped.
    quint64 m_generation = 0;
};

}  // namespace halora
