#include "speech/announcement_listeners.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace windows {
namespace {

const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString registryInterface = QStringLiteral("org.a11y.atspi.Registry");

// An event name as the registry gives it ("Object:Announcement:", or
// "Object:" and "" for every object event), as Qt's bridge reads it.
bool coversAnnouncements(const QString& event) {
    const QString name = event.toLower();
    return name.isEmpty() || name == QLatin1String("object:") || name == QLatin1String("object") ||
           name.startsWith(QLatin1String("object:announcement"));
}

// Calls a method and hands its reply to the receiver once it comes.
template <typename Receive>
void callThen(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
              Receive receive) {
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [receive](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         if (!finished->isError()) {
                             receive(finished->reply());
                         }
                     });
}

} // namespace

AnnouncementListeners& AnnouncementListeners::instance() {
    static AnnouncementListeners listeners;
    return listeners;
}

AnnouncementListeners::AnnouncementListeners() {
    // The accessibility bus's address, from the session bus's launcher of it.
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    callThen(QDBusConnection::sessionBus(), call, this, [this](const QDBusMessage& reply) {
        if (!reply.arguments().isEmpty()) {
            connectToBus(reply.arguments().constFirst().toString());
        }
    });
}

void AnnouncementListeners::connectToBus(const QString& address) {
    QDBusConnection bus =
        QDBusConnection::connectToBus(address, QStringLiteral("kronthal-announcement-listeners"));
    if (!bus.isConnected()) {
        return;
    }
    bus.connect(QString(), registryPath, registryInterface,
                QStringLiteral("EventListenerRegistered"), this,
                SLOT(registered(QString, QString)));
    bus.connect(QString(), registryPath, registryInterface,
                QStringLiteral("EventListenerDeregistered"), this,
                SLOT(deregistered(QString, QString)));
    const QDBusMessage call = QDBusMessage::createMethodCall(
        registryService, registryPath, registryInterface, QStringLiteral("GetRegisteredEvents"));
    callThen(bus, call, this, [this](const QDBusMessage& reply) {
        if (reply.arguments().isEmpty()) {
            return;
        }
        // a(ss): each client's bus name and one event it listens for.
        const auto events = qvariant_cast<QDBusArgument>(reply.arguments().constFirst());
        events.beginArray();
        while (!events.atEnd()) {
            QString client;
            QString event;
            events.beginStructure();
            events >> client >> event;
            events.endStructure();
            registered(client, event);
        }
        events.endArray();
    });
}

void AnnouncementListeners::registered(const QString& client, const QString& event) {
    if (coversAnnouncements(event)) {
        listeners_.insert(client);
    }
}

void AnnouncementListeners::deregistered(const QString& client, const QString& event) {
    if (coversAnnouncements(event)) {
        listeners_.remove(client);
    }
}

} // namespace windows
