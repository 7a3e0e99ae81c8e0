/*
 * Connects stdout and stderr to a console for a GUI process.
 */
#include "win32/win32_console.h"

#include <windows.h>

#include <cstdio>

namespace halora::host {

bool attachParentConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        // Without a parent console, a new one is opened only under a debugger.
        if (!IsDebuggerPresent() || !AllocConsole())
            return false;
    }
    FILE *stream = nullptr;
    freopen_s(&stream, "CONOUT$", "w", stdout);
    freopen_s(&stream, "CONOUT$", "w", stderr);
    return true;
}

}  // namespace halora::host
