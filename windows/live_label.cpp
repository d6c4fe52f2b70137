#include "live_label.h"

namespace windows {

LiveLabel::LiveLabel(QWidget* parent)
    : QLabel(parent) {}

void LiveLabel::setSpoken(const QString& what, bool prefixed) {
    what_ = what;
    prefixed_ = prefixed;
    updateSpokenName();
}

void LiveLabel::setLiveText(const QString& text) {
    setText(text);
    updateSpokenName();
}

void LiveLabel::setLiveNumber(int number) {
    setLiveText(QString::number(number));
}

// Setting the name tells an assistive technology that it changed.
void LiveLabel::updateSpokenName() {
    if (text().isEmpty()) {
        setAccessibleName(what_);
    } else if (prefixed_) {
        setAccessibleName(what_ + QStringLiteral(": ") + text());
    } else {
        setAccessibleName(text());
    }
}

} // namespace windows
