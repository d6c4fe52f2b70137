#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>

namespace windows {

// Whether some screen reader on the accessibility bus listens for AT-SPI's
// announcement signal, which Qt 6.8 sends an announcement as. Qt's own bridge
// sends it only then and tells nobody; Orca 48 listens, Orca 3.38 (Debian 11)
// predates the signal. Kept up to date from the AT-SPI registry, which lists
// every client's events and tells of each one registered or dropped (a
// screen reader started or ended while the program runs); asked
// asynchronously, so that the program never waits for the bus.
class AnnouncementListeners final : public QObject {
    Q_OBJECT
public:
    static AnnouncementListeners& instance();

    bool any() const { return !listeners_.isEmpty(); }

private:
    AnnouncementListeners();
    void connectToBus(const QString& address);

private Q_SLOTS:
    void registered(const QString& client, const QString& event);
    void deregistered(const QString& client, const QString& event);

private:
    QSet<QString> listeners_; // the clients' bus names
};

} // namespace windows
