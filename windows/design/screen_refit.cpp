#include "design/screen_refit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "design/window_placement.h"

namespace windows {
namespace {

// Every open window that no longer lies wholly on a screen, placed again by
// the rule it opened by; one that fits stays. Some window managers (openbox)
// leave windows where they are when a screen shrinks, and Qt moves those of
// a screen that went away to the same place on another screen, fitting or
// not. Maximized, full-screen and minimized windows are the window
// manager's to fit.
void refitOpenWindows() {
    constexpr Qt::WindowStates managed =
        Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (!window->isVisible() || (type != Qt::Window && type != Qt::Dialog) ||
            (window->windowState() & managed)) {
            continue;
        }
        const QRect client = window->geometry();
        const QRect placed = placedOnScreen(client);
        if (placed != client) {
            window->setGeometry(placed);
        }
    }
}

} // namespace

// Queued: a screen that goes away takes its windows along only after the
// signal, and a size and a free area that change together are one refit
// each, the second finding nothing to move.
void refitWhenScreensChange() {
    static const bool installed = [] {
        QGuiApplication* application = qApp;
        const auto watch = [application](const QScreen* screen) {
            QObject::connect(screen, &QScreen::geometryChanged, application, refitOpenWindows,
                             Qt::QueuedConnection);
            QObject::connect(screen, &QScreen::availableGeometryChanged, application,
                             refitOpenWindows, Qt::QueuedConnection);
        };
        for (const QScreen* screen : QGuiApplication::screens()) {
            watch(screen);
        }
        QObject::connect(application, &QGuiApplication::screenAdded, application, watch);
        QObject::connect(application, &QGuiApplication::screenAdded, application, refitOpenWindows,
                         Qt::QueuedConnection);
        QObject::connect(application, &QGuiApplication::screenRemoved, application,
                         refitOpenWindows, Qt::QueuedConnection);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace windows
