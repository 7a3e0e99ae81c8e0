/*
 * Keeps session values in QSettings as tagged text, so that each one reads back with the type it
 * was written with. The two token keys go instead through the SecureStore, behind an in-memory
 * cache. Every coroutine copies m_alive into a weak pointer before it suspends, and checks that
 * pointer before it touches members again. Sign-in, logout and forgetting a member each bump
 * m_sessionGeneration first. They then clear the isLogin flag before any keyring work, so a
 * failing keyring cannot leave a signed-in flag behind.
 */
#include "storage/shared_preferences_manager.h"

#include <stdexcept>

#include "core/log_categories.h"
#include "storage/secure_store.h"
#include "storage/session_keys.h"

namespace halora {

namespace {

// Each value is stored as "<tag>:<text>", because the INI and registry back ends of QSettings
// do not keep the type of a boolean or a number across restarts.
QString tagOf(SharedPreferencesManager::ValueType type) {
    switch (type) {
        case SharedPreferencesManager::ValueType::Text:
            return QStringLiteral("s");
        case SharedPreferencesManager::ValueType::Integer:
            return QStringLiteral("i");
        case SharedPreferencesManager::ValueType::Decimal:
            return QStringLiteral("d");
        case SharedPreferencesManager::ValueType::Boolean:
            return QStringLiteral("b");
    }
    // Only reached for a value outside the four enumerators. Reading with that value then looks
    // for the bare prefix ":".
    return {};
}

// Every integer kind listed here widens to qint64 and both floating kinds to double, so one
// readPref type serves each group. Any other type, such as a QByteArray, yields nothing, and
// writeValue turns that into std::invalid_argument.
std::optional<SharedPreferencesManager::ValueType> typeOf(const QVariant &value) {
    using Type = SharedPreferencesManager::ValueType;
    switch (value.metaType().id()) {
        case QMetaType::QString:
            return Type::Text;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
            return Type::Integer;
        case QMetaType::Double:
        case QMetaType::Float:
            return Type::Decimal;
        case QMetaType::Bool:
            return Type::Boolean;
        default:
            return std::nullopt;
    }
}

QString encode(SharedPreferencesManager::ValueType type, const QVariant &value) {
    using Type = SharedPreferencesManager::ValueType;
    QString text;
    switch (type) {
        case Type::Text:
            text = value.toString();
            break;
        case Type::Integer:
            text = QString::number(value.toLongLong());
            break;
        case Type::Decimal:
            // Seventeen significant digits let a double come back bit for bit. For example, 0.1 is
            // stored as "d:0.10000000000000001".
            text = QString::number(value.toDouble(), 'g', 17);
            break;
        case Type::Boolean:
            text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            break;
    }
    // For example, encode(Integer, 42) gives "i:42" and encode(Boolean, true) gives "b:true".
    return tagOf(type) + QLatin1Char(':') + text;
}

}  // namespace

// Uses the platform's native per-user backend, with "Halora" as both organization and application.
// Without a SecureStore, any access to a token key throws SessionStoreError.
SharedPreferencesManager::SharedPreferencesManager(SecureStore *secure)
    : m_settings(std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Halora"),
                                             QStringLiteral("Halora")))
    , m_secure(secure) {}

SharedPreferencesManager::SharedPreferencesManager(const QString &iniFile, SecureStore *secure)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)), m_secure(secure) {}

// Only these two keys leave the plain preferences; every other key is written by writeValue.
bool SharedPreferencesManager::isSecureKey(const QString &key) {
    return key == SessionKeys::access || key == SessionKeys::refresh;
}

// A cache hit returns without suspending. That includes a cached empty optional, which records a
// key known to be missing so the keyring is not asked again.
Task<std::optional<QString>> SharedPreferencesManager::readSecure(QString key) {
    if (!m_secure)
        throw SessionStoreError("no secure key storage for " + key.toStdString());
    // Every service call needs the token: after the first read it comes from memory instead of
    // a keyring round trip. Writes go through to the keyring and keep this copy current.
    if (const auto cached = m_secureCache.constFind(key); cached != m_secureCache.cend())
        co_return cached.value();
    // Taken before the co_await, because the manager may be destroyed while the keyring answers.
    // Only this local copy is safe to look at afterwards.
    const std::weak_ptr<int> alive = m_alive;
    const SecureStore::ReadResult result = co_await m_secure->read(key);
    // A failed read caches nothing, so the next call asks the keyring again.
    if (result.status == SecureStore::ReadResult::Status::Failed)
        throw SessionStoreError("the keyring could not be read: " + result.error.toStdString());
    const std::optional<QString> value = result.status == SecureStore::ReadResult::Status::Missing
                                             ? std::nullopt
                                             : std::optional<QString>(result.value);
    // Only a live manager stores the answer. The value is still returned either way.
    if (!alive.expired())
        m_secureCache.insert(key, value);
    co_return value;
}

