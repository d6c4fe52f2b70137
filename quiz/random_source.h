#pragma once

#include <cstdint>
#include <random>

namespace quiz {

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
