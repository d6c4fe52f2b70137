#pragma once

#include <array>
#include <cstdint>

#include "question_bank.h"

namespace quiz {

// The order of the bank numbers in one test, by position 1 to 60. Every entry
// is 0 until an order is drawn.
class QuestionOrder {
public:
    static constexpr int firstPosition = 1;
    static constexpr int lastPosition = bankSize;

    // The bank number at a position; 0 for a position outside 1 to 60.
    std::uint8_t at(int position) const;
    // Ignored for a position outside 1 to 60.
    void set(int position, std::uint8_t bankNumber);
    // Whether any entry, filled or not, equals the candidate as a number.
    bool contains(float candidate) const;

private:
    std::array<std::uint8_t, bankSize> entries_{};
};

} // namespace quiz
