#include "single_instance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

// The desktop's way for applications with one main window: the program's id
// as a well-known name on the session bus, and the org.freedesktop.Application
// interface, whose Activate a later start calls.
namespace app {
namespace {

const QString serviceName = QStringLiteral(KRONTHAL_DESKTOP_ID);
const QString objectPath =
    QLatin1Char('/') + QString(serviceName).replace(QLatin1Char('.'), QLatin1Char('/'));
// A first start that does not answer by then (hung, or ending) does not keep
// a pupil from a test.
constexpr int activateTimeoutMs = 5000;

} // namespace

class InstanceDoor final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    ~InstanceDoor() override { release(); }

    bool claim() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return true;
        }
        bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots);
        if (bus.registerService(serviceName)) {
            claimed_ = true;
            return true;
        }
        bus.unregisterObject(objectPath);
        QDBusMessage activate = QDBusMessage::createMethodCall(
            serviceName, objectPath, QStringLiteral("org.freedesktop.Application"),
            QStringLiteral("Activate"));
        activate << QVariantMap();
        return bus.call(activate, QDBus::Block, activateTimeoutMs).type() ==
               QDBusMessage::ErrorMessage;
    }

    void serve(QWidget* window) {
        window_ = window;
        connect(window, &QObject::destroyed, this, &InstanceDoor::release);
    }

public slots:
    // The desktop's request to come to the front, named as the interface
    // names it; what it carries (a start-up notification's id) is not used.
    Q_SCRIPTABLE void Activate(const QVariantMap& /*platformData*/) {
        if (window_ == nullptr) {
            return;
        }
        // Qt's documented way to bring a window back from the task bar, active.
        window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window_->show();
        window_->raise();
        window_->activateWindow();
    }

private:
    void release() {
        if (!claimed_) {
            return;
        }
        claimed_ = false;
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(serviceName);
        bus.unregisterObject(objectPath);
    }

    QPointer<QWidget> window_;
    bool claimed_ = false;
};

SingleInstance::SingleInstance()
    : door_(std::make_unique<InstanceDoor>()) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    return door_->claim();
}

void SingleInstance::bringToFrontOnLaterStarts(QWidget* window) {
    door_->serve(window);
}

} // namespace app

#include "single_instance_dbus.moc"
