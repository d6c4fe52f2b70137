#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "desktop_session.h"
#include "qt_printers.h"

namespace {

// The start-up step on this process's own environment.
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
};

TEST_F(DesktopPreparation, PrefersX11ThenWaylandSilencesGtksBridgeAndKeepsQtsOn) {
    app::prepareForDesktop();
    EXPECT_EQ(variable("QT_QPA_PLATFORM"), "xcb;wayland");
    EXPECT_EQ(variable("NO_AT_BRIDGE"), "1");
    EXPECT_EQ(variable("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), "1");
}

TEST_F(DesktopPreparation, TakesAnEmptyPlatformVariableForNone) {
    setenv("QT_QPA_PLATFORM", "", 1);
    app::prepareForDesktop();
    EXPECT_EQ(variable("QT_QPA_PLATFORM"), "xcb;wayland");
}

TEST_F(DesktopPreparation, LeavesTheUsersOwnSettings) {
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    setenv("NO_AT_BRIDGE", "0", 1);
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "", 1);
    app::prepareForDesktop();
    EXPECT_EQ(variable("QT_QPA_PLATFORM"), "wayland");
    EXPECT_EQ(variable("NO_AT_BRIDGE"), "0");
    EXPECT_EQ(variable("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), "");
}

// A platform named on the command line wins over the preferred ones, as Qt
// ranks them: the application opens offscreen, with no display needed.
TEST_F(DesktopPreparation, LeavesAPlatformArgumentToWin) {
    for (const char* option : {"-platform", "--platform"}) {
        SCOPED_TRACE(option);
        app::prepareForDesktop();
        std::vector<std::string> storage{"kronthal", option, "offscreen"};
        std::vector<char*> argv;
        for (std::string& argument : storage) {
            argv.push_back(argument.data());
        }
        int argc = static_cast<int>(argv.size());
        const QGuiApplication application(argc, argv.data());
        EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    }
}

} // namespace
