#include "speech/announcer.h"

#include <array>

#include <QAccessible>
#include <QAccessibleWidget>

// The status bar stands in for an announcement where Qt has neither its own
// announcement event (6.8) nor a bridge that carries a stand-in (Windows),
// and in the self-contained program on every Qt: it is made for old bases,
// whose screen readers predate AT-SPI's announcement signal that Qt 6.8
// sends (Orca 3.38 of Debian 11 says nothing of it, Orca 48 speaks it), and
// needs this as long as it runs on those.
#if (QT_VERSION < QT_VERSION_CHECK(6, 8, 0) || defined(KRONTHAL_SELF_CONTAINED)) &&                \
    !defined(Q_OS_WIN)
#define KRONTHAL_ANNOUNCES_IN_STATUS_BAR
#endif
// There, with Qt 6.8, Qt's announcement event all the same where a screen
// reader listens for it (Orca 48 speaks the notification with the word
// "notification" before it).
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && defined(KRONTHAL_ANNOUNCES_IN_STATUS_BAR)
#define KRONTHAL_ANNOUNCES_BY_LISTENERS
#include "speech/announcement_listeners.h"
#endif

namespace windows {
namespace {

#ifdef KRONTHAL_ANNOUNCES_IN_STATUS_BAR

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

// The status bar, its notification and the notification's detail label, by
// how deep they lie under the announcer.
QAccessibleInterface* accessibleAnnouncer(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    constexpr std::array roles{QAccessible::StatusBar, QAccessible::Notification,
                               QAccessible::StaticText};
    QObject* above = widget;
    for (const QAccessible::Role role : roles) {
        if (above == nullptr) {
            return nullptr;
        }
        if (qobject_cast<Announcer*>(above) != nullptr) {
            return new AccessibleUnseen(widget, role);
        }
        above = above->parent();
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

#if !defined(KRONTHAL_ANNOUNCES_IN_STATUS_BAR) || defined(KRONTHAL_ANNOUNCES_BY_LISTENERS)

QString inOneLine(const QString& headline, const QString& detail) {
    return detail.isEmpty() ? headline : headline + QStringLiteral(". ") + detail;
}

#endif

#ifdef KRONTHAL_ANNOUNCES_BY_LISTENERS

// The listeners are asked for once a screen reader turns Qt's accessibility
// on, at the start or later.
class ListenersOnActivation final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active) {
            AnnouncementListeners::instance();
        }
    }
};

void watchAnnouncementListeners() {
    if (QAccessible::isActive()) {
        AnnouncementListeners::instance();
        return;
    }
    static ListenersOnActivation observer;
    static const bool installed = [] {
        QAccessible::installActivationObserver(&observer);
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
#ifdef KRONTHAL_ANNOUNCES_BY_LISTENERS
    watchAnnouncementListeners();
#endif
#ifdef KRONTHAL_ANNOUNCES_IN_STATUS_BAR
    presentAsNotifications();
    message_ = new QWidget(this);
    makeUnseen(*message_);
    message_->hide();
    detail_ = new QWidget(message_);
    makeUnseen(*detail_);
#else
    // Hidden is out of the accessible tree: Qt's Windows bridge passes over
    // what is invisible, so a review of the window never meets it.
    hide();
#endif
}

void Announcer::announce(const QString& headline, const QString& detail) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && !defined(KRONTHAL_ANNOUNCES_IN_STATUS_BAR)
    QAccessibleAnnouncementEvent event(parentWidget(), inOneLine(headline, detail));
    QAccessible::updateAccessibility(&event);
#elif defined(Q_OS_WIN)
    // Qt 6.4's Windows bridge forwards no announcement, ObjectShow or
    // description change, but raises a text value change as a UI Automation
    // notification; gone from Qt 6.8, which no longer announces a text value
    // and has the announcement event above.
    QAccessibleValueChangeEvent event(parentWidget(), inOneLine(headline, detail));
    QAccessible::updateAccessibility(&event);
#else
#ifdef KRONTHAL_ANNOUNCES_BY_LISTENERS
    if (AnnouncementListeners::instance().any()) {
        QAccessibleAnnouncementEvent event(parentWidget(), inOneLine(headline, detail));
        QAccessible::updateAccessibility(&event);
        return;
    }
#endif
    message_->setAccessibleName(headline);
    detail_->setAccessibleName(detail);
    // A screen reader speaks a notification when it appears, not when its
    // text changes: shown the first time, and from then on told of as shown
    // again, never hidden in between.
    if (message_->isHidden()) {
        message_->show();
    } else {
        QAccessibleEvent shown(message_, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
#endif
}

} // namespace windows
