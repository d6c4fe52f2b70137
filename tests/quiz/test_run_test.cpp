#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_view.h"
#include "texts.h"

namespace quiz::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string pressStart = "showNotice(" + std::string(texts::pressStart) + ")";
const std::string pressCheck = "showNotice(" + std::string(texts::pressCheck) + ")";
const std::string enterAnswer = "showNotice(" + std::string(texts::enterAnswer) + ")";

std::string verdict(std::string_view text) {
    return "setVerdict(" + std::string(text) + ")";
}

TEST(TestRun, AllFieldsStartAtZero) {
    RecordedRun r;
    const TestState& s = r.run->state();
    EXPECT_EQ(s.startedMarker, 0);
    EXPECT_EQ(s.questionNumber, 0);
    EXPECT_EQ(s.checkCount, 0);
    EXPECT_EQ(s.errorCount, 0);
    EXPECT_EQ(s.exitCount, 0);
    EXPECT_EQ(s.percent, 0.0f);
    EXPECT_THAT(r.view.calls, IsEmpty());
}

TEST(TestRun, StartRunsTheNestedNextPassBeforeDrawingTheOrder) {
    RecordedRun r({drawFor(16)}); // a capital-digits row first
    r.view.answer = "typed before the start";
    r.run->startTest();
    EXPECT_THAT(r.view.calls,
                ElementsAre("pressNextButton", "setStartButtonVisible(false)",
                            "setNextButtonVisible(true)", "setVerdict()", "setQuestionNumber(1)",
                            "setCapitalDigitsHintVisible(false)", "setKeepZerosHintVisible(false)",
                            "clearAnswer", "pressNextButton returned", "setVerdict()",
                            "setQuestionNumber(1)", "setCapitalDigitsHintVisible(false)",
                            "setKeepZerosHintVisible(false)",
                            "setQuestionText(" + std::string(findQuestion(16)->questionText) + ")",
                            "setCapitalDigitsHintVisible(true)"));
    EXPECT_EQ(r.random->reseeds, 1);
    EXPECT_EQ(r.view.answer, "");
    EXPECT_EQ(r.run->state().startedMarker, 5);
    EXPECT_EQ(r.run->state().questionNumber, 1);
    EXPECT_EQ(r.run->state().checkCount, 0);
}

TEST(TestRun, KeepZerosRowShowsOnlyItsHint) {
    RecordedRun r({drawFor(39), drawFor(1)});
    r.run->startTest();
    EXPECT_EQ(r.view.calls.back(), "setKeepZerosHintVisible(true)");
}

TEST(TestRun, BeforeTheStartNextAndCheckOnlyAskForTheStart) {
    RecordedRun r;
    r.view.answer = "53";
    r.run->nextQuestion();
    r.run->checkAnswer();
    r.view.answer = "";
    r.run->checkAnswer();
    EXPECT_THAT(r.view.calls, ElementsAre(pressStart, pressStart, pressStart));
    EXPECT_EQ(r.run->state().checkCount, 0);
}

TEST(TestRun, EmptyAnswerIsRefusedAndCountsNothing) {
    RecordedRun r;
    r.startAndReach(1);
    r.answer("");
    EXPECT_THAT(r.view.takeCalls(), ElementsAre(enterAnswer));
    EXPECT_EQ(r.run->state().checkCount, 0);
    r.answer(r.expectedAt(1));
    EXPECT_THAT(r.view.calls, ElementsAre(verdict(texts::right), "setErrorCount(0)"));
}

TEST(TestRun, OnlyTheFirstCheckOfAQuestionCounts) {
    RecordedRun r;
    r.startAndReach(1);
    r.answer(r.expectedAt(1) + "0");
    EXPECT_THAT(r.view.takeCalls(),
                ElementsAre(verdict(texts::right), verdict(texts::wrong), "setErrorCount(1)"));
    r.answer(r.expectedAt(1));
    r.answer("");
    EXPECT_THAT(r.view.calls, ElementsAre(enterAnswer));
    EXPECT_EQ(r.run->state().checkCount, 1);
    EXPECT_EQ(r.run->state().errorCount, 1);
}

TEST(TestRun, NextIsRefusedUntilTheQuestionIsChecked) {
    RecordedRun r;
    r.startAndReach(1);
    r.view.answer = "half typed";
    r.run->nextQuestion();
    EXPECT_THAT(r.view.calls,
                ElementsAre("setStartButtonVisible(false)", "setNextButtonVisible(true)",
                            "setVerdict()", pressCheck));
    EXPECT_EQ(r.view.answer, "half typed");
    EXPECT_EQ(r.run->state().questionNumber, 1);
}

TEST(TestRun, NextAfterACheckShowsTheNextPositionNotItsBankNumber) {
    RecordedRun r({drawFor(30), drawFor(45), drawFor(1)});
    r.startAndReach(1);
    r.answer("3C");
    r.view.calls.clear();
    r.run->nextQuestion();
    EXPECT_THAT(r.view.calls,
                ElementsAre("setStartButtonVisible(false)", "setNextButtonVisible(true)",
                            "setVerdict()", "setQuestionNumber(2)",
                            "setCapitalDigitsHintVisible(false)", "setKeepZerosHintVisible(false)",
                            "clearAnswer",
                            "setQuestionText(" + std::string(findQuestion(45)->questionText) + ")",
                            "setKeepZerosHintVisible(true)"));
}

TEST(TestRun, ReachingPosition60MovesTheNextAndCheckButtons) {
    RecordedRun r;
    r.startAndReach(59);
    r.answer(r.expectedAt(59));
    r.view.calls.clear();
    r.run->nextQuestion();
    EXPECT_THAT(
        r.view.calls,
        ElementsAre("setStartButtonVisible(false)", "setNextButtonVisible(true)", "setVerdict()",
                    "setQuestionNumber(60)", "setCapitalDigitsHintVisible(false)",
                    "setKeepZerosHintVisible(false)",
                    RecordingView::call("moveNextButton", moved::nextButtonOutOfSight),
                    RecordingView::call("moveCheckButton", moved::checkButtonAtLastQuestion),
                    "clearAnswer",
                    "setQuestionText(" + std::string(findQuestion(60)->questionText) + ")",
                    "setKeepZerosHintVisible(true)"));
}

TEST(TestRun, NextAtPosition60AsksForTheCheckThenOnlyClearsTheVerdict) {
    RecordedRun r;
    r.startAndReach(60);
    r.run->nextQuestion();
    EXPECT_EQ(r.view.takeCalls().back(), pressCheck);
    r.answer(r.expectedAt(60));
    r.view.calls.clear();
    r.run->nextQuestion();
    EXPECT_THAT(r.view.calls, ElementsAre("setStartButtonVisible(false)",
                                          "setNextButtonVisible(true)", "setVerdict()"));
    EXPECT_EQ(r.run->state().questionNumber, 60);
    EXPECT_EQ(r.run->state().checkCount, 60);
}

TEST(TestRun, CheckCountTracksTheQuestionThroughAWholeTest) {
    RecordedRun r;
    r.run->startTest();
    for (int n = 1; n <= 60; ++n) {
        ASSERT_EQ(r.run->state().checkCount, n - 1);
        r.answer(n % 3 == 0 ? "0" : r.expectedAt(n));
        ASSERT_EQ(r.run->state().checkCount, n);
        r.run->nextQuestion();
    }
    EXPECT_EQ(r.run->state().errorCount, 20);
}

} // namespace
} // namespace quiz::testing
