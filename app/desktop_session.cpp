#include "desktop_session.h"

#include <cstdlib>

namespace app {

void prepareForDesktop() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // Qt reads an empty QT_QPA_PLATFORM as none.
    if (platform == nullptr || *platform == '\0') {
        setenv("QT_QPA_PLATFORM", preferredPlatforms, 1);
    }
    // Unless the user set it otherwise.
    setenv("NO_AT_BRIDGE", "1", 0);
}

} // namespace app
