#pragma once

#include <QLabel>

namespace windows {

// A label whose text changes while the program runs. Its accessible name is
// what it shows, as a screen reader should say it; an empty label has none,
// so that nothing empty is read as content.
class LiveLabel final : public QLabel {
    Q_OBJECT
public:
    explicit LiveLabel(QWidget* parent);

    // What the label counts ("Ошибок"): a prefixed label is announced with it
    // ("Ошибок: 1"), while its name stays the bare text beside its caption.
    void setSpoken(const QString& what, bool prefixed);
    // The numerals of the text spoken digit by digit (spoken_numerals.h).
    void speakNumeralsDigitByDigit();
    void setLiveText(const QString& text);
    void setLiveNumber(int number);

    // The text as a screen reader says it, and as announced: with what it
    // counts for a prefixed label.
    QString spokenName() const { return spokenName_; }
    QString announcement() const;

    // While the name is held, the text still changes at once on the screen
    // but assistive technology is told nothing until the release; a label set
    // twice while held is renamed once, to its last text. The release says
    // whether the spoken name changed.
    void holdSpokenName();
    bool releaseSpokenName();

private:
    bool updateSpokenName();

    QString spokenName_;
    QString what_;
    bool prefixed_ = false;
    bool digitByDigit_ = false;
    bool held_ = false;
};

} // namespace windows
