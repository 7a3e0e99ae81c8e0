// Stands in for halora.exe, whose Qt build is not available for MinGW here: a GUI program built
// the same way (WIN32 subsystem, the host's resource script), so that its resources can be read.

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return 0;
}
