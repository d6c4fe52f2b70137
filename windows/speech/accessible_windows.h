#pragma once

namespace windows {

// Has screen readers present the program's windows as windows (frames), or
// dialogs where so designed, not as the anonymous panes that plain top-level
// widgets would be. Installed once, however many windows ask.
void presentAsWindows();

} // namespace windows
