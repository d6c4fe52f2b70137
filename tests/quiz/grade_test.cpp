#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "exact_grade.h"
#include "grade.h"

namespace quiz {
namespace {

struct WorkedValue {
    int questions;
    int errors;
    float percent;
    int grade;
    // Named, so that gtest does not print the padding bytes.
    friend void PrintTo(const WorkedValue& c, std::ostream* os) {
        *os << c.questions << " questions, " << c.errors << " errors";
    }
};

class WorkedValues : public ::testing::TestWithParam<WorkedValue> {};

TEST_P(WorkedValues, GiveThePercentAndGrade) {
    const float percent = sharePercent(GetParam().questions, GetParam().errors);
    EXPECT_EQ(percent, GetParam().percent);
    EXPECT_EQ(gradeFor(percent), GetParam().grade);
}

INSTANTIATE_TEST_SUITE_P(
    Grade, WorkedValues,
    ::testing::Values(WorkedValue{5, 0, 100.0f, 5}, WorkedValue{10, 1, 90.0f, 5},
                      WorkedValue{30, 3, 90.0f, 5}, WorkedValue{40, 4, 90.0f, 5},
                      WorkedValue{60, 7, 88.333336f, 4}, WorkedValue{5, 1, 80.0f, 4},
                      WorkedValue{20, 5, 75.0f, 4}, WorkedValue{60, 16, 73.333336f, 3},
                      WorkedValue{5, 2, 60.0f, 3}, WorkedValue{9, 4, 55.555557f, 3},
                      WorkedValue{20, 9, 55.0f, 3}, WorkedValue{11, 5, 54.545456f, 2},
                      WorkedValue{60, 28, 53.333332f, 2}, WorkedValue{5, 3, 40.0f, 2},
                      WorkedValue{5, 5, 0.0f, 2}),
    [](const auto& info) {
        // Built up by appending: GCC 12 at -O2 and above warns falsely
        // (-Wrestrict) on a literal plus a temporary string.
        std::string name = "q";
        name += std::to_string(info.param.questions);
        name += "_e";
        name += std::to_string(info.param.errors);
        return name;
    });

TEST(Grade, AgreesWithExactArithmeticForEveryPairThatCanOccur) {
    for (int questions = 5; questions <= 60; ++questions) {
        for (int errors = 0; errors <= questions; ++errors) {
            ASSERT_EQ(gradeFor(sharePercent(questions, errors)),
                      testing::exactGrade(questions - errors, questions))
                << questions << " questions, " << errors << " errors";
        }
    }
}

} // namespace
} // namespace quiz
