#include "spoken_state.h"

#include <QStringList>
#include <QWidget>

#include "form1_texts.h"
#include "question_order.h"
#include "window_setup.h"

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

// Set only when it changes: each setting tells assistive technology.
void describe(QWidget* widget, std::string_view description) {
    const QString text = fromUtf8(description);
    if (widget->accessibleDescription() != text) {
        widget->setAccessibleDescription(text);
    }
}

QString orZero(const QString& shown) {
    return shown.isEmpty() ? QStringLiteral("0") : shown;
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

void describeButtons(const quiz::TestState& state, const TestButtons& buttons) {
    const ButtonDescriptions now = describeButtons(state);
    describe(buttons.check, now.check);
    describe(buttons.exit, now.exit);
    describe(buttons.next, now.next);
}

QString describeSituation(const quiz::TestState& state, const OnShow& shown) {
    if (state.questionNumber == 0) {
        return {};
    }
    QStringList parts{fromUtf8(t::situationQuestion)
                          .arg(state.questionNumber)
                          .arg(quiz::QuestionOrder::lastPosition)
                          .arg(shown.question)};
    if (!shown.hint.isEmpty()) {
        parts << shown.hint + QLatin1Char('.');
    }
    parts << fromUtf8(t::situationErrors).arg(state.errorCount);
    parts << fromUtf8(t::situationTime).arg(orZero(shown.minutes), orZero(shown.seconds));
    return parts.join(QLatin1Char(' '));
}

} // namespace windows
