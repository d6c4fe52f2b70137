#include "forms/form1.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QLabel>
#include <QPushButton>

#include "controls/elapsed_clock.h"
#include "controls/live_label.h"
#include "design/control_factory.h"
#include "design/window_setup.h"
#include "forms/form2.h"
#include "forms/form3.h"
#include "speech/announcer.h"
#include "speech/spoken_line_edit.h"
#include "speech/spoken_state.h"

namespace windows {
namespace {

using form1_design::indexOf;
namespace role = form1_design::role;
namespace t = form1_texts;

// Brings an open window to the front, or creates and shows a new one. A
// minimized window is restored first (maximized stays maximized): raising
// and activating alone leave it iconic.
template <typename Window> void showSingle(QPointer<Window>& window) {
    if (window.isNull()) {
        window = new Window();
    }
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

Form1::Form1(std::unique_ptr<quiz::RandomSource> random) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, colourFromBgr(form1_design::background));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    dpi_ = setUpWindow(*this, form1_design::window);

    buildControls();
    announcer_ = new Announcer(this);
    chainTabOrder();
    connectButtons();
    clock_ = new ElapsedClock(control<LiveLabel>(indexOf(role::minutes)),
                              control<LiveLabel>(indexOf(role::seconds)), this);
    run_ = std::make_unique<quiz::TestRun>(*this, std::move(random));
    answer_->setDescriptionSource([this] { return situation(); });
    describeButtonsForState();
    startButton_->setFocus();
}

Form1::~Form1() = default;

template <typename Widget> Widget* Form1::control(std::size_t index) const {
    return qobject_cast<Widget*>(controls_[index]);
}

void Form1::buildControls() {
    // Each new control goes below those made before it, so the design's
    // creation order is also its stacking order from the top.
    for (std::size_t i = 0; i < form1_design::controls.size(); ++i) {
        controls_[i] = createControl(form1_design::controls[i], this, dpi_);
        controls_[i]->lower();
    }
    questionText_ = control<LiveLabel>(indexOf(role::questionText));
    verdict_ = control<LiveLabel>(indexOf(role::verdict));
    errorCount_ = control<LiveLabel>(indexOf(role::errorCount));
    questionNumber_ = control<LiveLabel>(indexOf(role::questionNumber));
    correctionNotice_ = control<QLabel>(indexOf(role::correctionNotice));
    capitalDigitsHint_ = control<QLabel>(indexOf(role::capitalDigitsHint));
    keepZerosHint_ = control<QLabel>(indexOf(role::keepZerosHint));
    answer_ = control<SpokenLineEdit>(indexOf(role::answerBox));
    startButton_ = control<QPushButton>(indexOf(role::startButton));
    checkButton_ = control<QPushButton>(indexOf(role::checkButton));
    exitButton_ = control<QPushButton>(indexOf(role::exitButton));
    nextButton_ = control<QPushButton>(indexOf(role::nextButton));
    rulesButton_ = control<QPushButton>(indexOf(role::rulesButton));
    scratchpadButton_ = control<QPushButton>(indexOf(role::scratchpadButton));
    questionText_->speakNumeralsDigitByDigit();
}

// The controls that take the focus, chained by their tab indices.
void Form1::chainTabOrder() {
    std::vector<std::size_t> chain;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i]->focusPolicy() != Qt::NoFocus) {
            chain.push_back(i);
        }
    }
    std::sort(chain.begin(), chain.end(), [](std::size_t a, std::size_t b) {
        return form1_design::controls[a].tabIndex < form1_design::controls[b].tabIndex;
    });
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(controls_[chain[i - 1]], controls_[chain[i]]);
    }
}

