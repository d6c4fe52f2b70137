#pragma once

#include <QWidget>

namespace windows {

// Tells a screen reader a short message at once, wherever the keyboard focus
// is, and draws nothing.
//
// Qt has this itself from Qt 6.8 on, as QAccessibleAnnouncementEvent, and
// where the Qt the program is built with has it, the program uses it. For the
// Qt of Debian 12 (6.4) this class stands in: to assistive technology it is
// the window's status bar, holding one notification that appears anew with
// each message. Orca, like other AT-SPI clients, presents a notification when
// it appears, its name and then its description, and in a status bar without
// saying "notification" first. It was tuned for Orca 43 (Debian 12), and
// tests/desktop/orca_check.py checks it with the real Orca.
//
// Where it lies: one pixel outside the window's top left corner, 1 x 1
// pixel, so that nothing of it ever reaches the screen. To assistive
// technology it reports a 1 x 1 place off the screen, at negative
// coordinates, rather than no size: Orca 43 leaves what has negative
// coordinates out of its review of a window, but keeps an object of no size
// that has children, as the status bar has its message (inside the window's
// bounds the review read "statusbar" and the last message again).
class Announcer final : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& headline, const QString& detail);

private:
    QWidget* message_ = nullptr;
};

} // namespace windows
