#include "single_instance.h"

#include <windows.h>

#include <QObject>
#include <QWidget>

// Windows' way for programs with one main window: a named mutex in the user's
// session claims the test, and the main window carries a property by which a
// later start finds it and brings it forward. The start the user has just
// launched may set the foreground window; the first start, in the background,
// may not.
namespace app {
namespace {

// Adjacent literals with one wide among them make one wide literal.
constexpr const wchar_t* claimName = L"Local\\" KRONTHAL_DESKTOP_ID;
constexpr const wchar_t* windowMark = L"" KRONTHAL_DESKTOP_ID;

BOOL CALLBACK bringMarkedToFront(HWND window, LPARAM found) {
    if (GetPropW(window, windowMark) == nullptr) {
        return TRUE;
    }
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    SetForegroundWindow(window);
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

} // namespace

class MutexDoor final : public InstanceDoor {
public:
    ~MutexDoor() override { release(); }

    bool claim() override {
        claim_ = CreateMutexW(nullptr, FALSE, claimName);
        if (claim_ == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) {
            return true;
        }
        release();
        // A first start still opening its window, or hung, does not keep a
        // pupil from a test.
        bool found = false;
        EnumWindows(bringMarkedToFront, reinterpret_cast<LPARAM>(&found));
        return !found;
    }

    void serve(QWidget* window) override {
        window_ = reinterpret_cast<HWND>(window->winId());
        SetPropW(window_, windowMark, window_);
        // The claim ends with the window, so that a start after it opens a new test.
        windowGone_ = QObject::connect(window, &QObject::destroyed, [this] { release(); });
    }

private:
    void release() {
        QObject::disconnect(windowGone_);
        if (window_ != nullptr) {
            RemovePropW(window_, windowMark);
            window_ = nullptr;
        }
        if (claim_ != nullptr) {
            CloseHandle(claim_);
            claim_ = nullptr;
        }
    }

    HANDLE claim_ = nullptr;
    HWND window_ = nullptr;
    QMetaObject::Connection windowGone_;
};

std::unique_ptr<InstanceDoor> openInstanceDoor() {
    return std::make_unique<MutexDoor>();
}

} // namespace app
