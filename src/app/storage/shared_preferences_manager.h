#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>
#include "core/app_error.h"
#include "core/task.h"

namespace halora {

// What a member reads when the system keyring, which holds the session, is locked or out of
// reach: nothing is lost, it only has to be unlocked.
inline const QString keyringTerkunci = QStringLiteral(
    "Keyring perangkat ini terkunci atau tidak dapat dijangkau. Buka kuncinya, lalu coba lagi.");

// The secure key storage could not be used for a session token.
class SessionStoreError : public AppError {
public:
    explicit SessionStoreError(const std::string &what) : AppError(what, keyringTerkunci) {}
};

class SecureStore;

// The two bearer tokens of the session.
struct Tokens {
    std::optional<QString> access;
    std::optional<QString> refresh;
};

// The session store: small typed values that survive restarts, kept in the per-user
// preferences store. Values keep their type (text, whole number, decimal, boolean) across
// restarts. The tokens "access" and "refresh" go to the secure key storage instead; a keyring
// that cannot be used is an error for the caller (SessionStoreError), never a fallback to
// plain storage.
class SharedPreferencesManager {
public:
    enum class ValueType { Text, Integer, Decimal, Boolean };

    // The per-user store of this application.
    explicit SharedPreferencesManager(SecureStore *secure = nullptr);
    // A store in the given INI file (tests, tools).
    explicit SharedPreferencesManager(const QString &iniFile, SecureStore *secure = nullptr);

    static bool isSecureKey(const QString &key);
    virtual ~SharedPreferencesManager();

    // The stored value of `key`, or nothing when it was never written or was removed. Reading
    // with another type than the one stored is a programming error and yields nothing.
    template <class T>
    Task<std::optional<T>> readPref(QString key);

    Task<void> writePref(QString key, QString value);
    // Writes the entries one after the other. A null value removes its key. A value of any
    // other type than text, whole number, decimal or boolean stops the batch with
    // std::invalid_argument("Unsupported value type: <type>"); earlier entries stay written.
    Task<void> writePrefs(QList<QPair<QString, QVariant>> values);

    Task<Tokens> getTokens();
    // Logs out: "isLogin" false, both tokens empty, and the member's id and last searches gone;
    // nothing else is touched.
    Task<void> clearAuthStorage();
    // The member's account is gone: the tokens leave the keyring and the member's session keys
    // leave the preferences (the device's own settings, such as the theme, stay).
    Task<void> forgetMember();
    // Signs in with the values of a login: the keyring's entries first and "isLogin" last, so
    // that a keyring that refuses never leaves a signed-in flag without its tokens. On failure
    // the written tokens are removed again, "isLogin" is false, and the error is rethrown.
    Task<void> startSession(QList<QPair<QString, QVariant>> values);
    // Changes with every sign-in and logout: work started for one session (a token renewal)
    // checks it before writing anything back.
    quint64 sessionGeneration() const { return m_sessionGeneration; }

protected:
    // The synchronous core, shared by the operations above.
    std::optional<QVariant> readValue(const QString &key, ValueType type) const;
    void writeValue(const QString &key, const QVariant &value);

private:
    Task<std::optional<QString>> readSecure(QString key);
    Task<void> writeSecure(QString key, QVariant value);

    std::unique_ptr<QSettings> m_settings;
    SecureStore *m_secure = nullptr;
    // The session tokens as last read from or written to the keyring.
    QHash<QString, std::optional<QString>> m_secureCache;
    // Expires with the manager: a keyring answer arriving after it closed touches nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    quint64 m_sessionGeneration = 0;
};

template <>
Task<std::optional<QString>> SharedPreferencesManager::readPref<QString>(QString key);
template <>
Task<std::optional<qint64>> SharedPreferencesManager::readPref<qint64>(QString key);
template <>
Task<std::optional<double>> SharedPreferencesManager::readPref<double>(QString key);
template <>
Task<std::optional<bool>> SharedPreferencesManager::readPref<bool>(QString key);

}  // namespace halora
