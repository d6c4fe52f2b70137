#include "platform/skip_taskbar.h"

#include <QWidget>
#include <windows.h>

namespace windows {

// Qt::Tool would set the same style, but Qt 6.4's windows plugin then shows the
// window without activating it, and the rules window comes up active. The
// window keeps its frame and has no owner; the tool-window style alone keeps
// an unowned window's button off the task bar.
void skipTaskbar(QWidget* window) {
    const auto handle = reinterpret_cast<HWND>(window->winId());
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE));
    const DWORD wanted = (extendedStyle | WS_EX_TOOLWINDOW) & ~DWORD{WS_EX_APPWINDOW};
    if (extendedStyle == wanted) {
        return;
    }
    // The client area stays where Qt placed it; the frame around it, which is
    // thinner for a tool window, is measured again for the new style.
    RECT frame{};
    GetClientRect(handle, &frame);
    MapWindowPoints(handle, nullptr, reinterpret_cast<POINT*>(&frame), 2);
    SetWindowLongPtrW(handle, GWL_EXSTYLE, static_cast<LONG_PTR>(wanted));
    AdjustWindowRectExForDpi(&frame, style, FALSE, wanted, GetDpiForWindow(handle));
    SetWindowPos(handle, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace windows
