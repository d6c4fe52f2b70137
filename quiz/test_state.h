#pragma once

#include "question_order.h"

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
    // Every question up to the one on show has had its counted check.
    bool checked() const { return checkCount >= questionNumber; }
    bool onLastQuestion() const { return questionNumber == QuestionOrder::lastPosition; }
};

// What a press of each test button does in a state, decided here once: the
// test run does it, and the main window tells a screen reader of it before
// the press.

// "Проверить". An empty answer box is refused first, whatever the state: the
// box's text is the window's, not the test's.
enum class CheckPress {
    asksForStart,   // the notice to start the test
    counts,         // the question's first check: the verdict and the count
    alreadyCounted, // nothing: only the first check of a question counts
};

// "Следующий вопрос".
enum class NextPress {
    asksForStart, // the notice to start the test
    asksForCheck, // the notice to check the answer first
    nothingAfter, // the last question is on show: nothing happens
    showsNextQuestion,
};

// "Выход".
enum class ExitPress {
    endsBeforeTest,   // no test yet: the program ends
    asksForCheck,     // the notice to check the answer first
    endsWithoutGrade, // before the graded questions: the program ends
    showsGrade,
    endsAfterGrade, // the grade is on show: the program ends
};

CheckPress checkPress(const TestState& state);
NextPress nextPress(const TestState& state);
ExitPress exitPress(const TestState& state);

} // namespace quiz
