#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "exact_grade.h"
#include "fake_view.h"
#include "texts.h"

namespace quiz::testing {
namespace {

using ::testing::ElementsAre;

const std::string pressCheck = "showNotice(" + std::string(texts::pressCheck) + ")";

TEST(ExitTest, BeforeTheStartEndsTheProgramAtOnce) {
    RecordedRun r;
    r.run->exitTest();
    EXPECT_THAT(r.view.calls, ElementsAre("endProgram"));
    EXPECT_EQ(r.run->state().exitCount, 0);
}

struct EarlyExitCase {
    const char* name;
    int position;
    bool checked;
    std::vector<std::string> calls;
    // Named, so that gtest does not print the padding bytes.
    friend void PrintTo(const EarlyExitCase& c, std::ostream* os) { *os << c.name; }
};

class EarlyExit : public ::testing::TestWithParam<EarlyExitCase> {};

TEST_P(EarlyExit, RefusesAnOpenQuestionAndEndsBeforeTheFifth) {
    RecordedRun r;
    r.startAndReach(GetParam().position);
    if (GetParam().checked) {
        r.answer(r.expectedAt(GetParam().position));
        r.view.calls.clear();
    }
    r.run->exitTest();
    r.run->exitTest();
    EXPECT_EQ(r.view.calls, GetParam().calls);
    EXPECT_EQ(r.run->state().exitCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ExitTest, EarlyExit,
    ::testing::Values(EarlyExitCase{"question_1_open", 1, false, {pressCheck, pressCheck}},
                      EarlyExitCase{"question_1_checked", 1, true, {"endProgram", "endProgram"}},
                      EarlyExitCase{"question_3_checked", 3, true, {"endProgram", "endProgram"}},
                      EarlyExitCase{"question_4_open", 4, false, {pressCheck, pressCheck}},
                      EarlyExitCase{"question_5_open", 5, false, {pressCheck, pressCheck}},
                      EarlyExitCase{"question_60_open", 60, false, {pressCheck, pressCheck}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExitTest, FromTheFifthQuestionShowsTheGradeThenEndsOnTheNextPress) {
    RecordedRun r;
    r.startAndReach(5);
    r.answer(r.expectedAt(5));
    r.view.calls.clear();
    r.run->exitTest();
    EXPECT_THAT(r.view.takeCalls(),
                ElementsAre("stopClock", "setAnswerVisible(false)", "setCheckButtonVisible(false)",
                            "setNextButtonVisible(false)", "setVerdict()", "setCorrectionNotice()",
                            RecordingView::call("moveQuestionText", moved::questionTextForGrade),
                            RecordingView::call("moveCapitalDigitsHint", moved::hintsOutOfSight),
                            RecordingView::call("moveKeepZerosHint", moved::hintsOutOfSight),
                            "setQuestionText(" + std::string(texts::gradePrefix) + "5)"));
    EXPECT_EQ(r.run->state().exitCount, 1);
    EXPECT_EQ(r.run->state().percent, 100.0f);
    r.run->exitTest();
    EXPECT_THAT(r.view.calls, ElementsAre("endProgram"));
    EXPECT_EQ(r.run->state().exitCount, 2);
}

struct GradedExitCase {
    const char* name;
    int position;
    int errors;
    // Named, so that gtest does not print the padding bytes.
    friend void PrintTo(const GradedExitCase& c, std::ostream* os) { *os << c.name; }
};

class GradedExit : public ::testing::TestWithParam<GradedExitCase> {};

TEST_P(GradedExit, GradesTheQuestionsReached) {
    RecordedRun r;
    r.startAndReach(GetParam().position, GetParam().errors);
    const bool lastWrong = GetParam().errors >= GetParam().position;
    r.answer(lastWrong ? "wrong" : r.expectedAt(GetParam().position));
    r.view.calls.clear();
    r.run->exitTest();
    // The bands' worked values are grade_test.cpp's; here the grade is the
    // tests' own account of them.
    const int grade = exactGrade(GetParam().position - GetParam().errors, GetParam().position);
    EXPECT_EQ(r.view.calls.back(),
              "setQuestionText(" + std::string(texts::gradePrefix) + std::to_string(grade) + ")");
}

INSTANTIATE_TEST_SUITE_P(
    ExitTest, GradedExit,
    ::testing::Values(GradedExitCase{"q10_e1", 10, 1}, GradedExitCase{"q20_e5", 20, 5},
                      GradedExitCase{"q20_e9", 20, 9}, GradedExitCase{"q11_e5", 11, 5},
                      GradedExitCase{"q5_e5", 5, 5}, GradedExitCase{"q60_e7", 60, 7}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quiz::testing
