#pragma once

#include <QWidget>

namespace windows {

// Tells a screen reader a short message at once, wherever the keyboard focus
// is, and draws nothing. The rest of the program only says "announce this";
// how it reaches the screen reader is chosen here, by what the Qt the program
// is built with carries:
//
// - Qt 6.8 and later, on every system: Qt's own QAccessibleAnnouncementEvent,
//   the message in one line. The self-contained Linux program, made for old
//   bases too, does so only while a screen reader listens for it (Orca 48;
//   AnnouncementListeners) and otherwise as Qt 6.4 elsewhere below, which
//   Orca 3.38 hears.
// - Qt 6.4 on Windows: the same line as a text value change of the main
//   window, which Qt 6.4's Windows bridge raises as a UI Automation
//   notification (Windows 10 1709 and later); NVDA and Narrator speak those
//   of the foreground program. The bridge drops what the status bar below
//   relies on, so on Windows nothing of this widget is in the accessible tree.
// - Qt 6.4 elsewhere (AT-SPI): this widget is the window's status bar,
//   holding one notification, its name the headline and a label in it the
//   detail, told of as shown anew with each message. Orca presents a
//   notification when it appears, its name and then its labels, and in a
//   status bar without saying "notification" first. The notification is never
//   hidden again once shown, and the detail is no description: Orca 3.38
//   (Debian 11) speaks a notification's hide as well as its show, and reads
//   its description twice. tests/desktop/linux/orca_check.py checks it with the
//   real Orca.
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
    QWidget* detail_ = nullptr;
};

} // namespace windows
