#include "window_setup.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "program_icon.h"
#include "screen_fit.h"

namespace windows {
namespace {

constexpr const char* windowMarker = "kronthalWindow";
constexpr const char* dialogMarker = "kronthalDialog";

// Screen readers present the program's windows as windows (frames), not as
// the anonymous panes that plain top-level widgets would be.
QAccessibleInterface* accessibleWindow(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow() || !widget->property(windowMarker).toBool()) {
        return nullptr;
    }
    const bool dialog = widget->property(dialogMarker).toBool();
    return new QAccessibleWidget(widget, dialog ? QAccessible::Dialog : QAccessible::Window);
}

void presentAsWindows() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWindow);
        return true;
    }();
    Q_UNUSED(installed);
}

// The least room left for a window manager's frame, in the screen's pixels:
// a title bar, a left border no wider than the rules window's designed gap
// to the screen's edge, and at the right and bottom room for the grip of a
// sizable frame (openbox's is 5 pixels high).
constexpr QMargins frameAllowance{3, 30, 6, 6};

// The frame that the window manager put around a shown window of the
// program; its other windows get much the same.
std::optional<QMargins> knownFrame() {
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        const QRect client = shown->geometry();
        const QRect frame = shown->frameGeometry();
        if (shown->isVisible() && shown->property(windowMarker).toBool() && frame != client) {
            return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                            frame.right() - client.right(), frame.bottom() - client.bottom());
        }
    }
    return std::nullopt;
}

QMargins allowanceOn(const QScreen& screen) {
    const qreal ratio = screen.devicePixelRatio();
    const auto logical = [ratio](int pixels) {
        return static_cast<int>(std::ceil(pixels / ratio));
    };
    return {logical(frameAllowance.left()), logical(frameAllowance.top()),
            logical(frameAllowance.right()), logical(frameAllowance.bottom())};
}

// The designed place wherever the window fits there with its frame, else the
// nearest place where it does, on the screen of the designed place or the
// primary one, panels excluded.
QRect placedOnScreen(const QRect& designed) {
    const QScreen* screen = QGuiApplication::screenAt(designed.topLeft());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return designed;
    }
    const QMargins allowance = allowanceOn(*screen);
    const QMargins known = knownFrame().value_or(allowance);
    const QMargins frame(
        std::max(known.left(), allowance.left()), std::max(known.top(), allowance.top()),
        std::max(known.right(), allowance.right()), std::max(known.bottom(), allowance.bottom()));
    return {placeInside(designed, frame, screen->availableGeometry()), designed.size()};
}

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

} // namespace

qreal setUpWindow(QWidget& window, const WindowSpec& spec) {
    presentAsWindows();
    refitWhenScreensChange();
    window.setProperty(windowMarker, true);
    window.setProperty(dialogMarker, spec.dialogFrame);
    window.setObjectName(fromUtf8(spec.name));
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowTitle(fromUtf8(spec.title));
    window.setWindowIcon(programIcon());
    // A fixed frame on Windows (elsewhere the fixed size alone tells the
    // window manager). Set before the window is placed: a change of window
    // flags after it moves the window back to where it was, and that place
    // is taken as the frame's, not the client area's.
    window.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, spec.fixedSize);
    const qreal dpi = window.logicalDpiY();
    // On a top-level widget the geometry is that of the client area.
    const QRect client = toPixels(spec.clientArea, dpi);
    window.setGeometry(placedOnScreen(client));
    if (spec.fixedSize) {
        window.setFixedSize(client.size());
    }
    return dpi;
}

} // namespace windows
