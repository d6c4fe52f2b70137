#include "test_state.h"

namespace quiz {

CheckPress checkPress(const TestState& state) {
    if (!state.started()) {
        return CheckPress::asksForStart;
    }
    return state.checked() ? CheckPress::alreadyCounted : CheckPress::counts;
}

NextPress nextPress(const TestState& state) {
    if (!state.started()) {
        return NextPress::asksForStart;
    }
    if (!state.checked()) {
        return NextPress::asksForCheck;
    }
    return state.onLastQuestion() ? NextPress::nothingAfter : NextPress::showsNextQuestion;
}

ExitPress exitPress(const TestState& state) {
    if (state.questionNumber == 0) {
        return ExitPress::endsBeforeTest;
    }
    if (!state.checked()) {
        return ExitPress::asksForCheck;
    }
    if (state.questionNumber < TestState::firstGradedQuestion) {
        return ExitPress::endsWithoutGrade;
    }
    return state.exitCount > 0 ? ExitPress::endsAfterGrade : ExitPress::showsGrade;
}

} // namespace quiz
