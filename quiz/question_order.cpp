#include "question_order.h"

#include <algorithm>
#include <cstddef>

namespace quiz {
namespace {

bool isPosition(int position) {
    return position >= QuestionOrder::firstPosition && position <= QuestionOrder::lastPosition;
}

std::size_t indexOf(int position) {
    return static_cast<std::size_t>(position - 1);
}

} // namespace

std::uint8_t QuestionOrder::at(int position) const {
    return isPosition(position) ? entries_[indexOf(position)] : std::uint8_t{0};
}

void QuestionOrder::set(int position, std::uint8_t bankNumber) {
    if (isPosition(position)) {
        entries_[indexOf(position)] = bankNumber;
    }
}

bool QuestionOrder::contains(float candidate) const {
    return std::any_of(entries_.begin(), entries_.end(), [candidate](std::uint8_t entry) {
        return static_cast<float>(entry) == candidate;
    });
}

} // namespace quiz
