#include "routes/app_bindings.h"

#include <QPointer>

#include "core/guarded_task.h"
#include "session/session.h"
#include "storage/book_file_service.h"
#include "utils/pesan_bantuan.h"

namespace halora {

void AppBindings::start(BookFileService *bookFiles, Session *session) {
    // The book file service lives for the whole process; its clean-ups run in the background
    // and never hold up the first screen.
    if (bookFiles) {
        guarded(bookFiles, bookFiles->sweepLegacyFiles(), {});
        guarded(bookFiles, bookFiles->sweepViewerTempFiles(), {});
    }
    // Help messages greet with the member's name and name the active campus once known.
    if (session) {
        QPointer<Session> member(session);
        PesanBantuan::setSources([member] { return member ? member->nama() : QString(); },
                                 [member] { return member ? member->campusName() : QString(); });
    }
}

}  // namespace halora
