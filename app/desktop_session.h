#pragma once

namespace app {

// The windowing systems tried, in order, when the user has chosen none.
// X11 first: there every window opens at its fixed place and the rules window
// stays off the task bar, which a Wayland compositor decides by itself. On a
// Wayland session the program so runs on the session's X server.
inline constexpr const char* preferredPlatforms = "xcb;wayland";

// Settles how the program meets the desktop, before the application object
// is made. Qt tries the preferred platforms unless QT_QPA_PLATFORM names
// others; Qt itself lets a -platform argument win over either. GTK, which Qt
// loads for its theme on GTK desktops, keeps its own accessibility bridge
// off, so that screen readers find the program once (Qt's bridge, which
// carries the windows, is not affected), while Qt's bridge is kept on for a
// screen reader that starts after the program.
void prepareForDesktop();

} // namespace app
