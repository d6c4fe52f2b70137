#pragma once

#include <memory>

class QWidget;

namespace app {

class InstanceDoor;

// One test at a time on a user's desktop: a second start brings the first
// one's main window to the front and ends. How starts find each other is the
// platform's own way, behind InstanceDoor in a file of its own (on Linux
// desktops single_instance_linux.cpp); where there is none, as without a
// session bus, every start opens its own window.
class SingleInstance final {
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another start holds the main window: it has then been asked
    // to bring it to the front, and this start has nothing to show.
    [[nodiscard]] bool claim();

    // Later starts bring this window to the front for as long as it lives;
    // the claim ends with it, so that a start after it opens a new test.
    void bringToFrontOnLaterStarts(QWidget* window);

private:
    std::unique_ptr<InstanceDoor> door_;
};

} // namespace app
