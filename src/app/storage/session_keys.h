/*
 * Names the keys the session store reads and writes. SharedPreferencesManager sends only access
 * and refresh to the keyring, and keeps the rest as tagged text in the per-user preferences.
 */
#pragma once

#include <QString>

namespace halora::SessionKeys {

inline const QString isLogin = QStringLiteral("isLogin");
inline const QString access = QStringLiteral("access");
inline const QString refresh = QStringLiteral("refresh");
inline const QString username = QStringLiteral("username");
inline const QString idUser = QStringLiteral("idUser");
inline const QString kodePerpustakaan = QStringLiteral("kodePerpustakaan");
inline const QString idPerpustakaan = QStringLiteral("idPerpustakaan");
inline const QString color = QStringLiteral("color");
inline const QString themeMode = QStringLiteral("theme_mode");
// The member's last searches; they leave with the member.
inline const QString pencarianTerakhir = QStringLiteral("pencarianTerakhir");

}  // namespace halora::SessionKeys
