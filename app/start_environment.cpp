#include "start_environment.h"

#include <langinfo.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>

#include <X11/Xlib.h>
#include <X11/Xresource.h>

namespace app {
namespace {

bool isUtf8(const char* codeset) {
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// A user bus at the standard place is joined without autolaunching anything.
bool userBusAtStandardPlace() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
        return false;
    }
    struct stat bus {};
    return stat((runtime + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode) &&
           bus.st_uid == getuid();
}

} // namespace

void keepSessionBusFromAutolaunching() {
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") || userBusAtStandardPlace()) {
        return;
    }
    // libdbus's word for "there is no session bus": it then neither connects
    // nor autolaunches.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void useUtf8CharacterType() {
    if (isUtf8(nl_langinfo(CODESET))) {
        return;
    }
    // The same language in UTF-8 if installed, else the plain UTF-8 locale.
    std::string name = std::setlocale(LC_CTYPE, nullptr);
    name = name.substr(0, name.find_first_of(".@"));
    for (const std::string& candidate : {name + ".UTF-8", std::string("C.UTF-8")}) {
        if (std::setlocale(LC_CTYPE, candidate.c_str()) != nullptr) {
            return;
        }
    }
}

void readXResourcesOnce() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return;
    }
    // Xlib's own reading, as any look-up does it.
    XGetDefault(display, "kronthal", "");
    if (XrmGetDatabase(display) == nullptr) {
        // Nothing found: an empty database stands for it. Kept here, since
        // Xlib frees only a database it made itself.
        static const XrmDatabase none = XrmGetStringDatabase("");
        XrmSetDatabase(display, none);
    }
}

void warnIfNoFontForTexts() {
    if (QFontDatabase::families(QFontDatabase::Cyrillic).isEmpty()) {
        std::fputs("kronthal: не найден ни один шрифт, которым можно написать тексты программы "
                   "(нужна кириллица); надписи могут выглядеть как пустые квадраты.\n",
                   stderr);
    }
}

} // namespace app
