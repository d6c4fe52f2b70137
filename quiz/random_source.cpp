#include "random_source.h"

#include <chrono>

namespace quiz {

void ClockSeededRandomSource::reseedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine_.seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

// The top 53 bits scaled by 2^-53: exactly representable, so never 1.0
// (std::generate_canonical may round up to 1 on some libraries).
double ClockSeededRandomSource::draw() {
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

} // namespace quiz
