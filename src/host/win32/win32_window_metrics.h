#pragma once

#include <windows.h>

namespace halora::host {

// The DPI of the monitor a window is on (96 when the system cannot tell).
UINT dpiForWindow(HWND window);
// The DPI of the monitor nearest a point, for placing a new window.
UINT dpiNearPoint(POINT point);
// Answers WM_GETMINMAXINFO: the minimum tracking size at the window's current DPI.
void applyMinimumTrackSize(HWND window, MINMAXINFO *info);

}  // namespace halora::host
