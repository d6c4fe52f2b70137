#pragma once

#include <cstdint>
#include <random>

#include "random_source.h"

namespace quiz::testing {

// Draws the order from a fixed seed, so that a sequence replays with the same
// questions. The program's reseed from the clock is ignored for that reason.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed)
        : engine_(seed) {}

    void reseedFromClock() override {}
    double draw() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

} // namespace quiz::testing
