#include "skip_taskbar.h"

#include <QWidget>
#include <windows.h>

namespace windows {

// Qt::Tool would set the same style, but Qt 6.4's windows plugin then shows the
// window without activating it, and the rules window comes up active. The
// window keeps its frame and has no owner; the tool-window style alone keeps
// an unowned window's button off the task bar.
void skipTaskbar(QWidget* window) {
    const auto handle = reinterpret_cast<HWND>(window->winId());
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_EXSTYLE);
    const LONG_PTR wanted = (style | WS_EX_TOOLWINDOW) & ~LONG_PTR{WS_EX_APPWINDOW};
    if (style == wanted) {
        return;
    }
    SetWindowLongPtrW(handle, GWL_EXSTYLE, wanted);
    // The frame is measured again for the new style before the window shows.
    SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace windows
