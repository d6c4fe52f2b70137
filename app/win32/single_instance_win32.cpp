#include "single_instance.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

// Windows' way for programs with one main window: a named mutex in the user's
// session claims the test, and the main window carries a property by which a
// later start finds it. The later start, which the user has just launched,
// hands its right to the foreground on and asks the first by a message of
// the program's own to come forward; the first brings its window back itself.
// Restored from the later start with ShowWindow, the window came back for the
// window manager while Windows kept it minimized and undrawn (Wine 8).
namespace app {
namespace {

// Adjacent literals with one wide among them make one wide literal.
constexpr const wchar_t* claimName = L"Local\\" KRONTHAL_DESKTOP_ID;
constexpr const wchar_t* windowMark = L"" KRONTHAL_DESKTOP_ID;
// How long a later start waits for the first to answer: a hung first start
// does not keep a pupil from a test.
constexpr UINT answerTimeoutMs = 5000;
constexpr LRESULT cameForward = 1;

UINT comeForwardMessage() {
    static const UINT message = RegisterWindowMessageW(L"" KRONTHAL_DESKTOP_ID ".ComeForward");
    return message;
}

BOOL CALLBACK askMarkedToComeForward(HWND window, LPARAM answered) {
    if (GetPropW(window, windowMark) == nullptr) {
        return TRUE;
    }
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    AllowSetForegroundWindow(owner);
    DWORD_PTR answer = 0;
    *reinterpret_cast<bool*>(answered) =
        SendMessageTimeoutW(window, comeForwardMessage(), 0, 0, SMTO_ABORTIFHUNG, answerTimeoutMs,
                            &answer) != 0 &&
        answer == cameForward;
    return FALSE;
}

} // namespace

class MutexDoor final : public InstanceDoor, private QAbstractNativeEventFilter {
public:
    ~MutexDoor() override { release(); }

    bool claim() override {
        claim_ = CreateMutexW(nullptr, FALSE, claimName);
        if (claim_ == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) {
            return true;
        }
        release();
        bool answered = false;
        EnumWindows(askMarkedToComeForward, reinterpret_cast<LPARAM>(&answered));
        return !answered;
    }

    void serve(QWidget* window) override {
        widget_ = window;
        window_ = reinterpret_cast<HWND>(window->winId());
        SetPropW(window_, windowMark, window_);
        QCoreApplication::instance()->installNativeEventFilter(this);
        // The claim ends with the window, so that a start after it opens a new test.
        windowGone_ = QObject::connect(window, &QObject::destroyed, [this] { release(); });
    }

private:
    bool nativeEventFilter(const QByteArray&, void* message, qintptr* result) override {
        const auto* windowsMessage = static_cast<const MSG*>(message);
        if (window_ == nullptr || windowsMessage->hwnd != window_ ||
            windowsMessage->message != comeForwardMessage() || widget_ == nullptr) {
            return false;
        }
        bringBack(*widget_);
        widget_->activateWindow();
        *result = cameForward;
        return true;
    }

    void release() {
        QObject::disconnect(windowGone_);
        if (window_ != nullptr) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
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
    QPointer<QWidget> widget_;
    QMetaObject::Connection windowGone_;
};

std::unique_ptr<InstanceDoor> openInstanceDoor() {
    return std::make_unique<MutexDoor>();
}

} // namespace app
