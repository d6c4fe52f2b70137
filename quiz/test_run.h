#pragma once

#include <memory>

#include "random_source.h"
#include "test_state.h"
#include "test_view.h"

namespace quiz {

// Where the test run moves controls, in twips: once the last question is on
// show, and for the results.
namespace moved {
inline constexpr TwipsPosition nextButtonOutOfSight{14000, 10000};
inline constexpr TwipsPosition checkButtonAtLastQuestion{2300, 3140};
inline constexpr TwipsPosition questionTextForGrade{300, 2200};
inline constexpr TwipsPosition hintsOutOfSight{3000, 5500};
} // namespace moved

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
