#pragma once

#include <cstdint>
#include <random>

namespace quiz {

// A uniform real in [0, 1) from 64 random bits: the top 53 scaled by 2^-53,
// exactly representable, so never 1.0 (std::generate_canonical may round up
// to 1 on some libraries).
constexpr double unitInterval(std::uint64_t bits) {
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

// Where the test run takes its randomness from; injected so tests can script it.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    // A uniform real r with 0 <= r < 1.
    virtual double draw() = 0;

protected:
    RandomSource() = default;
    RandomSource(const RandomSource&) = default;
    RandomSource& operator=(const RandomSource&) = default;
};

// The program's source: a Mersenne twister reseeded from the system clock.
class ClockSeededRandomSource final : public RandomSource {
public:
    void reseedFromClock() override;
    double draw() override;

private:
    std::mt19937_64 engine_;
};

} // namespace quiz
