#include "single_instance.h"

#include <windows.h>

#include <sddl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

// Windows' way for programs with one main window: a named mutex in the
// user's session claims the test, and the main window carries a property by
// which a later start finds it. Both names end with the account's security
// id: another account's start in the same session (Run as) has a claim of its
// own and never asks this account's window. The mutex is held, not merely
// made, so that a start waiting for it gets it when the holder ends, even
// one killed before its window showed. The later start, which the user has
// just launched, hands its right to the foreground on and asks the first by a
// message of the program's own to come forward; the first brings its window
// back itself. Restored from the later start with ShowWindow, the window came
// back for the window manager while Windows kept it minimized and undrawn
// (Wine 8).
namespace app {
namespace {

// How long a later start waits for a window that does not take its message:
// one of a start that hangs.
constexpr std::chrono::milliseconds answerTimeout{5000};
constexpr LRESULT cameForward = 1;

UINT comeForwardMessage() {
    static const UINT message = RegisterWindowMessageW(L"" KRONTHAL_DESKTOP_ID ".ComeForward");
    return message;
}

// The program's id and this account's security id, as text: the claim's and
// the window mark's name. Without the account's id, the program's id alone.
std::wstring accountScope() {
    std::wstring scope = L"" KRONTHAL_DESKTOP_ID;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return scope;
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    LPWSTR sid = nullptr;
    if (GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid, &sid)) {
        scope += L'.';
        scope += sid;
        LocalFree(sid);
    }
    CloseHandle(token);
    return scope;
}

struct Question {
    const wchar_t* mark;
    UINT timeoutMs;
    bool answered;
};

BOOL CALLBACK askMarkedToComeForward(HWND window, LPARAM asked) {
    auto& question = *reinterpret_cast<Question*>(asked);
    if (GetPropW(window, question.mark) == nullptr) {
        return TRUE;
    }
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    AllowSetForegroundWindow(owner);
    DWORD_PTR answer = 0;
    question.answered = SendMessageTimeoutW(window, comeForwardMessage(), 0, 0, SMTO_ABORTIFHUNG,
                                            question.timeoutMs, &answer) != 0 &&
                        answer == cameForward;
    return FALSE;
}

} // namespace

class MutexDoor final : public InstanceDoor, private QAbstractNativeEventFilter {
public:
    ~MutexDoor() override { release(); }

    bool enter() override {
        claim_ = CreateMutexW(nullptr, FALSE, (L"Local\\" + scope_).c_str());
        return claim_ == nullptr || takeOver(std::chrono::milliseconds{0});
    }

    bool askHolder(QDeadlineTimer deadline) override {
        const auto left = std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime()));
        Question question{scope_.c_str(), static_cast<UINT>(std::min(left, answerTimeout).count()),
                          false};
        EnumWindows(askMarkedToComeForward, reinterpret_cast<LPARAM>(&question));
        return question.answered;
    }

    bool takeOver(std::chrono::milliseconds wait) override {
        const DWORD waited = WaitForSingleObject(claim_, static_cast<DWORD>(wait.count()));
        if (waited == WAIT_TIMEOUT) {
            return false;
        }
        // WAIT_ABANDONED: the holder ended without letting go, and the claim is
        // this start's all the same.
        held_ = waited != WAIT_FAILED;
        return true;
    }

    void serve(QWidget* window) override {
        if (!held_) {
            return;
        }
        widget_ = window;
        window_ = reinterpret_cast<HWND>(window->winId());
        SetPropW(window_, scope_.c_str(), window_);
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
            RemovePropW(window_, scope_.c_str());
            window_ = nullptr;
        }
        if (claim_ != nullptr) {
            if (held_) {
                ReleaseMutex(claim_);
                held_ = false;
            }
            CloseHandle(claim_);
            claim_ = nullptr;
        }
    }

    const std::wstring scope_ = accountScope();
    HANDLE claim_ = nullptr;
    bool held_ = false;
    HWND window_ = nullptr;
    QPointer<QWidget> widget_;
    QMetaObject::Connection windowGone_;
};

std::unique_ptr<InstanceDoor> openInstanceDoor() {
    return std::make_unique<MutexDoor>();
}

} // namespace app
