#pragma once

#include <cstdint>
#include <random>

#include "random_source.h"

namespace bench {

// The program's own kind of draw from a fixed seed, so every run of a
// benchmark sees the same question order.
class SeededRandomSource final : public quiz::RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed = 20260101)
        : seed_(seed)
        , engine_(seed) {}

    // Back to the same seed: the clock would make the order vary between runs.
    void reseedFromClock() override { engine_.seed(seed_); }
    double draw() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t seed_;
    std::mt19937_64 engine_;
};

} // namespace bench
