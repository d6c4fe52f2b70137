#pragma once

class QWidget;

namespace windows {

// Keeps a top-level window out of the task bar. Qt has no flag for it on X11,
// so the window's _NET_WM_STATE gets the hint before it is mapped; elsewhere
// this does nothing.
void skipTaskbar(QWidget* window);

} // namespace windows
