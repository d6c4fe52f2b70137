#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace windows {
namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

// Placed off the screen for assistive technology too: Orca's review of a
// window reads whatever lies on it (an empty status bar as "statusbar", the
// last message again), and Orca 43 passes over what has negative coordinates.
class AccessibleUnseen final : public QAccessibleWidget {
public:
    AccessibleUnseen(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    QRect rect() const override { return {offScreen, QSize(1, 1)}; }

private:
    static constexpr QPoint offScreen{-2, -2};
};

QAccessibleInterface* accessibleAnnouncer(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (qobject_cast<Announcer*>(widget) != nullptr) {
        return new AccessibleUnseen(widget, QAccessible::StatusBar);
    }
    if (qobject_cast<Announcer*>(widget->parent()) != nullptr) {
        return new AccessibleUnseen(widget, QAccessible::Notification);
    }
    return nullptr;
}

void presentAsNotifications() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleAnnouncer);
        return true;
    }();
    Q_UNUSED(installed);
}

#endif

// One pixel outside the window's top left corner, so nothing of it ever
// reaches the screen, and no focus or mouse. It draws nothing anyway.
void makeUnseen(QWidget& widget) {
    widget.setFocusPolicy(Qt::NoFocus);
    widget.setAttribute(Qt::WA_TransparentForMouseEvents);
    widget.setGeometry(-1, -1, 1, 1);
}

} // namespace

Announcer::Announcer(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Announcer"));
    makeUnseen(*this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    hide();
#else
    presentAsNotifications();
    message_ = new QWidget(this);
    makeUnseen(*message_);
    message_->hide();
#endif
}

// Hiding and showing again is what makes the message heard: a screen reader
// speaks a notification when it appears, not when its text changes.
void Announcer::announce(const QString& headline, const QString& detail) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const QString message = detail.isEmpty() ? headline : headline + QStringLiteral(". ") + detail;
    QAccessibleAnnouncementEvent event(parentWidget(), message);
    QAccessible::updateAccessibility(&event);
#else
    message_->hide();
    message_->setAccessibleName(headline);
    message_->setAccessibleDescription(detail);
    message_->show();
#endif
}

} // namespace windows
