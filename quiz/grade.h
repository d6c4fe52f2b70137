#pragma once

#include <optional>

namespace quiz {

// Share of right answers in per cent: the division comes first, both steps in
// double precision, and the result is stored in single precision.
float sharePercent(int questionNumber, int errorCount);

// The school grade of a share, from 2 to 5; a share of exactly 90, 75 or 55
// per cent falls into the higher band. None above 100.
std::optional<int> gradeFor(float percent);

} // namespace quiz
