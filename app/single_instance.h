#pragma once

#include <chrono>
#include <memory>

#include <QDeadlineTimer>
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

// How starts in one session find each other, the platform's own way, in a
// file of its own (on Linux desktops single_instance_linux.cpp, on Windows
// win32/single_instance_win32.cpp). The session's claim passes from a start
// that ends to one that waits for it.
class InstanceDoor {
public:
    virtual ~InstanceDoor() = default;
    // True when this start now holds the session's claim, or when the
    // platform gives no way to find the other starts; false when another
    // start holds it.
    virtual bool enter() = 0;
    // Asks the start that holds the claim to bring its main window forward,
    // waiting for its answer at most until the deadline; true once it has.
    virtual bool askHolder(QDeadlineTimer deadline) = 0;
    // True when this start holds the claim, the holder having ended, within
    // the given time.
    virtual bool takeOver(std::chrono::milliseconds wait) = 0;
    // Brings the window to the front on later starts while it lives.
    virtual void serve(QWidget* window) = 0;
};

std::unique_ptr<InstanceDoor> openInstanceDoor();

enum class Claim {
    // This start holds the session's test: it opens the main window.
    held,
    // Another start holds it and has brought its main window forward.
    broughtForward,
    // Another start holds it, but neither showed its window nor ended within
    // firstStartPatience.
    unanswered,
};

// How long a later start waits for the start that holds the test, as long as
// that one is starting: a slow disk or a busy old computer takes seconds; a
// start that hangs does not keep the pupil waiting for ever.
inline constexpr std::chrono::seconds firstStartPatience{30};

// Told on standard error, with status 1, when the claim stays unanswered.
inline constexpr const char* unansweredClaim =
    "kronthal: программа уже запускается в этом сеансе, но за 30 секунд не показала окно "
    "и не завершилась; завершите её и запустите программу снова.\n";

// One test at a time in a user's graphical session: a second start brings
// the first one's main window to the front and ends, also when it comes while
// the first is still starting; when the first ends before its window shows,
// the second opens the test. Where the platform gives no way (as without a
// session bus), every start opens its own window.
class SingleInstance final {
public:
    SingleInstance()
        : door_(openInstanceDoor()) {}

    // Whether this start opens the test, waiting while another start holds
    // it and has no window yet.
    [[nodiscard]] Claim claim();

    // Later starts bring this window to the front for as long as it lives;
    // the claim ends with it, so that a start after it opens a new test.
    void bringToFrontOnLaterStarts(QWidget* window) { door_->serve(window); }

private:
    std::unique_ptr<InstanceDoor> door_;
};

} // namespace app
