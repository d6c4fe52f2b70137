#include "spoken_state.h"

#include "form1_texts.h"
#include "question_order.h"

namespace windows {
namespace {

namespace t = form1_texts;

std::string_view describeExit(const quiz::TestState& state, bool checked) {
    if (state.exitCount > 0 || state.questionNumber == 0) {
        return t::exitClosesProgram;
    }
    if (!checked) {
        return t::checkFirst;
    }
    return state.questionNumber < quiz::TestState::firstGradedQuestion ? t::exitWithoutGrade
                                                                       : t::exitSpoken.description;
}

std::string_view describeNext(const quiz::TestState& state, bool checked) {
    if (!state.started()) {
        return t::pressStartFirst;
    }
    if (!checked) {
        return t::checkFirst;
    }
    return onLastQuestion(state) ? t::nextNone : t::nextSpoken.description;
}

} // namespace

bool onLastQuestion(const quiz::TestState& state) {
    return state.questionNumber == quiz::QuestionOrder::lastPosition;
}

ButtonDescriptions describeButtons(const quiz::TestState& state) {
    const bool checked = state.checkCount >= state.questionNumber;
    const bool open = state.started() && state.questionNumber > 0 && !checked;
    return {.check = !state.started() ? t::pressStartFirst
                     : open           ? t::checkSpoken.description
                                      : t::checkAgain,
            .exit = describeExit(state, checked),
            .next = describeNext(state, checked)};
}

} // namespace windows
