#include "desktop_session.h"

#include <cstdlib>

namespace app {

void prepareForDesktop() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // Qt reads an empty QT_QPA_PLATFORM as none.
    if (platform == nullptr || *platform == '\0') {
        setenv("QT_QPA_PLATFORM", preferredPlatforms, 1);
    }
    // Unless the user set them otherwise.
    setenv("NO_AT_BRIDGE", "1", 0);
    // Qt 6.4's accessibility bridge asks whether a screen reader is on only
    // when it first finds the accessibility bus, and stays silent for one
    // started later. Always on, it joins whatever accessibility bus there is,
    // so a screen reader that starts, stops or restarts at any time hears the
    // program; with no bus, as on most desktops without a screen reader, it
    // costs nothing.
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 0);
}

} // namespace app
