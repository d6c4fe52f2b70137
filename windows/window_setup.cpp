#include "window_setup.h"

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

// Room for a frame that the window manager has not drawn yet, in the
// screen's pixels: a title bar and thin borders. The borders are no wider
// than the rules window's designed gap to the screen's left edge.
constexpr QMargins frameAllowance{3, 30, 3, 3};

// The frame that the window manager put around a shown window of the
// program; its windows all get the same kind of frame.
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
    const QMargins frame = knownFrame().value_or(allowanceOn(*screen));
    return {placeInside(designed, frame, screen->availableGeometry()), designed.size()};
}

} // namespace

qreal setUpWindow(QWidget& window, const WindowSpec& spec) {
    presentAsWindows();
    window.setProperty(windowMarker, true);
    window.setProperty(dialogMarker, spec.dialogFrame);
    window.setObjectName(fromUtf8(spec.name));
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowTitle(fromUtf8(spec.title));
    window.setWindowIcon(programIcon());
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
