#include "session_name_linux.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QLatin1Char>
#include <QtGlobal>

// Last: Xlib's macros (Bool, None, Status) would clash with Qt's headers.
#include <X11/Xlib.h>

namespace app {
namespace {

// D-Bus's limit for a whole name.
constexpr qsizetype longestBusName = 255;

// An X display as "HOST:NUMBER", the screen after the number left out, and
// the host empty for this computer's own server, which "unix" also names.
// Another host ("localhost", as an SSH session's forwarded display) is
// another server. A name that is not HOST:NUMBER stays as it is.
QString x11Display(const QString& name) {
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) {
        return name;
    }
    QString host = name.left(colon);
    if (host == QLatin1String("unix")) {
        host.clear();
    }
    const QString numberAndScreen = name.mid(colon + 1);
    return host + QLatin1Char(':') +
           numberAndScreen.left(numberAndScreen.indexOf(QLatin1Char('.')));
}

// A Wayland compositor's socket as a full path, as libwayland finds it.
QString waylandSocket(const QString& name, const QString& runtimeDir) {
    const QString socket = name.isEmpty() ? QStringLiteral("wayland-0") : name;
    return QDir::cleanPath(
        socket.startsWith(QLatin1Char('/')) ? socket : runtimeDir + QLatin1Char('/') + socket);
}

// Text as one element of a bus name, which holds letters, digits, '_' and
// '-' alone: every other byte, and '_', written as '_' and two hex digits.
QString asBusNameElement(const QString& text) {
    QString element;
    for (const char byte : text.toUtf8()) {
        const auto code = static_cast<unsigned char>(byte);
        if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
            (code >= '0' && code <= '9') || code == '-') {
            element += QLatin1Char(byte);
        } else {
            element += QStringLiteral("_%1").arg(code, 2, 16, QLatin1Char('0'));
        }
    }
    return element;
}

} // namespace

ShownOn shownOnNow() {
    ShownOn shown{QGuiApplication::platformName(), {}, qEnvironmentVariable("XDG_RUNTIME_DIR")};
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->display() != nullptr) {
        shown.display = QString::fromLocal8Bit(XDisplayString(x11->display()));
    } else {
        shown.display = qEnvironmentVariable("WAYLAND_DISPLAY");
    }
    return shown;
}

QString sessionBusName(const QString& programId, const ShownOn& shownOn) {
    QString display;
    if (shownOn.platform == QLatin1String("xcb")) {
        display = QStringLiteral("x11_") + asBusNameElement(x11Display(shownOn.display));
    } else if (shownOn.platform.startsWith(QLatin1String("wayland"))) {
        display = QStringLiteral("wayland_") +
                  asBusNameElement(waylandSocket(shownOn.display, shownOn.runtimeDir));
    } else {
        return {};
    }
    const QString name = programId + QLatin1Char('.') + display;
    if (name.size() <= longestBusName) {
        return name;
    }
    // A socket deep in the folders: its path's digest stands for it.
    return programId + QStringLiteral(".h") +
           QString::fromLatin1(
               QCryptographicHash::hash(display.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace app
