// Stands in for Windows' UI Automation core (uiautomationcore.dll) inside
// the Windows program under Wine, and writes down what the program raises
// for a screen reader, for tests/desktop/win32/wine_screen_reader_check.py. One
// JSON object a line goes to the file that KRONTHAL_UIA_RECORD names:
//
//   {"asked": ELEMENT}                      a client asked a window for its provider
//   {"review": [ELEMENT, ...]}              that window's tree, when asked for a review
//   {"event": ID, "element": ELEMENT}       UiaRaiseAutomationEvent (20005 is a focus change)
//   {"property": ID, "new": VALUE, "element": ELEMENT}
//                                           UiaRaiseAutomationPropertyChangedEvent
//   {"notification": TEXT, "kind": K, "processing": P, "element": ELEMENT}
//                                           UiaRaiseNotificationEvent
//   {"key": N}                              the program took the Nth key release
//   {"settled": N, "quiet": B}              ...and has done all that key made it do
//                                           (B false: it was still busy ten seconds on)
//   {"failure": TEXT}                       the recorder cannot do its work
//
// ELEMENT is what a screen reader reads of the element at that moment
// (uia_elements.h), asked of the program's provider on its GUI thread, where
// Qt raises it and where Windows' UI Automation core reads it too.
//
// Why a DLL of its own, chosen by a Wine DLL override (uiautomationcore=n,
// the file in the prefix's system32), rather than a hook DLL that patches
// Wine's: Qt 6.4's Windows bridge (QWindowsUiaWrapper) looks up exactly the
// six functions below by name in the system folder's uiautomationcore.dll,
// and nothing else in the program uses the library, so these six are the
// whole of what the program sees of UI Automation and nothing needs to be
// forwarded to Wine's builtin. They answer as Windows 10 and 11 do, where
// Wine 8.0's (Debian 12's) do not: UiaClientsAreListening says TRUE (Wine's says FALSE, and
// Qt then raises nothing), and UiaRaiseNotificationEvent is there (Wine's is
// not exported, and Qt falls back to a value change), so Qt takes the very
// path it takes on Windows. Patching Wine's copy in memory instead would mean
// rewriting machine code in place, as Qt holds the functions' addresses from
// its first look-up on.

#include "uia_elements.h"
#include "uia_requests.h"

#include <string>

namespace {

using uia_elements::describe;
using uia_elements::json;

// A key release has settled once the GUI thread's queue has stood empty at
// quietTicks looks in a row, a quietTick apart. Qt 6.4 hands a key on to its
// widgets from a queue of its own, which it empties on a 10 ms timer while
// other messages wait, so what a press raises comes some turns after the
// release has been taken. Looked at on a timer of its own, as a message
// posted again and again would keep Qt's timer from ever firing.
constexpr UINT quietTick = 25; // milliseconds
constexpr int quietTicks = 4;
// Ten seconds: a queue never empty by then is told so.
constexpr int mostTicks = 400;

HANDLE recordFile() {
    static HANDLE file = [] {
        wchar_t path[MAX_PATH];
        if (GetEnvironmentVariableW(uia_requests::recordFile, path, MAX_PATH) == 0) {
            return INVALID_HANDLE_VALUE;
        }
        return CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }();
    return file;
}

void record(const std::string& object) {
    const std::string line = object + "\n";
    DWORD written = 0;
    WriteFile(recordFile(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

bool modifier(WPARAM key) {
    switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
        return true;
    default:
        return false;
    }
}

struct Settling {
    WPARAM key = 0;
    int quietLooks = 0;
    int looks = 0;
    UINT_PTR timer = 0;
};
Settling settling;

void CALLBACK lookAtQueue(HWND, UINT, UINT_PTR, DWORD) {
    ++settling.looks;
    settling.quietLooks = HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0 ? settling.quietLooks + 1 : 0;
    const bool quiet = settling.quietLooks >= quietTicks;
    if (quiet || settling.looks >= mostTicks) {
        KillTimer(nullptr, settling.timer);
        settling.timer = 0;
        record("{\"settled\": " + std::to_string(settling.key) +
               ", \"quiet\": " + (quiet ? "true" : "false") + "}");
    }
}

// Each message the GUI thread takes from its queue: a key release is
// counted, and its settling looked for from then on.
LRESULT CALLBACK watchQueue(int code, WPARAM removal, LPARAM message) {
    const auto* taken = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE &&
        (taken->message == WM_KEYUP || taken->message == WM_SYSKEYUP) && !modifier(taken->wParam)) {
        const UINT_PTR timer =
            settling.timer != 0 ? settling.timer : SetTimer(nullptr, 0, quietTick, lookAtQueue);
        settling = {settling.key + 1, 0, 0, timer};
        record("{\"key\": " + std::to_string(settling.key) + "}");
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

// Once, on the GUI thread, where Qt asks for its first provider.
void watchGuiThread() {
    [[maybe_unused]] static const bool watching = [] {
        HMODULE self = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&watchQueue), &self);
        if (SetWindowsHookExW(WH_GETMESSAGE, watchQueue, self, GetCurrentThreadId()) == nullptr) {
            record("{\"failure\": \"the GUI thread's queue cannot be watched\"}");
            return false;
        }
        return true;
    }();
}

} // namespace

// Windows' declarations, which MinGW-w64's uiautomationcoreapi.h (11.0,
// Debian 12) cannot give C++ and which lacks the first and the last.
extern "C" {
__declspec(dllexport) BOOL WINAPI UiaClientsAreListening();
__declspec(dllexport) LRESULT WINAPI
    UiaReturnRawElementProvider(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple**);
__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple*, EVENTID);
__declspec(dllexport) HRESULT WINAPI
    UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple*, PROPERTYID, VARIANT,
                                           VARIANT);
__declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IRawElementProviderSimple*, int kind, int processing, BSTR, BSTR);
}

// A screen reader listens from the start.
BOOL WINAPI UiaClientsAreListening() {
    return TRUE;
}

// The program's answer to WM_GETOBJECT. The LRESULT would lead a client to
// the provider; the check asks through this file instead.
LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM request, LPARAM,
                                           IRawElementProviderSimple* window) {
    watchGuiThread();
    if (request == uia_requests::review) {
        record("{\"review\": " + uia_elements::review(window) + "}");
    } else {
        record("{\"asked\": " + describe(window) + "}");
    }
    return 0;
}

// Windows' own provider for a native window; nothing here asks for one.
HRESULT WINAPI UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple** provider) {
    *provider = nullptr;
    return E_NOTIMPL;
}

HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID id) {
    record("{\"event\": " + std::to_string(id) + ", \"element\": " + describe(provider) + "}");
    return S_OK;
}

HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* provider,
                                                      PROPERTYID id, VARIANT, VARIANT newValue) {
    record("{\"property\": " + std::to_string(id) + ", \"new\": " +
           uia_elements::variant(newValue) + ", \"element\": " + describe(provider) + "}");
    return S_OK;
}

HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple* provider, int kind,
                                         int processing, BSTR text, BSTR) {
    record("{\"notification\": " + json(text) + ", \"kind\": " + std::to_string(kind) +
           ", \"processing\": " + std::to_string(processing) +
           ", \"element\": " + describe(provider) + "}");
    return S_OK;
}
