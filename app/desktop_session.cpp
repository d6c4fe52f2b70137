#include "desktop_session.h"

#include <cstdlib>

namespace app {

std::optional<std::string_view> qtOptionValue(std::span<char* const> arguments,
                                              std::string_view option) {
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
        if (argument.starts_with("--")) {
            argument.remove_prefix(1);
        }
        if (argument == option) {
            return arguments[i + 1] != nullptr ? arguments[i + 1] : "";
        }
    }
    return std::nullopt;
}

bool platformChosen(const char* platformVariable, std::span<char* const> arguments) {
    if (platformVariable != nullptr && *platformVariable != '\0') {
        return true;
    }
    return qtOptionValue(arguments, "-platform").has_value();
}

void prepareForDesktop(int argc, char* argv[]) {
    const std::span<char* const> arguments(argv, static_cast<std::size_t>(argc));
    if (!platformChosen(std::getenv("QT_QPA_PLATFORM"), arguments)) {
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
