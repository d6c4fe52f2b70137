#pragma once

#include <memory>

#include "question_order.h"
#include "random_source.h"
#include "test_view.h"

namespace quiz {

// The state of the one test taken while the main window is open. Every field
// starts at 0.
struct TestState {
    // A test counts as started only when the marker holds exactly this value,
    // so the 0 it starts with, or any other value, reads as not started.
    static constexpr int startedValue = 5;
    // "Выход" grades the test from this question on, and before it ends the
    // program without a grade.
    static constexpr int firstGradedQuestion = 5;

    int startedMarker = 0;
    int questionNumber = 0; // position in order of the question on show
    int checkCount = 0;     // checks that counted
    int errorCount = 0;
    int exitCount = 0; // presses of exit that reached the results step
    // Single precision on purpose: the grade bands compare the stored value
    // (11 right of 20 is 55.00000000000001 in double, exactly 55 here).
    float percent = 0.0f;
    QuestionOrder order;

    bool started() const { return startedMarker == startedValue; }
};

// The four operations behind the main window's buttons. It changes the window
// only through the view and draws its order only from the random source.
class TestRun {
public:
    TestRun(TestView& view, std::unique_ptr<RandomSource> random);

    void startTest();
    void nextQuestion();
    void checkAnswer();
    void exitTest();

    const TestState& state() const { return state_; }

private:
    void generateOrder();
    void showQuestion();
    void showResults();
    void hideHints();

    TestView& view_;
    std::unique_ptr<RandomSource> random_;
    TestState state_;
};

} // namespace quiz
