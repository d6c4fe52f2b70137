#include "desktop_session.h"

#include <cstdlib>
#include <string_view>

namespace app {

bool platformChosen(const char* platformVariable, std::span<char* const> arguments) {
    if (platformVariable != nullptr && *platformVariable != '\0') {
        return true;
    }
    // Qt reads its options with one dash or two; the value is the next argument.
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        const std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
        if (argument == "-platform" || argument == "--platform") {
            return true;
        }
    }
    return false;
}

void prepareForDesktop(int argc, char* argv[]) {
    const std::span<char* const> arguments(argv, static_cast<std::size_t>(argc));
    if (!platformChosen(std::getenv("QT_QPA_PLATFORM"), arguments)) {
        setenv("QT_QPA_PLATFORM", preferredPlatforms, 1);
    }
    // Unless the user set it otherwise.
    setenv("NO_AT_BRIDGE", "1", 0);
}

} // namespace app
