#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace windows {
namespace {

QAccessibleInterface* accessibleAnnouncer(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (qobject_cast<Announcer*>(widget) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    }
    if (qobject_cast<Announcer*>(widget->parent()) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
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

// One pixel outside the window's top left corner, so nothing of it ever
// reaches the screen, and no focus or mouse. It draws nothing anyway.
void makeUnseen(QWidget& widget) {
    widget.setFocusPolicy(Qt::NoFocus);
    widget.setAttribute(Qt::WA_TransparentForMouseEvents);
    widget.setGeometry(-1, -1, 1, 1);
}

} // namespace

Announcer::Announcer(QWidget* parent)
    : QWidget(parent)
    , message_(new QWidget(this)) {
    presentAsNotifications();
    setObjectName(QStringLiteral("Announcer"));
    makeUnseen(*this);
    makeUnseen(*message_);
    message_->hide();
}

// Hiding and showing again is what makes the message heard: a screen reader
// speaks a notification when it appears, not when its text changes.
void Announcer::announce(const QString& headline, const QString& detail) {
    message_->hide();
    message_->setAccessibleName(headline);
    message_->setAccessibleDescription(detail);
    message_->show();
}

} // namespace windows
