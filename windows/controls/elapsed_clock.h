#pragma once

#include <QObject>

class QTimer;

namespace windows {

class LiveLabel;

// Minutes and seconds since the main window opened. It counts ticks of its
// one-second timer and never reads the system time, so a late tick is not
// made up.
class ElapsedClock final : public QObject {
    Q_OBJECT
public:
    ElapsedClock(LiveLabel* minutes, LiveLabel* seconds, QObject* parent);

    void tick();
    // For good: nothing starts the clock again.
    void stop();

    bool isRunning() const;

private:
    QTimer* timer_;
    LiveLabel* minutes_;
    LiveLabel* seconds_;
    int elapsedSeconds_ = 0;
};

} // namespace windows
