#include "controls/elapsed_clock.h"

#include "controls/live_label.h"

#include <limits>

#include <QTimer>

namespace windows {

ElapsedClock::ElapsedClock(LiveLabel* minutes, LiveLabel* seconds, QObject* parent)
    : QObject(parent)
    , timer_(new QTimer(this))
    , minutes_(minutes)
    , seconds_(seconds) {
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &ElapsedClock::tick);
    timer_->start();
}

void ElapsedClock::tick() {
    if (!isRunning()) {
        return;
    }
    // After some 68 years the count stands still rather than wrap.
    if (elapsedSeconds_ < std::numeric_limits<int>::max()) {
        ++elapsedSeconds_;
    }
    const int minutes = elapsedSeconds_ / 60;
    minutes_->setLiveNumber(minutes);
    seconds_->setLiveNumber(elapsedSeconds_ - minutes * 60);
}

void ElapsedClock::stop() {
    timer_->stop();
}

bool ElapsedClock::isRunning() const {
    return timer_->isActive();
}

} // namespace windows
