// What Windows itself holds of the program's windows, asked from inside Wine,
// whose window state reaches the X window manager only in part:
//
//   win32_probe.exe foreground        prints the foreground window's title
//   win32_probe.exe minimize TITLE    minimizes the window with that title
//   win32_probe.exe iconic TITLE      succeeds when that window is minimized
//   win32_probe.exe frame TITLE       prints "sizable" or "fixed": whether
//                                     Windows gives that window a sizing border
//   win32_probe.exe uninstall KEY     runs the silent uninstall registered
//                                     under that key of "Apps and features"
//                                     (HKLM, 64-bit) as a deployment tool
//                                     does, waits for it and ends with its
//                                     status
//   win32_probe.exe provider TITLE    asks that window for its UI Automation
//                                     provider, as a screen reader does when
//                                     it starts (uia_requests.h)
//   win32_probe.exe review TITLE      asks that window's UI Automation
//                                     recorder for a review of the window
//
// Exit status: 0 done or true, 1 false or no such window, 2 a wrong call;
// with uninstall, the uninstaller's own, or 127 when none is registered.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "uia_requests.h"

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring title(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring registeredQuietUninstall(const std::wstring& key) {
    const std::wstring path = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + key;
    std::wstring value(1024, L'\0');
    DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_LOCAL_MACHINE, path.c_str(), L"QuietUninstallString",
                     RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, value.data(),
                     &bytes) != ERROR_SUCCESS) {
        return {};
    }
    value.resize(bytes / sizeof(wchar_t) - 1);
    return value;
}

// The command line reaches CreateProcess unparsed: an NSIS uninstaller's
// "_?=FOLDER" must stand unquoted, though the folder holds spaces.
int run(const std::wstring& commandLine) {
    if (commandLine.empty()) {
        return 127;
    }
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return 127;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

// The program answers on its GUI thread, after the messages already waiting
// there; a minute is ample beside a busy build.
int askForProvider(HWND window, WPARAM request) {
    DWORD_PTR answer = 0;
    const LRESULT sent = SendMessageTimeoutW(
        window, WM_GETOBJECT, request, uia_requests::rootObjectId, SMTO_NORMAL, 60000, &answer);
    return sent != 0 ? 0 : 1;
}

} // namespace

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::wstring what = count > 1 ? arguments[1] : L"";
    if (what == L"foreground" && count == 2) {
        // Unix line ends, for the shell that reads it.
        _setmode(_fileno(stdout), _O_BINARY);
        std::puts(utf8(title(GetForegroundWindow())).c_str());
        return 0;
    }
    if (what == L"uninstall" && count == 3) {
        return run(registeredQuietUninstall(arguments[2]));
    }
    const bool asksWindow = what == L"minimize" || what == L"iconic" || what == L"frame" ||
                            what == L"provider" || what == L"review";
    if (asksWindow && count == 3) {
        HWND window = FindWindowW(nullptr, arguments[2]);
        if (window == nullptr) {
            return 1;
        }
        if (what == L"provider" || what == L"review") {
            return askForProvider(window, what == L"review" ? uia_requests::review : 0);
        }
        if (what == L"minimize") {
            ShowWindow(window, SW_MINIMIZE);
            return 0;
        }
        if (what == L"frame") {
            _setmode(_fileno(stdout), _O_BINARY);
            const bool sizable = (GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME) != 0;
            std::puts(sizable ? "sizable" : "fixed");
            return 0;
        }
        return IsIconic(window) ? 0 : 1;
    }
    std::fputs("usage: win32_probe.exe foreground | minimize TITLE | iconic TITLE | frame TITLE"
               " | uninstall KEY | provider TITLE | review TITLE\n",
               stderr);
    return 2;
}