void Form1::connectButtons() {
    connect(startButton_, &QPushButton::clicked, this,
            [this] { runPressed(&quiz::TestRun::startTest); });
    connect(nextButton_, &QPushButton::clicked, this,
            [this] { runPressed(&quiz::TestRun::nextQuestion); });
    connect(checkButton_, &QPushButton::clicked, this,
            [this] { runPressed(&quiz::TestRun::checkAnswer); });
    connect(exitButton_, &QPushButton::clicked, this,
            [this] { runPressed(&quiz::TestRun::exitTest); });
    connect(rulesButton_, &QPushButton::clicked, this, &Form1::showRules);
    connect(scratchpadButton_, &QPushButton::clicked, this, &Form1::showScratchpad);
}

// A screen reader hears what a press changed once, when the outermost press
// has finished: the start presses the next button inside itself, and a wrong
// answer is given the verdict "Правильно" before "Ошибка".
void Form1::runPressed(Operation operation) {
    const std::array held{questionText_, questionNumber_, verdict_, errorCount_};
    if (pressDepth_++ == 0) {
        for (LiveLabel* label : held) {
            label->holdSpokenName();
        }
    }
    (run_.get()->*operation)();
    if (--pressDepth_ == 0) {
        describeButtonsForState();
        moveHeldFocus();
        announceOutcome(operation);
    }
}

// Hiding the focused button within a press (the start button hides itself)
// moves the focus on. The move waits until the press has finished and the
// buttons are described for it, so that the focus event a screen reader gets
// carries the description that holds then.
bool Form1::focusNextPrevChild(bool next) {
    if (pressDepth_ > 0) {
        heldFocusMove_ = next;
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void Form1::moveHeldFocus() {
    if (const std::optional<bool> next = std::exchange(heldFocusMove_, std::nullopt)) {
        QWidget::focusNextPrevChild(*next);
    }
}

// A new question is said with the hint line under it, and the last one as
// the last; a new verdict with the error count, the grade with what the next
// press does, and a press of the next button after the last question with
// what to do instead.
void Form1::announceOutcome(Operation operation) {
    const bool newQuestion = questionText_->releaseSpokenName();
    questionNumber_->releaseSpokenName();
    const bool newVerdict = verdict_->releaseSpokenName();
    errorCount_->releaseSpokenName();
    const quiz::TestState& state = run_->state();
    if (newQuestion) {
        QString detail = hintOnView();
        if (state.exitCount > 0) {
            detail = fromUtf8(t::afterGrade);
        } else if (state.onLastQuestion()) {
            detail = (detail.isEmpty() ? QString() : detail + QStringLiteral(". ")) +
                     fromUtf8(t::lastQuestion);
        }
        announcer_->announce(questionText_->spokenName(), detail);
    } else if (newVerdict && !verdict_->text().isEmpty()) {
        announcer_->announce(verdict_->text(), errorCount_->announcement());
    } else if (operation == &quiz::TestRun::nextQuestion &&
               quiz::nextPress(state) == quiz::NextPress::nothingAfter) {
        announcer_->announce(fromUtf8(t::noMoreQuestions), fromUtf8(t::toGradePressExit));
    }
}

void Form1::describeButtonsForState() {
    describeButtons(run_->state(), {checkButton_, exitButton_, nextButton_});
}

// The grade leaves the last question's hint shown but moved out of the
// window, where nobody sees it.
QString Form1::hintOnView() const {
    for (const QLabel* hint : {capitalDigitsHint_, keepZerosHint_}) {
        if (hint->isVisibleTo(this) && rect().contains(hint->geometry())) {
            return hint->text();
        }
    }
    return {};
}

// How things stand when asked; nothing before the test starts.
QString Form1::situation() const {
    if (answer_->isHidden()) {
        return {};
    }
    return describeSituation(run_->state(), {questionText_->spokenName(), hintOnView(),
                                             control<QLabel>(indexOf(role::minutes))->text(),
                                             control<QLabel>(indexOf(role::seconds))->text()});
}

void Form1::showRules() {
    showSingle(rules_);
}

void Form1::showScratchpad() {
    showSingle(scratchpad_);
}

} // namespace windows
