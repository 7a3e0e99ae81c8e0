#pragma once

#include <QString>

namespace halora {

// How far the member has read a book, as its row on the device keeps it.
struct ReadingProgress {
    // "Belum dibaca", "Hal. 12 dari 40" or "Selesai dibaca".
    QString halaman;
    // The share read, from 0 to 1.
    double kemajuan = 0;
    // Started and not finished: past the first page and short of the last.
    bool sedangDibaca = false;

    bool operator==(const ReadingProgress &) const = default;

    // `lastPageSeen` is the furthest page reached; a row starts at page 1 before any reading,
    // which only its status tells apart from having read the first page.
    static ReadingProgress of(int lastPageSeen, int totalPages, const QString &status);
};

}  // namespace halora
