#pragma once

#include <memory>

#include "random_source.h"
#include "test_state.h"
#include "test_view.h"

namespace quiz {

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
