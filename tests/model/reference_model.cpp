#include "reference_model.h"

#include <array>

#include "design/units.h"
#include "exact_grade.h"
#include "forms/form1_design.h"
#include "forms/form1_texts.h"
#include "question_bank.h"
#include "test_run.h"
#include "texts.h"

namespace windows::model_testing {
namespace {

namespace texts = quiz::texts;
namespace design = form1_design;

constexpr int firstGradedPosition = quiz::TestState::firstGradedQuestion;

Point pixelsOf(quiz::TwipsPosition twips) {
    return {twipsToPixels(twips.left), twipsToPixels(twips.top)};
}

// Where a control of the main window is at the start.
Point designedPlace(std::string_view role) {
    const TwipsRect& geometry = design::designOf(role).geometry;
    return pixelsOf({geometry.left, geometry.top});
}

// Keys that carry a control character type nothing into a line edit.
std::string printableOnly(const std::string& typed) {
    std::string kept;
    for (const char c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            kept += c;
        }
    }
    return kept;
}

// The answer box holds at most this many UTF-16 units; a longer paste keeps
// its beginning.
constexpr std::size_t answerBoxCapacity = 32767;

std::size_t utf16Units(unsigned char leadByte) {
    return leadByte >= 0xF0 ? 2 : 1;
}

std::string cutToAnswerBox(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) {
            continue; // inside a character
        }
        units += utf16Units(byte);
        if (units > answerBoxCapacity) {
            return text.substr(0, i);
        }
    }
    return text;
}

bool fillsAnswerBox(const std::string& answer) {
    std::size_t units = 0;
    for (const char c : answer) {
        const auto byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) == 0x80 ? 0 : utf16Units(byte);
    }
    return units == answerBoxCapacity;
}

} // namespace

// Which hint goes with a row is the bank's (question_bank_test.cpp checks it).
ReferenceModel::Hint ReferenceModel::hintOf(int bankNumber) {
    const quiz::Question* question = quiz::findQuestion(bankNumber);
    switch (question != nullptr ? question->hint : quiz::HintKind::NoHint) {
    case quiz::HintKind::CapitalDigitsHint:
        return Hint::CapitalDigits;
    case quiz::HintKind::KeepZerosHint:
        return Hint::KeepZeros;
    case quiz::HintKind::NoHint:
        break;
    }
    return Hint::None;
}

int ReferenceModel::bankNumberOnShow() const {
    return started_ ? order_[static_cast<std::size_t>(position_ - 1)] : 1;
}

std::string ReferenceModel::rightAnswerOnShow() const {
    const quiz::Question* question = quiz::findQuestion(bankNumberOnShow());
    return question != nullptr ? std::string(question->expectedAnswer) : std::string();
}

void ReferenceModel::pressStart(const DrawnOrder& order) {
    if (!mainOpen_ || started_) {
        return;
    }
    started_ = true;
    order_ = order;
    verdict_.clear();
    showQuestion(1);
    reach(Milestone::TestStarted);
}

void ReferenceModel::pressCheck() {
    if (!mainOpen_ || results_) {
        return;
    }
    if (!started_) {
        notice(texts::pressStart);
        return;
    }
    if (answer_.empty()) {
        notice(texts::enterAnswer);
        return;
    }
    if (checked_) {
        return; // only the first check of a question counts
    }
    checked_ = true;
    errorsShown_ = true;
    if (answer_ == rightAnswerOnShow()) {
        verdict_ = texts::right;
        reach(Milestone::RightVerdict);
    } else {
        verdict_ = texts::wrong;
        ++errors_;
        reach(Milestone::WrongVerdict);
    }
    if (fillsAnswerBox(answer_)) {
        reach(Milestone::HugeAnswerChecked);
    }
}

void ReferenceModel::pressNext(bool bySpace) {
    if (!mainOpen_ || results_) {
        return;
    }
    if (!started_) {
        notice(texts::pressStart);
        return;
    }
    verdict_.clear();
    if (!checked_) {
        notice(texts::pressCheck);
        return;
    }
    if (position_ == lastPosition) {
        if (bySpace) {
            reach(Milestone::SpaceAtLastQuestion);
        }
        return;
    }
    showQuestion(position_ + 1);
    if (position_ == lastPosition) {
        nextMovedAway_ = true;
        reach(Milestone::LastQuestionReached);
    }
}

void ReferenceModel::pressExit() {
    if (!mainOpen_) {
        return;
    }
    if (!started_) {
        reach(Milestone::EndedBeforeStart);
        endProgram();
        return;
    }
    if (!checked_) {
        notice(texts::pressCheck);
        return;
    }
    if (position_ < firstGradedPosition) {
        reach(Milestone::EndedBeforeGrade);
        endProgram();
        return;
    }
    ++exitPresses_;
    if (exitPresses_ > 1) {
        reach(Milestone::EndedAfterGrade);
        endProgram();
        return;
    }
    showResults();
}

