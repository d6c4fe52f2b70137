#pragma once

#include <deque>
#include <initializer_list>
#include <utility>

#include "question_bank.h"
#include "random_source.h"

namespace quiz::testing {

// The draw that makes the candidate floor(r * 60) + 1 equal to the bank number.
inline double drawFor(int bankNumber) {
    return (bankNumber - 0.5) / bankSize;
}

// Plays back the given draws, then draws for bank numbers 1, 2, ..., 60 over
// and over, so that any script completes an order. Counts reseeds.
class ScriptedRandomSource final : public RandomSource {
public:
    explicit ScriptedRandomSource(std::deque<double> draws = {})
        : draws_(std::move(draws)) {}

    // An order that starts with these bank numbers.
    static ScriptedRandomSource startingWith(std::initializer_list<int> bankNumbers) {
        std::deque<double> draws;
        for (const int bankNumber : bankNumbers) {
            draws.push_back(drawFor(bankNumber));
        }
        return ScriptedRandomSource(std::move(draws));
    }

    int reseeds = 0;

    void reseedFromClock() override { ++reseeds; }
    double draw() override {
        if (draws_.empty()) {
            next_ = next_ % bankSize + 1;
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
