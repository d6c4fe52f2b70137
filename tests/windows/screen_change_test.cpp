#include <utility>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

#include "form1_fixture.h"
#include "forms/form2.h"
#include "forms/form3.h"

namespace windows::testing {
namespace {

// A projector plugged in or the screen's size changed while the quiz is
// open: windows that no longer lie wholly on a screen come back onto one,
// the others stay where they are.
class ScreenChange : public Form1Test {
protected:
    void SetUp() override {
        native = QGuiApplication::platformNativeInterface();
        if (native == nullptr ||
            native->nativeResourceForIntegration("setConfiguration") == nullptr) {
            GTEST_SKIP() << "the platform cannot change its screens on request";
        }
        const QScreen* screen = QGuiApplication::primaryScreen();
        original = screenConfig(screen->name(), screen->geometry());
        Form1Test::SetUp();
        click(role::rulesButton);
        click(role::scratchpadButton);
        rules = window<Form2>();
        scratchpad = window<Form3>();
        ASSERT_NE(rules, nullptr);
        ASSERT_NE(scratchpad, nullptr);
    }

    void TearDown() override {
        if (native != nullptr) {
            Form1Test::TearDown();
            setScreens({original});
        }
    }

    static QJsonObject screenConfig(const QString& name, const QRect& geometry) {
        return {{"name", name},
                {"x", geometry.x()},
                {"y", geometry.y()},
                {"width", geometry.width()},
                {"height", geometry.height()}};
    }

    // The offscreen platform's own way to change its screens while a program
    // runs, as Qt's high-dpi tests do: screens are matched by name, so the
    // same name with another size is the same screen resized. Returns once
    // the application sees the new screens, which it learns of later.
    void setScreens(const QJsonArray& screens) {
        using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
        const auto set = reinterpret_cast<SetConfiguration>(
            native->nativeResourceForIntegration("setConfiguration"));
        set(QJsonObject{{"screens", screens}}, native);
        using Screens = std::vector<std::pair<QString, QRect>>;
        Screens configured;
        for (const QJsonValue screen : screens) {
            configured.emplace_back(screen["name"].toString(), geometryOf(screen.toObject()));
        }
        ASSERT_TRUE(QTest::qWaitFor([&configured] {
            Screens seen;
            for (const QScreen* screen : QGuiApplication::screens()) {
                seen.emplace_back(screen->name(), screen->availableGeometry());
            }
            return seen == configured;
        }));
    }

    static QRect geometryOf(const QJsonObject& screen) {
        return {screen["x"].toInt(), screen["y"].toInt(), screen["width"].toInt(),
                screen["height"].toInt()};
    }

    template <typename Window> static Window* window() {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (auto* typed = qobject_cast<Window*>(shown); typed && typed->isVisible()) {
                return typed;
            }
        }
        return nullptr;
    }

    static bool whollyOnAScreen(const QWidget* shown) {
        const QRect frame = shown->frameGeometry();
        const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
        return screen != nullptr && screen->availableGeometry().contains(frame);
    }

    QPlatformNativeInterface* native = nullptr;
    QJsonObject original;
    Form2* rules = nullptr;
    Form3* scratchpad = nullptr;
};

TEST_F(ScreenChange, ShrunkenScreenTakesBackWhatLeftItAndLeavesWhatFits) {
    const QRect mainPlace = form->geometry();
    const QSize rulesSize = rules->size();
    ASSERT_FALSE(QRect(0, 0, 800, 600).contains(scratchpad->frameGeometry()));
    ASSERT_FALSE(QRect(0, 0, 800, 600).contains(rules->frameGeometry()));

    setScreens({screenConfig(original["name"].toString(), QRect(0, 0, 800, 600))});

    EXPECT_TRUE(
        QTest::qWaitFor([this] { return whollyOnAScreen(scratchpad) && whollyOnAScreen(rules); }));
    EXPECT_EQ(form->geometry(), mainPlace);
    EXPECT_EQ(rules->size(), rulesSize);
}

// Smaller than a window: the window's top left corner, and so its title bar,
// comes onto the screen, to move it by; the rest follows as far as it can.
TEST_F(ScreenChange, WindowLargerThanTheScreenKeepsItsTitleBarOnIt) {
    const QRect screen(0, 0, 640, 240);
    setScreens({screenConfig(original["name"].toString(), screen)});

    EXPECT_TRUE(QTest::qWaitFor([this, screen] {
        return screen.contains(rules->frameGeometry().topLeft()) &&
               form->frameGeometry().right() < screen.width() && whollyOnAScreen(scratchpad);
    }));
    EXPECT_TRUE(screen.contains(form->frameGeometry().topLeft()));
}

TEST_F(ScreenChange, WindowOfAScreenThatWentAwayComesOntoTheOneLeft) {
    const QRect projector(original["width"].toInt(), 0, 1024, 768);
    setScreens({original, screenConfig(QStringLiteral("projector"), projector)});
    QCoreApplication::processEvents();
    const QPoint onProjector = projector.topLeft() + QPoint(100, 100);
    scratchpad->move(onProjector);
    QCoreApplication::processEvents();
    ASSERT_TRUE(whollyOnAScreen(scratchpad));

    setScreens({original});

    EXPECT_TRUE(QTest::qWaitFor([this] { return whollyOnAScreen(scratchpad); }));
}

} // namespace
} // namespace windows::testing
