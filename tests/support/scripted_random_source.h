#pragma once

#include <deque>
#include <utility>

#include "random_source.h"

namespace quiz::testing {

// The draw that makes the candidate floor(r * 60) + 1 equal to the bank number.
inline double drawFor(int bankNumber) {
    return (bankNumber - 0.5) / 60.0;
}

// Plays back the given draws, then draws for bank numbers 1, 2, ..., 60 over
// and over, so that any script completes an order. Counts reseeds.
class ScriptedRandomSource final : public RandomSource {
public:
    explicit ScriptedRandomSource(std::deque<double> draws)
        : draws_(std::move(draws)) {}

    int reseeds = 0;

    void reseedFromClock() override { ++reseeds; }
    double draw() override {
        if (draws_.empty()) {
            next_ = next_ % 60 + 1;
            return drawFor(next_);
        }
        const double value = draws_.front();
        draws_.pop_front();
        return value;
    }

private:
    std::deque<double> draws_;
    int next_ = 0;
};

} // namespace quiz::testing
