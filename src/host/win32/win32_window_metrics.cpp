/*
 * Resolves the per-monitor DPI functions at run time and falls back to 96 when they are missing or
 * report nothing. The minimum track size is the shared window metrics scaled to the window's DPI.
 */
#include "win32/win32_window_metrics.h"

#include "platform/window_metrics.h"

namespace halora::host {

namespace {

// Looked up by name, so that systems without per-monitor DPI still run.
template <class Function>
Function lookup(const wchar_t *library, const char *name) {
    HMODULE module = GetModuleHandleW(library);
    // A library that is not yet loaded is loaded here and never freed in this code, so the
    // returned pointer stays usable.
    if (!module)
        module = LoadLibraryW(library);
    return module
               ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)))
               : nullptr;
}

}  // namespace

UINT dpiForWindow(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI *)(HWND);
    // Static, so the lookup runs once per process; a missing export leaves it null for every later
    // call.
    static const auto getDpiForWindow =
        lookup<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    const UINT dpi = getDpiForWindow ? getDpiForWindow(window) : 0;
    return dpi ? dpi : 96;
}

UINT dpiNearPoint(POINT point) {
    using GetDpiForMonitorFunction = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    static const auto getDpiForMonitor =
        lookup<GetDpiForMonitorFunction>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 96;
    UINT y = 96;
    const HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    // The 0 asks for the effective DPI; a zero x is treated like a failure and gives 96.
    if (getDpiForMonitor && monitor && SUCCEEDED(getDpiForMonitor(monitor, 0, &x, &y)) && x)
        return x;
    return 96;
}

void applyMinimumTrackSize(HWND window, MINMAXINFO *info) {
    const UINT dpi = dpiForWindow(window);
    info->ptMinTrackSize.x = WindowMetrics::toPhysical(WindowMetrics::minimumWidth, dpi);
    info->ptMinTrackSize.y = WindowMetrics::toPhysical(WindowMetrics::minimumHeight, dpi);
}

}  // namespace halora::host
