#pragma once

#include <QLabel>

namespace windows {

// A label whose text changes while the program runs. A screen reader hears
// what it shows together with what it is: "Ошибок: 1" rather than a bare "1".
class LiveLabel final : public QLabel {
    Q_OBJECT
public:
    explicit LiveLabel(QWidget* parent);

    // What the label shows, in words; prefixed labels say it before their text.
    void setSpoken(const QString& what, bool prefixed);
    void setLiveText(const QString& text);
    void setLiveNumber(int number);

private:
    void updateSpokenName();

    QString what_;
    bool prefixed_ = false;
};

} // namespace windows
