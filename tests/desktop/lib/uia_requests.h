#pragma once

// What the Wine check of the screen-reader path (wine_screen_reader_check.py)
// asks of the UI Automation recorder (uia_recorder.cpp) inside the program,
// through the program's windows, as win32_probe.exe sends it.

#include <windows.h>

namespace uia_requests {

// WM_GETOBJECT's object id with which a UI Automation client asks a window
// for its provider.
inline constexpr LPARAM rootObjectId = -25;

// The wParam of a WM_GETOBJECT that asks the recorder for a review of the
// window: its tree as a screen reader walks it. Windows' own requests carry
// small flags there, never this value.
inline constexpr WPARAM review = 0x4b524556;

// The environment variable that names the file the recorder writes to.
inline constexpr wchar_t recordFile[] = L"KRONTHAL_UIA_RECORD";

} // namespace uia_requests