// A null value removes the key and text writes it. Any other type throws before the keyring is
// touched, and leaves the cache as it was.
Task<void> SharedPreferencesManager::writeSecure(QString key, QVariant value) {
    if (!m_secure)
        throw SessionStoreError("no secure key storage for " + key.toStdString());
    const std::weak_ptr<int> alive = m_alive;
    std::optional<QString> error;
    if (value.isNull())
        error = co_await m_secure->remove(key);
    else if (value.typeId() == QMetaType::QString)
        error = co_await m_secure->write(key, value.toString());
    else
        throw std::invalid_argument(std::string("Unsupported value type: ") +
                                    value.metaType().name());
    // Checked before the cache is touched, since m_secureCache belongs to the manager that may be
    // gone.
    if (alive.expired())
        throw SessionStoreError("the session store was closed");
    // The keyring's state is unknown after a failed write: read it again next time.
    m_secureCache.remove(key);
    if (error)
        throw SessionStoreError("the keyring could not be written: " + error->toStdString());
    // After a successful removal the cache records the key as missing, so the next read answers
    // from memory.
    m_secureCache.insert(key, value.isNull() ? std::nullopt : std::optional(value.toString()));
}

Task<Tokens> SharedPreferencesManager::getTokens() {
    const std::weak_ptr<int> alive = m_alive;
    Tokens tokens;
    tokens.access = co_await readSecure(SessionKeys::access);
    // The second readSecure uses m_secure, so a manager closed during the first read must stop
    // here.
    if (alive.expired())
        throw SessionStoreError("the session store was closed");
    tokens.refresh = co_await readSecure(SessionKeys::refresh);
    co_return tokens;
}

Task<void> SharedPreferencesManager::clearAuthStorage() {
    // Bumped before any write, so that a token renewal started under the old session sees a
    // different generation and writes nothing back.
    ++m_sessionGeneration;
    // The flag goes first and at once, so that a keyring failing below never leaves a signed-in
    // start behind; the member's id goes with the session, and with it offline access to the
    // member's books on this device (the encrypted copies stay for the next sign-in), and so do
    // the member's last searches.
    writeValue(SessionKeys::isLogin, false);
    writeValue(SessionKeys::idUser, QVariant());
    writeValue(SessionKeys::pencarianTerakhir, QVariant());
    // The tokens are overwritten with empty text, not removed. A later getTokens therefore yields
    // empty strings rather than nothing.
    QList<QPair<QString, QVariant>> values{{SessionKeys::access, QString(QLatin1String(""))},
                                           {SessionKeys::refresh, QString(QLatin1String(""))}};
    co_await writePrefs(std::move(values));
}

Task<void> SharedPreferencesManager::forgetMember() {
    ++m_sessionGeneration;
    // Signed out first, so that a keyring that fails below never leaves a signed-in flag.
    writeValue(SessionKeys::isLogin, QVariant());
    // Every entry is null, so writePrefs removes each plain key and asks the keyring to remove
    // both tokens. theme_mode is not in the list and stays.
    QList<QPair<QString, QVariant>> values;
    for (const QString &key :
         {SessionKeys::username, SessionKeys::idUser, SessionKeys::kodePerpustakaan,
          SessionKeys::idPerpustakaan, SessionKeys::color, SessionKeys::pencarianTerakhir,
          SessionKeys::access, SessionKeys::refresh})
        values.append({key, QVariant()});
    co_await writePrefs(std::move(values));
}

// For example, {isLogin: true, access: "a", username: "u"} splits into secure [access] and plain
// [username], with the flag held back. The writes then run as isLogin false, access, username, and
// finally isLogin true. When the values carry no isLogin, the flag stays false even after success.
Task<void> SharedPreferencesManager::startSession(QList<QPair<QString, QVariant>> values) {
    ++m_sessionGeneration;
    QList<QPair<QString, QVariant>> secure;
    QList<QPair<QString, QVariant>> plain;
    std::optional<QVariant> isLoginValue;
    for (const auto &entry : values) {
        if (entry.first == SessionKeys::isLogin)
            isLoginValue = entry.second;
        else
            (isSecureKey(entry.first) ? secure : plain).append(entry);
    }
    const std::weak_ptr<int> alive = m_alive;
    bool failed = false;
    // Any exception from these writes ends here, including std::invalid_argument for an
    // unsupported plain value. It surfaces as the SessionStoreError below.
    try {
        // "isLogin" stays false until everything else is stored.
        writeValue(SessionKeys::isLogin, false);
        co_await writePrefs(secure);
        co_await writePrefs(plain);
        if (isLoginValue) {
            QList<QPair<QString, QVariant>> flag;
            flag.append({SessionKeys::isLogin, *isLoginValue});
            co_await writePrefs(std::move(flag));
        }
    } catch (...) {
        failed = true;
    }
    if (!failed)
        co_return;
    // A manager closed mid-write gets no rollback, since writeSecure would touch it.
    if (alive.expired())
        throw SessionStoreError("the session store was closed");
    // Every keyring entry of the login is removed, including ones the failed attempt never
    // reached. Plain values already written stay.
    for (const auto &entry : secure) {
        try {
            co_await writeSecure(entry.first, QVariant());
        } catch (...) {
            // The keyring is failing: whatever is left there is not a session without the flag.
        }
        if (alive.expired())
            throw SessionStoreError("the session store was closed");
    }
    // Written false again, so the store ends signed out whatever the try block reached.
    writeValue(SessionKeys::isLogin, false);
    throw SessionStoreError("the session could not be stored in the keyring");
}

