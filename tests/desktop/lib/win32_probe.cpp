// What Windows itself holds of the program's windows, asked from inside Wine,
// whose window state reaches the X window manager only in part:
//
//   win32_probe.exe foreground        prints the foreground window's title
//   win32_probe.exe minimize TITLE    minimizes the window with that title
//   win32_probe.exe iconic TITLE      succeeds when that window is minimized
//
// Exit status: 0 done or true, 1 false or no such window, 2 a wrong call.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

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
    if ((what == L"minimize" || what == L"iconic") && count == 3) {
        HWND window = FindWindowW(nullptr, arguments[2]);
        if (window == nullptr) {
            return 1;
        }
        if (what == L"minimize") {
            ShowWindow(window, SW_MINIMIZE);
            return 0;
        }
        return IsIconic(window) ? 0 : 1;
    }
    std::fputs("usage: win32_probe.exe foreground | minimize TITLE | iconic TITLE\n", stderr);
    return 2;
}
