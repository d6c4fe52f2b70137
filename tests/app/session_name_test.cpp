/*
 * Checks the bus name that app::sessionBusName() derives from the program's id and a screen, given
 * as platform, display and runtime folder. Spellings of one screen must share a name and different
 * screens must not; the name must also be valid on D-Bus, and empty for the platforms that show
 * nothing. The screens are plain strings here, so no test connects to a bus or a display.
 */
#include <gtest/gtest.h>

#include <string>

#include <QRegularExpression>
#include <QString>

#include "qt_printers.h"
#include "session_name_linux.h"

namespace {

const QString programId = QStringLiteral("org.kronthal.Kronthal");
const QString runtimeDir = QStringLiteral("/run/user/1000");

app::ShownOn onX11(const char* display) {
    return {QStringLiteral("xcb"), QString::fromUtf8(display), runtimeDir};
}

app::ShownOn onWayland(const char* socket, const QString& runtime = runtimeDir) {
    return {QStringLiteral("wayland"), QString::fromUtf8(socket), runtime};
}

QString nameFor(const app::ShownOn& shownOn) {
    return app::sessionBusName(programId, shownOn);
}

std::string described(const app::ShownOn& shownOn) {
    return (shownOn.platform + QLatin1Char(' ') + shownOn.display + QStringLiteral(" in ") +
            shownOn.runtimeDir)
        .toStdString();
}

// What D-Bus allows of a well-known name: elements of
// letters, digits, '_' and '-', none starting with a digit, at most 255
// characters in all.
bool validBusName(const QString& name) {
    // The repeated group demands at least one dot, so a single element such as "kronthal" fails. A
    // name that matches is all ASCII, so its size() is its length in bytes too.
    static const QRegularExpression element(
        QStringLiteral("^[A-Za-z_-][A-Za-z0-9_-]*(\\.[A-Za-z_-][A-Za-z0-9_-]*)+$"));
    return name.size() <= 255 && element.match(name).hasMatch();
}

struct Spellings {
    const char* what;
    app::ShownOn one;
    app::ShownOn other;
};

// Two spellings of one screen: the same name, so that the later start finds
// the first.
TEST(SessionBusName, IsOneForOneScreenHoweverItIsSpelled) {
    const Spellings cases[] = {
        {"the screen number", onX11(":0"), onX11(":0.0")},
        {"a later screen", onX11(":0"), onX11(":0.1")},
        {"the local server as unix", onX11(":0"), onX11("unix:0")},
        {"a forwarded display's screen", onX11("localhost:10"), onX11("localhost:10.0")},
        {"Wayland's default socket", onWayland(""), onWayland("wayland-0")},
        {"a socket by its full path", onWayland("wayland-1"),
         onWayland("/run/user/1000/wayland-1")},
        {"a runtime folder with a slash", onWayland("wayland-0"),
         onWayland("wayland-0", QStringLiteral("/run/user/1000/"))},
        {"Wayland under another platform name",
         {QStringLiteral("wayland-egl"), QStringLiteral("wayland-0"), runtimeDir},
         onWayland("wayland-0")},
    };
    for (const Spellings& spellings : cases) {
        SCOPED_TRACE(spellings.what);
        EXPECT_EQ(nameFor(spellings.one), nameFor(spellings.other));
    }
}

// Every other screen of the account, on the bus all its sessions share, gets
// a name of its own: a test of its own.
TEST(SessionBusName, DiffersForEveryOtherScreen) {
    // Some of these differ only by what a simple escape would lose: with "/" written as "_2f" and
    // "_" left alone, "/tmp/a/b" and "/tmp/a_2fb" would both become "_2ftmp_2fa_2fb".
    const app::ShownOn screens[] = {
        onX11(":0"),
        onX11(":1"),
        onX11(":10"),
        onX11("localhost:10"),
        onX11("thin-client-7:0"),
        onX11("[::1]:0"),
        onWayland("wayland-0"),
        onWayland("wayland-1"),
        onWayland("/tmp/wayland-0"),
        onWayland("wayland-0", QStringLiteral("/run/user/1001")),
        onWayland("/tmp/a/b"),
        onWayland("/tmp/a_2fb"),
        onWayland("экран-0"),
    };
    for (const app::ShownOn& one : screens) {
        for (const app::ShownOn& other : screens) {
            // Compared by address, so an entry is skipped only against itself; the 13 screens make
            // 156 ordered pairs.
            if (&one != &other) {
                EXPECT_NE(nameFor(one), nameFor(other))
                    << described(one) << " and " << described(other) << " share a name";
            }
        }
    }
}

TEST(SessionBusName, IsAValidBusNameStartingWithTheProgramsId) {
    // The 14 characters of runtimeDir and 20 times 20 more make 414, past the 255 a name may have,
    // so this path cannot stand in the name in full.
    const QString deep = runtimeDir + QStringLiteral("/a-folder-of-its-own").repeated(20);
    const app::ShownOn screens[] = {
        onX11(":0"),
        onX11("[::1]:0.0"),
        onX11("thin-client-7.school.local:3"),
        onWayland("wayland-0"),
        onWayland("экран-0"),
        onWayland("wayland-0", deep),
    };
    for (const app::ShownOn& shownOn : screens) {
        const QString name = nameFor(shownOn);
        EXPECT_TRUE(validBusName(name)) << name.toStdString();
        EXPECT_TRUE(name.startsWith(programId + QLatin1Char('.'))) << name.toStdString();
    }
    // The two socket paths differ only in their last character, far beyond the 255th, so a name
    // merely cut to length would be the same for both.
    EXPECT_NE(nameFor(onWayland("wayland-0", deep)), nameFor(onWayland("wayland-1", deep)));
}

TEST(SessionBusName, IsNoneOffAnyScreen) {
    for (const char* platform : {"offscreen", "minimal"}) {
        SCOPED_TRACE(platform);
        // The display is one that names a screen under xcb, so the platform alone has to decide
        // here. A null QString equals an empty one, so either passes.
        EXPECT_EQ(nameFor({QString::fromUtf8(platform), QStringLiteral(":0"), runtimeDir}),
                  QString());
    }
}

} // namespace
