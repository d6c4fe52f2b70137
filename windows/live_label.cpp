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
    if (!held_) {
        updateSpokenName();
    }
}

void LiveLabel::setLiveNumber(int number) {
    setLiveText(QString::number(number));
}

void LiveLabel::holdSpokenName() {
    held_ = true;
}

bool LiveLabel::releaseSpokenName() {
    held_ = false;
    return updateSpokenName();
}

// Setting the name tells an assistive technology that it changed, so it is
// set only when it really does.
bool LiveLabel::updateSpokenName() {
    QString name = text();
    if (name.isEmpty()) {
        name = what_;
    } else if (prefixed_) {
        name = what_ + QStringLiteral(": ") + name;
    }
    if (name == accessibleName()) {
        return false;
    }
    setAccessibleName(name);
    return true;
}

} // namespace windows