void ReferenceModel::openRules() {
    rulesOpen_ = rulesOpen_ || mainOpen_;
}

void ReferenceModel::openScratchpad() {
    if (mainOpen_ && !scratchpadOpen_) {
        scratchpadOpen_ = true;
        scratchpadText_.clear();
    }
}

void ReferenceModel::typeAnswer(const PupilInput& input) {
    if (mainOpen_ && !results_) {
        // A paste loses its control characters too, once cut to the box.
        answer_ = input.pasted ? printableOnly(cutToAnswerBox(input.text))
                               : cutToAnswerBox(printableOnly(input.text));
    }
}

void ReferenceModel::typeInScratchpad(const std::string& text) {
    if (scratchpadOpen_) {
        scratchpadText_ += text;
    }
}

void ReferenceModel::closeRules() {
    rulesOpen_ = false;
}

void ReferenceModel::closeScratchpad() {
    scratchpadOpen_ = false;
}

// The test ends without a grade; the rules and scratchpad stay open.
void ReferenceModel::closeMainWindow() {
    if (mainOpen_ && (rulesOpen_ || scratchpadOpen_)) {
        reach(Milestone::MainWindowClosedFirst);
    }
    mainOpen_ = false;
}

void ReferenceModel::tick(int count) {
    if (mainOpen_ && clockRunning_) {
        seconds_ += count;
        if (seconds_ >= 60) {
            reach(Milestone::MinuteRolledOver);
        }
    }
}

void ReferenceModel::showQuestion(int position) {
    position_ = position;
    checked_ = false;
    answer_.clear();
    hint_ = hintOf(bankNumberOnShow());
}

void ReferenceModel::showResults() {
    results_ = true;
    clockRunning_ = false;
    verdict_.clear();
    grade_ = quiz::testing::exactGrade(position_ - errors_, position_);
    reach(static_cast<Milestone>(static_cast<int>(Milestone::Grade2) + grade_ - 2));
}

void ReferenceModel::endProgram() {
    ended_ = true;
    mainOpen_ = false;
    rulesOpen_ = false;
    scratchpadOpen_ = false;
}

void ReferenceModel::notice(std::string_view text) {
    notices_.emplace_back(text);
    if (text == texts::pressStart) {
        reach(Milestone::PressStartNotice);
    } else if (text == texts::pressCheck) {
        reach(Milestone::PressCheckNotice);
    } else {
        reach(Milestone::EnterAnswerNotice);
    }
}

void ReferenceModel::reach(Milestone milestone) {
    milestones_.set(static_cast<std::size_t>(milestone));
}

MainWindowView ReferenceModel::mainWindow() const {
    MainWindowView view;
    if (results_) {
        view.questionText = std::string(texts::gradePrefix) + std::to_string(grade_);
    } else if (started_) {
        const quiz::Question* question = quiz::findQuestion(bankNumberOnShow());
        view.questionText = question != nullptr ? question->questionText : std::string();
    }
    view.verdict = verdict_;
    view.errorCount = errorsShown_ ? std::to_string(errors_) : std::string();
    view.position = started_ ? std::to_string(position_) : std::string();
    view.correctionNotice = results_ ? std::string() : std::string(form1_texts::correctionNotice);
    if (seconds_ > 0) {
        view.minutes = std::to_string(seconds_ / 60);
        view.seconds = std::to_string(seconds_ % 60);
    }
    view.answer = answer_;
    view.answerShown = !results_;
    view.startShown = !started_;
    view.checkShown = !results_;
    view.nextShown = !results_;
    view.capitalDigitsHintShown = hint_ == Hint::CapitalDigits;
    view.keepZerosHintShown = hint_ == Hint::KeepZeros;
    view.checkAt = nextMovedAway_ ? pixelsOf(quiz::moved::checkButtonAtLastQuestion)
                                  : designedPlace(design::role::checkButton);
    view.nextAt = nextMovedAway_ ? pixelsOf(quiz::moved::nextButtonOutOfSight)
                                 : designedPlace(design::role::nextButton);
    view.questionTextAt = results_ ? pixelsOf(quiz::moved::questionTextForGrade)
                                   : designedPlace(design::role::questionText);
    view.capitalDigitsHintAt = results_ ? pixelsOf(quiz::moved::hintsOutOfSight)
                                        : designedPlace(design::role::capitalDigitsHint);
    view.keepZerosHintAt = results_ ? pixelsOf(quiz::moved::hintsOutOfSight)
                                    : designedPlace(design::role::keepZerosHint);
    view.clockRunning = clockRunning_;
    return view;
}

ProgramView ReferenceModel::expected() const {
    ProgramView view;
    if (mainOpen_) {
        view.main = mainWindow();
    }
    view.rulesWindows = rulesOpen_ ? 1 : 0;
    view.scratchpadWindows = scratchpadOpen_ ? 1 : 0;
    view.scratchpadText = scratchpadText_;
    view.notices = notices_;
    view.ended = programOver();
    return view;
}

} // namespace windows::model_testing
