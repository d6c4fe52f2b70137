#pragma once

#include <memory>

#include <QWidget>

namespace app {

// Qt's documented way to bring a window back from the task bar, on top; each
// platform's door calls it in the program that shows the window, and then
// activates the window in the platform's way.
inline void bringBack(QWidget& window) {
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
}

// How starts find each other, the platform's own way, in a file of its own
// (on Linux desktops single_instance_linux.cpp, on Windows
// win32/single_instance_win32.cpp).
class InstanceDoor {
public:
    virtual ~InstanceDoor() = default;
    // True when this start holds the test; false when another start holds it
    // and has been asked to bring its main window to the front.
    virtual bool claim() = 0;
    // Brings the window to the front on later starts while it lives.
    virtual void serve(QWidget* window) = 0;
};

std::unique_ptr<InstanceDoor> openInstanceDoor();

// One test at a time on a user's desktop: a second start brings the first
// one's main window to the front and ends. Where the platform gives no way
// (as without a session bus), every start opens its own window.
class SingleInstance final {
public:
    SingleInstance()
        : door_(openInstanceDoor()) {}

    // False when another start holds the main window: it has then been asked
    // to bring it to the front, and this start has nothing to show.
    [[nodiscard]] bool claim() { return door_->claim(); }

    // Later starts bring this window to the front for as long as it lives;
    // the claim ends with it, so that a start after it opens a new test.
    void bringToFrontOnLaterStarts(QWidget* window) { door_->serve(window); }

private:
    std::unique_ptr<InstanceDoor> door_;
};

} // namespace app
