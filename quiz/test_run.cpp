#include "test_run.h"

#include <cmath>
#include <string>
#include <utility>

#include "grade.h"
#include "question_bank.h"
#include "texts.h"

namespace quiz {
namespace {

std::string text(std::string_view view) {
    return std::string(view);
}

} // namespace

TestRun::TestRun(TestView& view, std::unique_ptr<RandomSource> random)
    : view_(view)
    , random_(std::move(random)) {}

void TestRun::startTest() {
    state_.startedMarker = TestState::startedValue;
    // Kept as a nested press of the next button, before the order exists: that
    // pass hides the start button (so the test starts only once), shows "1"
    // and clears the answer box, while its question lookup finds no row yet.
    view_.pressNextButton();
    random_->reseedFromClock();
    generateOrder();
    view_.setVerdict({});
    state_.questionNumber = 1;
    view_.setQuestionNumber(state_.questionNumber);
    hideHints();
    showQuestion();
}

void TestRun::nextQuestion() {
    const NextPress press = nextPress(state_);
    if (press == NextPress::asksForStart) {
        view_.showNotice(text(texts::pressStart));
        return;
    }
    view_.setStartButtonVisible(false);
    view_.setNextButtonVisible(true);
    view_.setVerdict({});
    if (press == NextPress::asksForCheck) {
        view_.showNotice(text(texts::pressCheck));
        return;
    }
    if (press == NextPress::nothingAfter) {
        return;
    }
    ++state_.questionNumber;
    view_.setQuestionNumber(state_.questionNumber);
    hideHints();
    if (state_.onLastQuestion()) {
        view_.moveNextButton(moved::nextButtonOutOfSight);
        view_.moveCheckButton(moved::checkButtonAtLastQuestion);
    }
    view_.clearAnswer();
    showQuestion();
}

void TestRun::checkAnswer() {
    const CheckPress press = checkPress(state_);
    if (press == CheckPress::asksForStart) {
        view_.showNotice(text(texts::pressStart));
        return;
    }
    const std::string answer = view_.answerText();
    if (answer.empty()) {
        view_.showNotice(text(texts::enterAnswer));
        return;
    }
    if (press == CheckPress::alreadyCounted) {
        return;
    }
    ++state_.checkCount;
    view_.setVerdict(text(texts::right));
    const Question* question = findQuestion(state_.order.at(state_.questionNumber));
    if (question != nullptr && answer != question->expectedAnswer) {
        ++state_.errorCount;
        view_.setVerdict(text(texts::wrong));
    }
    view_.setErrorCount(state_.errorCount);
}

void TestRun::exitTest() {
    switch (exitPress(state_)) {
    case ExitPress::asksForCheck:
        view_.showNotice(text(texts::pressCheck));
        return;
    case ExitPress::endsBeforeTest:
    case ExitPress::endsWithoutGrade:
        view_.endProgram();
        return;
    case ExitPress::endsAfterGrade:
        ++state_.exitCount;
        view_.endProgram();
        return;
    case ExitPress::showsGrade:
        ++state_.exitCount;
        showResults();
        return;
    }
}

// Rejection draw: a candidate already in the order, or outside the bank, is
// drawn again for the same position.
void TestRun::generateOrder() {
    for (int position = QuestionOrder::firstPosition; position <= QuestionOrder::lastPosition;) {
        // Held in single precision and compared with every one of the 60
        // entries, the unfilled zeros included: the draw keeps the order's
        // original arithmetic, so a scripted source gives the same order.
        const auto candidate = static_cast<float>(std::floor(random_->draw() * bankSize) + 1.0);
        const bool inBank = candidate >= 1.0f && candidate <= static_cast<float>(bankSize);
        if (inBank && !state_.order.contains(candidate)) {
            state_.order.set(position, static_cast<std::uint8_t>(candidate));
            ++position;
        }
    }
}

void TestRun::showQuestion() {
    const Question* question = findQuestion(state_.order.at(state_.questionNumber));
    if (question == nullptr) {
        return;
    }
    view_.setQuestionText(question->questionText);
    switch (question->hint) {
    case HintKind::CapitalDigitsHint:
        view_.setCapitalDigitsHintVisible(true);
        break;
    case HintKind::KeepZerosHint:
        view_.setKeepZerosHintVisible(true);
        break;
    case HintKind::NoHint:
        break;
    }
}

void TestRun::showResults() {
    view_.stopClock();
    view_.setAnswerVisible(false);
    view_.setCheckButtonVisible(false);
    view_.setNextButtonVisible(false);
    view_.setVerdict({});
    view_.setCorrectionNotice({});
    // The question label moves to where the answer box was and shows the
    // grade there; the hint labels move out of sight rather than hide.
    view_.moveQuestionText(moved::questionTextForGrade);
    view_.moveCapitalDigitsHint(moved::hintsOutOfSight);
    view_.moveKeepZerosHint(moved::hintsOutOfSight);
    state_.percent = sharePercent(state_.questionNumber, state_.errorCount);
    if (const auto grade = gradeFor(state_.percent)) {
        view_.setQuestionText(text(texts::gradePrefix) + std::to_string(*grade));
    }
}

void TestRun::hideHints() {
    view_.setCapitalDigitsHintVisible(false);
    view_.setKeepZerosHintVisible(false);
}

} // namespace quiz
