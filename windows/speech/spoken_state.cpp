/*
 * Turns the state of the test into words for assistive technology. The press rules in quiz decide
 * what each button would do, the switches here pick the text for that outcome, and a widget is
 * written to where its text differs. The sentence on the situation is built apart from this, from
 * the state's counters and the strings on show. Nothing is kept between calls, so descriptions
 * follow the state only when asked for again.
 */
#include "speech/spoken_state.h"

#include <QStringList>
#include <QWidget>

#include "design/window_setup.h"
#include "forms/form1_texts.h"
#include "question_order.h"

namespace windows {
namespace {

namespace t = form1_texts;

std::string_view describeCheck(quiz::CheckPress press) {
    switch (press) {
    case quiz::CheckPress::asksForStart:
        return t::pressStartFirst;
    case quiz::CheckPress::counts:
        return t::checkSpoken.description;
    case quiz::CheckPress::alreadyCounted:
        return t::checkAgain;
    }
    // Reached only by a value outside the enumerators. Without a default label a compiler can warn
    // when a new enumerator has no case here.
    return {};
}

std::string_view describeNext(quiz::NextPress press) {
    switch (press) {
    case quiz::NextPress::asksForStart:
        return t::pressStartFirst;
    case quiz::NextPress::asksForCheck:
        return t::checkFirst;
    case quiz::NextPress::nothingAfter:
        return t::nextNone;
    case quiz::NextPress::showsNextQuestion:
        return t::nextSpoken.description;
    }
    return {};
}

// The words for an exit without a grade name the first graded question.
static_assert(quiz::TestState::firstGradedQuestion == 5,
              "form1_texts::exitWithoutGrade says \"после пятого вопроса\": change both");

std::string_view describeExit(quiz::ExitPress press) {
    switch (press) {
    case quiz::ExitPress::endsBeforeTest:
    case quiz::ExitPress::endsAfterGrade:
        return t::exitClosesProgram;
    case quiz::ExitPress::asksForCheck:
        return t::checkFirst;
    case quiz::ExitPress::endsWithoutGrade:
        return t::exitWithoutGrade;
    case quiz::ExitPress::showsGrade:
        return t::exitSpoken.description;
    }
    return {};
}

// Set only when it changes: each setting tells assistive technology.
void describe(QWidget* widget, std::string_view description) {
    const QString text = fromUtf8(description);
    if (widget->accessibleDescription() != text) {
        widget->setAccessibleDescription(text);
    }
}

// A time box still empty is spoken as 0: minutes "" and seconds "7" give "0" and "7".
QString orZero(const QString& shown) {
    return shown.isEmpty() ? QStringLiteral("0") : shown;
}

} // namespace

ButtonDescriptions describeButtons(const quiz::TestState& state) {
    return {.check = describeCheck(quiz::checkPress(state)),
            .exit = describeExit(quiz::exitPress(state)),
            .next = describeNext(quiz::nextPress(state))};
}

// All three widgets must exist, as their pointers are used without a null check.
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
    // The question's text goes in last. Each arg() fills the lowest-numbered marker left, so a
    // "%1" within the text would be filled by any call that came after it.
    QStringList parts{fromUtf8(t::situationQuestion)
                          .arg(state.questionNumber)
                          .arg(quiz::QuestionOrder::lastPosition)
                          .arg(shown.question)};
    // An empty hint adds no part, else a lone full stop would stand between the question and the
    // errors.
    if (!shown.hint.isEmpty()) {
        parts << shown.hint + QLatin1Char('.');
    }
    parts << fromUtf8(t::situationErrors).arg(state.errorCount);
    parts << fromUtf8(t::situationTime).arg(orZero(shown.minutes), orZero(shown.seconds));
    return parts.join(QLatin1Char(' '));
}

} // namespace windows
