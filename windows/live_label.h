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

    // While the name is held, the text still changes at once on the screen
    // but assistive technology is told nothing until the release; a label set
    // twice while held is renamed once, to its last text. The release says
    // whether the spoken name changed.
    void holdSpokenName();
    bool releaseSpokenName();

private:
    bool updateSpokenName();

    QString what_;
    bool prefixed_ = false;
    bool held_ = false;
};

} // namespace windows
