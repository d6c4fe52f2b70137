#include "single_instance.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QVariantMap>
#include <QWidget>

#include "platform/x11_atoms.h"
#include "session_name_linux.h"

// Linux desktops' way for applications with one main window: a well-known
// name on the session bus, and the org.freedesktop.Application interface,
// whose Activate a later start calls with the start-up notification id its
// launcher gave it. The bus is the account's, shared by all its graphical
// sessions (a terminal classroom's screens under one pupil account), so the
// name is the program's id followed by the display the windows show on
// (session_name_linux.h): one test per screen. On X11 that id ends with the time of the user's
// click, which window managers that prevent focus stealing (metacity, mutter)
// ask of an activation; Qt 6.4 activates with the time of the last event it
// saw, older than the click, so the window is activated here.
namespace app {
namespace {

const QString programId = QStringLiteral(KRONTHAL_DESKTOP_ID);
const QString objectPath =
    QLatin1Char('/') + QString(programId).replace(QLatin1Char('.'), QLatin1Char('/'));
const QString applicationInterface = QStringLiteral("org.freedesktop.Application");
const QString startupIdKey = QStringLiteral("desktop-startup-id");
// Read before main(): Qt's X11 connection takes it out of the environment.
const QByteArray launcherStartupId = qgetenv("DESKTOP_STARTUP_ID");

// The X server time a start-up notification id ends with, after "_TIME";
// none (XCB_CURRENT_TIME) without one, as from a terminal.
xcb_timestamp_t timeOfStart(const QByteArray& startupId) {
    const qsizetype at = startupId.lastIndexOf("_TIME");
    bool ok = false;
    const uint time = at < 0 ? 0 : startupId.mid(at + 5).toUInt(&ok);
    return ok ? time : XCB_CURRENT_TIME;
}

struct X11Window {
    xcb_connection_t* connection;
    xcb_window_t root;
    xcb_window_t window;

    void sendToRoot(uint32_t mask, xcb_client_message_event_t event) const {
        event.response_type = XCB_CLIENT_MESSAGE;
        event.window = window;
        xcb_send_event(connection, 0, root, mask, reinterpret_cast<const char*>(&event));
    }

    // Asks the window manager to activate the window, as the user's action
    // at that time asked.
    void activate(xcb_timestamp_t time) const {
        xcb_client_message_event_t event{};
        event.format = 32;
        event.type = windows::internAtom(connection, "_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 1; // the request comes from an application
        event.data.data32[1] = time;
        sendToRoot(XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   event);
    }

    // Ends the launcher's start-up feedback (a busy cursor, a task-bar entry)
    // for the start that handed its id over and showed nothing.
    void endStartupFeedback(const QByteArray& startupId) const {
        // 20 bytes a message, the first of its own type; the text ends with a NUL.
        const QByteArray text = "remove: ID=" + startupId + '\0';
        const xcb_atom_t first = windows::internAtom(connection, "_NET_STARTUP_INFO_BEGIN");
        const xcb_atom_t more = windows::internAtom(connection, "_NET_STARTUP_INFO");
        for (qsizetype offset = 0; offset < text.size(); offset += 20) {
            xcb_client_message_event_t event{};
            event.format = 8;
            event.type = offset == 0 ? first : more;
            std::memcpy(event.data.data8, text.constData() + offset,
                        static_cast<std::size_t>(std::min<qsizetype>(20, text.size() - offset)));
            sendToRoot(XCB_EVENT_MASK_PROPERTY_CHANGE, event);
        }
    }
};

void bringToFrontOnX11(xcb_connection_t* connection, QWidget& widget, const QByteArray& startupId) {
    const auto window = static_cast<xcb_window_t>(widget.winId());
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (geometry == nullptr) {
        return;
    }
    const X11Window x11{connection, geometry->root, window};
    std::free(geometry);
    x11.activate(timeOfStart(startupId));
    if (!startupId.isEmpty()) {
        x11.endStartupFeedback(startupId);
    }
    xcb_flush(connection);
}

} // namespace

class BusDoor final : public QObject, public InstanceDoor, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    ~BusDoor() override { release(); }

    bool enter() override {
        name_ = sessionBusName(programId, shownOnNow());
        if (name_.isEmpty() || !bus_.isConnected()) {
            return true;
        }
        bus_.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots);
        // In the name's queue behind its holder, if there is one: the bus hands
        // the name on when the holder ends, whichever way.
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> entered =
            bus_.interface()->registerService(name_, QDBusConnectionInterface::QueueService,
                                              QDBusConnectionInterface::DontAllowReplacement);
        if (!entered.isValid() ||
            entered.value() == QDBusConnectionInterface::ServiceNotRegistered) {
            bus_.unregisterObject(objectPath);
            return true;
        }
        entered_ = true;
        return entered.value() == QDBusConnectionInterface::ServiceRegistered;
    }

    bool askHolder(QDeadlineTimer deadline) override {
        // Asked by its own connection's name, so that a holder that ends
        // meanwhile does not hand the question on to this start itself.
        const QString holder = bus_.interface()->serviceOwner(name_).value();
        if (holder.isEmpty() || holder == bus_.baseService()) {
            return false;
        }
        QDBusMessage activate = QDBusMessage::createMethodCall(
            holder, objectPath, applicationInterface, QStringLiteral("Activate"));
        activate << QVariantMap{{startupIdKey, QString::fromUtf8(launcherStartupId)}};
        const auto wait = static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
        return bus_.call(activate, QDBus::Block, wait).type() == QDBusMessage::ReplyMessage;
    }

    bool takeOver(std::chrono::milliseconds wait) override {
        if (!bus_.isConnected() ||
            bus_.interface()->serviceOwner(name_).value() == bus_.baseService()) {
            return true;
        }
        QThread::msleep(static_cast<unsigned long>(wait.count()));
        return false;
    }

    void serve(QWidget* window) override {
        window_ = window;
        connect(window, &QObject::destroyed, this, &BusDoor::release);
    }

public slots:
    // The desktop's request to come to the front, named as the interface
    // names it; answered once the window has come, so that the asking start
    // ends only then.
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData) {
        if (window_ == nullptr) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("no main window to bring forward"));
            return;
        }
        bringBack(*window_);
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr) {
            window_->activateWindow();
            return;
        }
        bringToFrontOnX11(x11->connection(), *window_,
                          platformData.value(startupIdKey).toString().toUtf8());
    }

private:
    // Gives the name up, or the place in its queue.
    void release() {
        if (!entered_) {
            return;
        }
        entered_ = false;
        bus_.unregisterService(name_);
        bus_.unregisterObject(objectPath);
    }

    QDBusConnection bus_ = QDBusConnection::sessionBus();
    QString name_;
    QPointer<QWidget> window_;
    bool entered_ = false;
};

std::unique_ptr<InstanceDoor> openInstanceDoor() {
    return std::make_unique<BusDoor>();
}

} // namespace app

#include "single_instance_linux.moc"
