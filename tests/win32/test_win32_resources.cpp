// Reads back what the host's resource script and build settings put into the executable: the
// GUI subsystem, the application icon IDI_ICON1 and the version information.

#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "win32_check.h"

using halora::win32test::check;

namespace {

// The stand-in for halora.exe is built beside this program.
std::wstring executablePath() {
    wchar_t self[MAX_PATH];
    // GetModuleFileNameW returns the length without the terminating null, which is the number of
    // characters to copy.
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    // If there is no separator, find_last_of gives npos, npos + 1 wraps to 0, and the result is
    // just "halora.exe".
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"halora.exe";
}

// Reads the DOS header, then the NT headers at the offset it names, in the 64-bit layout. It
// returns 0 when a read fails or a signature does not match, and 0 never equals the GUI subsystem
// value.
WORD subsystemOf(const std::wstring &path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    IMAGE_DOS_HEADER dos{};
    file.read(reinterpret_cast<char *>(&dos), sizeof(dos));
    IMAGE_NT_HEADERS64 nt{};
    file.seekg(dos.e_lfanew);
    file.read(reinterpret_cast<char *>(&nt), sizeof(nt));
    if (!file || dos.e_magic != IMAGE_DOS_SIGNATURE || nt.Signature != IMAGE_NT_SIGNATURE)
        return 0;
    return nt.OptionalHeader.Subsystem;
}

void guiSubsystem(const std::wstring &path) {
    check(subsystemOf(path) == IMAGE_SUBSYSTEM_WINDOWS_GUI,
          "a GUI program: Windows opens no console for it");
}

void applicationIcon(const std::wstring &path) {
    // LOAD_LIBRARY_AS_DATAFILE maps the file for reading resources without running any of its
    // code.
    const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    check(module != nullptr, "the executable loads as a resource file");
    if (!module)
        return;
    // Qt's window class loads its icon by this name; a numbered group would leave the running
    // window with the generic one.
    check(FindResourceW(module, L"IDI_ICON1", RT_GROUP_ICON) != nullptr,
          "icon group IDI_ICON1 is present");
    const HICON classIcon = LoadIconW(module, L"IDI_ICON1");
    check(classIcon != nullptr, "the window class icon loads as Qt loads it");
    // Each size is loaded on its own. The width is read from the colour bitmap, or from the mask
    // when the icon has no colour bitmap.
    for (int size : {16, 32, 48, 256}) {
        const auto icon =
            static_cast<HICON>(LoadImageW(module, L"IDI_ICON1", IMAGE_ICON, size, size, 0));
        ICONINFO info{};
        BITMAP bitmap{};
        // GetIconInfo creates bitmaps that the caller owns, so both are deleted below, along with
        // the icon.
        const bool read =
            icon && GetIconInfo(icon, &info) &&
            GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
        check(read && bitmap.bmWidth == size, "icon IDI_ICON1 comes in the sizes Windows asks for");
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (icon)
            DestroyIcon(icon);
    }
    FreeLibrary(module);
}

// Looks up a string under U.S. English with the Unicode code page. The reported length counts the
// terminating null, so length - 1 drops it, and a missing or zero-length value gives an empty
// string.
std::wstring versionText(const std::vector<char> &block, const wchar_t *name) {
    void *value = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    if (!VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0)
        return std::wstring();
    return std::wstring(static_cast<const wchar_t *>(value), length - 1);
}

void versionInformation(const std::wstring &path) {
    DWORD ignored = 0;
    // A size of 0 means the file has no version resource; the block is then empty and the function
    // stops after the check.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<char> block(size);
    check(size > 0 && GetFileVersionInfoW(path.c_str(), 0, size, block.data()),
          "the executable carries version information");
    if (size == 0)
        return;

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    // The root path "\\" yields the fixed VS_FIXEDFILEINFO block; the signature confirms it was
    // found.
    check(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &length) &&
              fixed && fixed->dwSignature == VS_FFI_SIGNATURE,
          "the fixed version information is readable");
    if (!fixed)
        return;
    // MAKELONG(low, high): MAKELONG(0, 1) makes the major version 1 and the minor version 0, and
    // MAKELONG(1, 0) makes the build 0 and the revision 1, giving 1.0.0.1.
    check(fixed->dwFileVersionMS == MAKELONG(0, 1) && fixed->dwFileVersionLS == MAKELONG(1, 0),
          "file version 1.0.0.1");
    check(
        fixed->dwProductVersionMS == MAKELONG(0, 1) && fixed->dwProductVersionLS == MAKELONG(1, 0),
        "product version 1.0.0.1");
    check(fixed->dwFileType == VFT_APP, "the file is an application");

    const struct {
        const wchar_t *name;
        const wchar_t *value;
    } texts[] = {{L"FileVersion", L"1.0.0+1"}, {L"ProductVersion", L"1.0.0+1"},
                 {L"ProductName", L"Halora"},  {L"FileDescription", L"Halora"},
                 {L"InternalName", L"Halora"}, {L"OriginalFilename", L"halora.exe"}};
    for (const auto &text : texts) {
        const bool same = versionText(block, text.name) == text.value;
        // Every text check shares one message, so a mismatch also prints the value actually found.
        if (!same)
            std::printf("%ls: \"%ls\"\n", text.name, versionText(block, text.name).c_str());
        check(same, "a version text");
    }
    // Only presence is required here, not a particular text.
    check(!versionText(block, L"CompanyName").empty() &&
              !versionText(block, L"LegalCopyright").empty(),
          "company name and legal notice are filled in");
}

}  // namespace

int main() {
    // All three checks read the same executable, and the checks inside each one run in order.
    const std::wstring path = executablePath();
    guiSubsystem(path);
    applicationIcon(path);
    versionInformation(path);
    return halora::win32test::report();
}
