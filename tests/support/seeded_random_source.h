#pragma once

#include <cstdint>
#include <random>

#include "random_source.h"

namespace quiz::testing {

// Draws the order from a fixed seed, so that a sequence or a benchmark replays
// with the same questions. The program's reseed from the clock is ignored for
// that reason.
class SeededRandomSource final : public RandomSource {
public:
    static constexpr std::uint64_t defaultSeed = 20260101;

    explicit SeededRandomSource(std::uint64_t seed = defaultSeed)
        : engine_(seed) {}

    void reseedFromClock() override {}
    double draw() override { return unitInterval(engine_()); }

private:
    std::mt19937_64 engine_;
};

} // namespace quiz::testing
