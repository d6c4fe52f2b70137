#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace app {

// The windowing systems tried, in order, when the user has chosen none.
// X11 first: there every window opens at its fixed place and the rules window
// stays off the task bar, which a Wayland compositor decides by itself. On a
// Wayland session the program so runs on the session's X server.
inline constexpr const char* preferredPlatforms = "xcb;wayland";

// The value after a Qt option such as -platform, which Qt also takes with two
// dashes; none when the option is not given with a value.
std::optional<std::string_view> qtOptionValue(std::span<char* const> arguments,
                                              std::string_view option);

// Whether the user named a platform, in the environment (a non-empty
// QT_QPA_PLATFORM, passed here) or with the -platform argument.
bool platformChosen(const char* platformVariable, std::span<char* const> arguments);

// Settles how the program meets the desktop, before the application object
// is made: Qt tries the preferred platforms unless the user chose one, and
// GTK, which Qt loads for its theme on GTK desktops, keeps its own
// accessibility bridge off, so that screen readers find the program once
// (Qt's bridge, which carries the windows, is not affected), while Qt's
// bridge is kept on for a screen reader that starts after the program.
void prepareForDesktop(int argc, char* argv[]);

} // namespace app
