/*
 * Builds click-to-chat help links: setSources stores two callbacks in file-level state, pembuka
 * reads them on each call for the greeting, tautan puts that greeting before a message, and link
 * percent-encodes the support phone and the text onto the chat address. tautanPeminat writes its
 * own greeting from its arguments instead of the stored callbacks.
 */
#include "utils/pesan_bantuan.h"

#include <QUrl>

#include "constants/app_config.h"

namespace halora {

namespace {

std::function<QString()> s_nama;
std::function<QString()> s_institusi;

// An unset callback and a callback that returns empty text both yield the fallback.
QString orElse(const std::function<QString()> &source, const QString &fallback) {
    const QString value = source ? source() : QString();
    return value.isEmpty() ? fallback : value;
}

}  // namespace

void PesanBantuan::setSources(std::function<QString()> nama, std::function<QString()> institusi) {
    s_nama = std::move(nama);
    s_institusi = std::move(institusi);
}

QString PesanBantuan::pembuka() {
    return QStringLiteral("Halo! Saya ") + orElse(s_nama, QStringLiteral("NAMA ANDA")) +
           QStringLiteral(" dari ") + orElse(s_institusi, QStringLiteral("NAMA PERGURUAN TINGGI")) +
           QStringLiteral(".");
}

QString PesanBantuan::link(const QString &message) {
    // Percent-encoding yields only ASCII, so fromLatin1 is exact; encoding the text keeps spaces,
    // "&" and "?" in a message from breaking the query.
    return QString::fromLatin1(AppConfig::chatUrl) + QStringLiteral("?phone=") +
           QString::fromLatin1(
               QUrl::toPercentEncoding(QString::fromLatin1(AppConfig::supportPhone))) +
           QStringLiteral("&text=") + QString::fromLatin1(QUrl::toPercentEncoding(message));
}

QString PesanBantuan::tautan(const QString &message) {
    return link(pembuka() + QStringLiteral(" ") + message);
}

QString PesanBantuan::tautanTanyaKoleksi() {
    return tautan(
        QStringLiteral("Saya ingin menanyakan koleksi buku atau layanan literatur. (Tuliskan "
                       "pertanyaanmu di sini)"));
}

QString PesanBantuan::tautanLaporMasalah() {
    return tautan(QStringLiteral(
        "Saya ingin melaporkan terkait masalah Aplikasi Halora. (Ceritakan masalahmu di sini)"));
}

QString PesanBantuan::tautanPeminat(const QString &asalKampus, const QString &nama,
                                    const QString &prodi) {
    QString message = QStringLiteral("Halo! Saya ") + nama + QStringLiteral(" dari ") + asalKampus;
    // A blank prodi adds nothing; otherwise nama "N", asalKampus "K" and prodi " P " start the
    // message with "Halo! Saya N dari K (P)."
    if (!prodi.trimmed().isEmpty())
        message += QStringLiteral(" (") + prodi.trimmed() + QStringLiteral(")");
    message += QStringLiteral(
        ". Kampus saya belum terdaftar di Halora. Apakah bisa dibantu supaya kampus kami bisa "
        "menggunakannya?");
    return link(message);
}

}  // namespace halora
