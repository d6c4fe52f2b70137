#pragma once

#include <span>

namespace app {

// The windowing systems tried, in order, when the user has chosen none.
// X11 first: there every window opens at its fixed place and the rules window
// stays off the task bar, which a Wayland compositor decides by itself. On a
// Wayland session the program so runs on the session's X server.
inline constexpr const char* preferredPlatforms = "xcb;wayland";

// Whether the user named a platform, in the environment (a non-empty
// QT_QPA_PLATFORM, passed here) or with the -platform argument.
bool platformChosen(const char* platformVariable, std::span<char* const> arguments);

// Settles how the program meets the desktop, before the application object
// is made: Qt tries the preferred platforms unless the user chose one, and
// GTK, which Qt loads for its theme on GTK desktops, keeps its own
// accessibility bridge off, so that screen readers find the program once
// (Qt's bridge, which carries the windows, is not affected).
void prepareForDesktop(int argc, char* argv[]);

} // namespace app