SharedPreferencesManager::~SharedPreferencesManager() = default;

// The stored value is read as text. A key never written gives an empty string and nothing, with no
// warning. Text with another tag, such as "i:42" read as Text, warns and gives nothing. A tag that
// matches with an unparsable body, such as "i:4x" or "b:yes", also gives nothing.
std::optional<QVariant> SharedPreferencesManager::readValue(const QString &key,
                                                            ValueType type) const {
    const QString stored = m_settings->value(key).toString();
    const QString prefix = tagOf(type) + QLatin1Char(':');
    if (!stored.startsWith(prefix)) {
        if (!stored.isEmpty())
            qCWarning(lcSession, "Preference %s read with another type than it was stored with",
                      qPrintable(key));
        return std::nullopt;
    }
    const QString text = stored.mid(prefix.size());
    bool ok = true;
    QVariant value;
    switch (type) {
        case ValueType::Text:
            value = text;
            break;
        case ValueType::Integer:
            value = text.toLongLong(&ok);
            break;
        case ValueType::Decimal:
            value = text.toDouble(&ok);
            break;
        case ValueType::Boolean:
            // Only the exact words "true" and "false" count; anything else is treated as corrupt.
            ok = text == QLatin1String("true") || text == QLatin1String("false");
            value = text == QLatin1String("true");
            break;
    }
    if (!ok)
        return std::nullopt;
    return value;
}

// An unsupported type throws before the stored value changes.
void SharedPreferencesManager::writeValue(const QString &key, const QVariant &value) {
    if (value.isNull()) {
        m_settings->remove(key);
    } else {
        const auto type = typeOf(value);
        if (!type)
            throw std::invalid_argument(std::string("Unsupported value type: ") +
                                        value.metaType().name());
        m_settings->setValue(key, encode(*type, value));
    }
    // Synced after every write, so each value reaches the backend at once and not on a later
    // flush.
    m_settings->sync();
}

// Only the text specialization routes token keys to the keyring. The numeric and boolean ones read
// the plain preferences, where writePrefs never stores the tokens, so they yield nothing for them.
template <>
Task<std::optional<QString>> SharedPreferencesManager::readPref<QString>(QString key) {
    if (isSecureKey(key))
        co_return co_await readSecure(key);
    const auto value = readValue(key, ValueType::Text);
    co_return value ? std::optional<QString>(value->toString()) : std::nullopt;
}

template <>
Task<std::optional<qint64>> SharedPreferencesManager::readPref<qint64>(QString key) {
    const auto value = readValue(key, ValueType::Integer);
    co_return value ? std::optional<qint64>(value->toLongLong()) : std::nullopt;
}

template <>
Task<std::optional<double>> SharedPreferencesManager::readPref<double>(QString key) {
    const auto value = readValue(key, ValueType::Decimal);
    co_return value ? std::optional<double>(value->toDouble()) : std::nullopt;
}

template <>
Task<std::optional<bool>> SharedPreferencesManager::readPref<bool>(QString key) {
    const auto value = readValue(key, ValueType::Boolean);
    co_return value ? std::optional<bool>(value->toBool()) : std::nullopt;
}

// Sent as a one-entry batch, so a token key still goes through the keyring.
Task<void> SharedPreferencesManager::writePref(QString key, QString value) {
    QList<QPair<QString, QVariant>> values{{key, value}};
    co_await writePrefs(std::move(values));
}

Task<void> SharedPreferencesManager::writePrefs(QList<QPair<QString, QVariant>> values) {
    // One after the other; a failure stops the batch and the entries before it stay written.
    const std::weak_ptr<int> alive = m_alive;
    for (const auto &[key, value] : values) {
        // Checked before each entry, because the previous writeSecure may have suspended while the
        // manager was destroyed.
        if (alive.expired())
            throw SessionStoreError("the session store was closed");
        if (isSecureKey(key))
            co_await writeSecure(key, value);
        else
            writeValue(key, value);
    }
}

}  // namespace halora
