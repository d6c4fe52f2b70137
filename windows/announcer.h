#pragma once

#include <QWidget>

namespace windows {

// Tells a screen reader a short message at once, wherever the keyboard focus
// is, and draws nothing. To assistive technology it is the window's status
// bar, which holds one notification that appears anew with each message:
// Orca, like other AT-SPI clients, presents a notification when it appears,
// its name and then its description, and in a status bar without saying
// "notification" first.
class Announcer final : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& headline, const QString& detail);

private:
    QWidget* message_;
};

} // namespace windows
