#pragma once

#include <QObject>

class QLabel;
class QTimer;

namespace windows {

// Minutes and seconds since the main window opened. It counts ticks of its
// one-second timer and never reads the system time, so a late tick is not
// made up.
class ElapsedClock final : public QObject {
    Q_OBJECT
public:
    ElapsedClock(QLabel* minutes, QLabel* seconds, QObject* parent);

    void tick();
    // For good: nothing starts the clock again.
    void stop();

    bool isRunning() const;
    int elapsedSeconds() const { return elapsedSeconds_; }

private:
    QTimer* timer_;
    QLabel* minutes_;
    QLabel* seconds_;
    int elapsedSeconds_ = 0;
};

} // namespace windows
