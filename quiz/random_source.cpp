#include "random_source.h"

#include <chrono>

namespace quiz {

void ClockSeededRandomSource::reseedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine_.seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

double ClockSeededRandomSource::draw() {
    return unitInterval(engine_());
}

} // namespace quiz
