#include "display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QtGlobal>
#include <xcb/xcb.h>

#include "desktop_session.h"

namespace app {
namespace {

std::string optionValue(int argc, char** argv, std::string_view option) {
    const std::span<char* const> arguments(argv, static_cast<std::size_t>(argc));
    return std::string(qtOptionValue(arguments, option).value_or(""));
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The platforms Qt will try, in its own order of precedence: the command
// line, then QT_QPA_PLATFORM, then the kind of session.
std::vector<std::string> platformChoices(int argc, char** argv) {
    std::string choice = optionValue(argc, argv, "-platform");
    if (choice.empty()) {
        choice = environment("QT_QPA_PLATFORM");
    }
    if (choice.empty()) {
        choice = environment("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb";
    }
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= choice.size()) {
        const std::size_t end = std::min(choice.find(';', start), choice.size());
        // A platform's own arguments follow its name after a colon.
        const std::string entry = choice.substr(start, end - start);
        names.push_back(entry.substr(0, entry.find(':')));
        start = end + 1;
    }
    return names;
}

struct Attempt {
    bool opened;
    std::string described; // which display, as the pupil's teacher would look for it
};

Attempt tryX11(int argc, char** argv) {
    std::string display = optionValue(argc, argv, "-display");
    if (display.empty()) {
        display = environment("DISPLAY");
    }
    if (display.empty()) {
        return {false, "X11 (переменная DISPLAY не задана)"};
    }
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return {opened, "X11 «" + display + "»"};
}

Attempt tryWayland() {
    if (!environment("WAYLAND_SOCKET").empty()) {
        return {true, {}};
    }
    std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty()) {
        name = "wayland-0";
    }
    std::string path = name;
    if (!name.starts_with('/')) {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return {false, "Wayland «" + name + "» (переменная XDG_RUNTIME_DIR не задана)"};
        }
        path = runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool opened = false;
    if (path.size() < sizeof(address.sun_path)) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        opened = socket >= 0 &&
                 ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (socket >= 0) {
            ::close(socket);
        }
    }
    return {opened, "Wayland «" + name + "»"};
}

std::string failureLine;

[[noreturn]] void exitWithFailureLine() {
    std::fputs(failureLine.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

QtMessageHandler qtHandler = nullptr;

void fatalAsFailureLine(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        exitWithFailureLine();
    }
    if (qtHandler != nullptr) {
        qtHandler(type, context, text);
    }
}

} // namespace

void exitUnlessADisplayOpens(int argc, char** argv) {
    std::string tried;
    for (const std::string& platform : platformChoices(argc, argv)) {
        Attempt attempt{true, {}};
        if (platform == "xcb") {
            attempt = tryX11(argc, argv);
        } else if (platform.starts_with("wayland")) {
            attempt = tryWayland();
        }
        if (attempt.opened) {
            failureLine = "kronthal: не удалось открыть графический дисплей" +
                          (attempt.described.empty() ? "" : ": " + attempt.described) + ".\n";
            qtHandler = qInstallMessageHandler(fatalAsFailureLine);
            return;
        }
        tried += (tried.empty() ? "" : ", ") + attempt.described;
    }
    failureLine = "kronthal: не удалось открыть графический дисплей: " + tried + ".\n";
    exitWithFailureLine();
}

void displayOpened() {
    qInstallMessageHandler(qtHandler);
}

} // namespace app
