#include "design/window_placement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include "design/screen_fit.h"
#include "design/window_setup.h"

namespace windows {
namespace {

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
        if (shown->isVisible() && isProgramWindow(*shown) && frame != client) {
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

} // namespace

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

} // namespace windows
