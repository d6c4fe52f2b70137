#pragma once

class QWidget;

namespace windows {

// Keeps a top-level window out of the task bar, called before each time it is
// shown; Qt 6.4 has no flag that does only this. On X11 the window's
// _NET_WM_STATE gets the hint before it is mapped (on other Linux platforms
// this does nothing); on Windows it takes the tool-window style. One source
// per windowing system, chosen in CMakeLists.txt.
void skipTaskbar(QWidget* window);

} // namespace windows
