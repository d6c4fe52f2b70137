#include "grade.h"

namespace quiz {

float sharePercent(int questionNumber, int errorCount) {
    // Divided before multiplied, in double, then rounded to float: the order of
    // the steps and the rounding decide the grade at the band edges.
    const int right = questionNumber - errorCount;
    const double share = static_cast<double>(right) / static_cast<double>(questionNumber);
    return static_cast<float>(share * 100.0);
}

std::optional<int> gradeFor(float percent) {
    // Each band is tested on its own; they do not overlap.
    std::optional<int> grade;
    if (percent >= 90.0f && percent <= 100.0f) {
        grade = 5;
    }
    if (percent >= 75.0f && percent < 90.0f) {
        grade = 4;
    }
    if (percent >= 55.0f && percent < 75.0f) {
        grade = 3;
    }
    if (percent < 55.0f) {
        grade = 2;
    }
    return grade;
}

} // namespace quiz
