#pragma once

#include <QString>

namespace app {

// Where a start shows its windows, as the platform Qt opened names it.
struct ShownOn {
    // QGuiApplication::platformName(): "xcb", "wayland", "offscreen"...
    QString platform;
    // The X display as Xlib opened it, or the Wayland display's socket
    // (WAYLAND_DISPLAY).
    QString display;
    // XDG_RUNTIME_DIR, where a Wayland socket named without a path lies.
    QString runtimeDir;
};

// Where this start's windows show; call once the application object stands.
ShownOn shownOnNow();

// The name a start claims on the session bus: the program's id followed by
// the display its windows show on, an X display (":0", ":0.0" and "unix:0"
// are one) or a Wayland compositor's socket (its full path), so that every
// screen an account works on gets its own test from the one bus all its
// sessions share. Empty for a platform with no screen of its own
// (offscreen).
QString sessionBusName(const QString& programId, const ShownOn& shownOn);

} // namespace app
