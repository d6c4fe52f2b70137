#include "controls/live_label.h"

#include <QAccessibleWidget>

#include "speech/accessible_factory.h"
#include "speech/spoken_numerals.h"

namespace windows {
namespace {

class AccessibleLiveLabel final : public QAccessibleWidget {
public:
    explicit AccessibleLiveLabel(LiveLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return static_cast<const LiveLabel*>(widget())->spokenName();
        }
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

// Qt 6.4's label tells assistive technology of every new text while it has
// no accessible name of its own, which would undo the hold below; so it keeps
// one, never read, and the label reports its spoken name itself.
LiveLabel::LiveLabel(QWidget* parent)
    : QLabel(parent) {
    presentAccessibleAs<LiveLabel, AccessibleLiveLabel>();
    setAccessibleName(QStringLiteral("LiveLabel"));
}

void LiveLabel::setSpoken(const QString& what, bool prefixed) {
    what_ = what;
    prefixed_ = prefixed;
    updateSpokenName();
}

void LiveLabel::speakNumeralsDigitByDigit() {
    digitByDigit_ = true;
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

QString LiveLabel::announcement() const {
    if (prefixed_ && !text().isEmpty()) {
        return what_ + QStringLiteral(": ") + text();
    }
    return spokenName_;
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
    const QString name = digitByDigit_ ? spokenNumerals(text()) : text();
    if (name == spokenName_) {
        return false;
    }
    spokenName_ = name;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    return true;
}

} // namespace windows
