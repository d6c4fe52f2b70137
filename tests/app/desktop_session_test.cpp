#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "desktop_session.h"

namespace {

struct PlatformCase {
    const char* name;
    const char* variable; // QT_QPA_PLATFORM, or nullptr when unset
    std::vector<std::string> arguments;
    bool chosen;
};

void PrintTo(const PlatformCase& row, std::ostream* out) {
    *out << row.name;
}

class PlatformChoice : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoice, RespectsOnlyAnExplicitChoice) {
    const PlatformCase& row = GetParam();
    std::vector<std::string> storage = row.arguments;
    std::vector<char*> argv;
    for (std::string& argument : storage) {
        argv.push_back(argument.data());
    }
    EXPECT_EQ(app::platformChosen(row.variable, argv), row.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlatformChoice,
    ::testing::Values(
        PlatformCase{"nothing", nullptr, {"kronthal"}, false},
        PlatformCase{"empty_variable", "", {"kronthal"}, false},
        PlatformCase{"variable", "wayland", {"kronthal"}, true},
        PlatformCase{"argument", nullptr, {"kronthal", "-platform", "wayland"}, true},
        PlatformCase{"argument_two_dashes", nullptr, {"kronthal", "--platform", "xcb"}, true},
        PlatformCase{"argument_without_value", nullptr, {"kronthal", "-platform"}, false},
        PlatformCase{"program_named_like_it", nullptr, {"-platform", "x"}, false},
        PlatformCase{"other_argument", nullptr, {"kronthal", "-platformtheme", "gtk3"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole start-up step, on this process's own environment.
class DesktopPreparation : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("NO_AT_BRIDGE");
        unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    }
    void TearDown() override { SetUp(); }

    static std::string variable(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "(unset)";
    }
    static void prepare(std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        app::prepareForDesktop(static_cast<int>(argv.size()) - 1, argv.data());
    }
};

TEST_F(DesktopPreparation, PrefersX11ThenWaylandSilencesGtksBridgeAndKeepsQtsOn) {
    prepare({"kronthal"});
    EXPECT_EQ(variable("QT_QPA_PLATFORM"), "xcb;wayland");
    EXPECT_EQ(variable("NO_AT_BRIDGE"), "1");
    EXPECT_EQ(variable("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), "1");
}

TEST_F(DesktopPreparation, LeavesTheUsersOwnSettings) {
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    setenv("NO_AT_BRIDGE", "0", 1);
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "", 1);
    prepare({"kronthal"});
    EXPECT_EQ(variable("QT_QPA_PLATFORM"), "wayland");
    EXPECT_EQ(variable("NO_AT_BRIDGE"), "0");
    EXPECT_EQ(variable("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), "");
    unsetenv("QT_QPA_PLATFORM");
    prepare({"kronthal", "-platform", "offscreen"});
    EXPECT_EQ(variable("QT_QPA_PLATFORM"), "(unset)");
}

} // namespace
