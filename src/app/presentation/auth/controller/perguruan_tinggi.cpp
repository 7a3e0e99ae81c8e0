/*
 * Turns campus records into what the campus screens show and filters them by a typed query. The
 * display name from namaPerguruanTinggi feeds both the search and the view map.
 */
#include "presentation/auth/controller/perguruan_tinggi.h"

#include "api/api_path.h"
#include "constants/app_settings.h"

namespace halora {

QString namaPerguruanTinggi(const Perpustakaan &campus) {
    // Only the university name is trimmed, so a blank one such as "  " falls through to the
    // library name.
    const QString university = campus.namaPerguruanTinggi().trimmed();
    if (!university.isEmpty())
        return university;
    if (!campus.nama().isEmpty())
        return campus.nama();
    return QStringLiteral("-");
}

QList<Perpustakaan> saringPerguruanTinggi(const QList<Perpustakaan> &campuses,
                                          const QString &query) {
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return campuses;
    QList<Perpustakaan> kept;
    for (const Perpustakaan &campus : campuses) {
        // Both sides are lower-cased, so the query " UI " becomes "ui" and keeps a campus with the
        // code "UI01".
        if (namaPerguruanTinggi(campus).toLower().contains(needle) ||
            campus.nama().toLower().contains(needle) || campus.kode().toLower().contains(needle))
            kept.append(campus);
    }
    return kept;
}

QVariantMap campusView(const Perpustakaan &campus) {
    const std::optional<AssetLogo> logo = campus.assetLogo();
    // A campus with no logo, or with an empty logo id, gets an empty logo entry instead of a URL.
    const QString logoId = logo ? logo->id() : QString();
    return {
        {QStringLiteral("nama"), campus.nama().isEmpty() ? QStringLiteral("-") : campus.nama()},
        {QStringLiteral("namaTampilan"), namaPerguruanTinggi(campus)},
        {QStringLiteral("kode"), campus.kode().isEmpty() ? QStringLiteral("-") : campus.kode()},
        {QStringLiteral("logo"),
         logoId.isEmpty() ? QString() : APIPath::publicAsset(AppSettings::serviceUrl(), logoId)}};
}

}  // namespace halora
