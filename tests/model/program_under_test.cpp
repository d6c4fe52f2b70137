#include "program_under_test.h"

#include <chrono>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "controls/elapsed_clock.h"
#include "design/window_setup.h"
#include "forms/form2.h"
#include "forms/form3.h"
#include "seeded_random_source.h"

namespace windows::model_testing {
namespace {

template <typename Window> std::vector<Window*> visibleWindows() {
    std::vector<Window*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* typed = qobject_cast<Window*>(window); typed != nullptr && typed->isVisible()) {
            found.push_back(typed);
        }
    }
    return found;
}

template <typename Window> Window* theVisibleWindow() {
    const auto found = visibleWindows<Window>();
    return found.size() == 1 ? found.front() : nullptr;
}

// As typed characters, with a line break pressed as Return and "\x1B" as Escape.
void pressKeys(QWidget* target, const std::string& keys) {
    for (const QChar character : fromUtf8(keys)) {
        if (character == u'\n') {
            QTest::keyClick(target, Qt::Key_Return);
        } else if (character == u'\x1B') {
            QTest::keyClick(target, Qt::Key_Escape);
        } else {
            testing::typeCharacters(target, QString(character));
        }
    }
}

Point pointOf(const QWidget* widget) {
    return {widget->x(), widget->y()};
}

} // namespace

ProgramUnderTest::ProgramUnderTest(std::uint64_t seed) {
    testing::resetApplication();
    form_ = new Form1(std::make_unique<quiz::testing::SeededRandomSource>(seed));
    // Only the test's ticks may count: the one-second timer is slowed to once
    // a day, so a slow machine adds no tick of its own. It stays active, so
    // the clock still runs until the program stops it.
    auto* timer = form_->clock().findChild<QTimer*>();
    if (timer == nullptr) {
        qFatal("the main window's clock has no timer to slow down");
    }
    timer->setInterval(std::chrono::hours(24));
    form_->show();
}

ProgramUnderTest::~ProgramUnderTest() {
    testing::resetApplication();
}

// Windows closed in the step are deleted, as the event loop would do before
// the pupil's next move.
void ProgramUnderTest::settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename Widget> Widget* ProgramUnderTest::control(std::string_view name) const {
    return form_ ? findControl<Widget>(*form_, name) : nullptr;
}

void ProgramUnderTest::click(std::string_view button) {
    auto* target = control<QAbstractButton>(button);
    if (target == nullptr || !target->isVisible()) {
        return;
    }
    if (form_->rect().contains(target->geometry())) {
        QTest::mouseClick(target, Qt::LeftButton);
    } else {
        target->click(); // out of sight, where no mouse reaches
    }
    settle();
}

void ProgramUnderTest::pressSpaceOn(std::string_view button) {
    auto* target = control<QAbstractButton>(button);
    if (target == nullptr || !target->isVisible()) {
        return;
    }
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Space);
    settle();
}

// Select all and delete, then type or paste the new answer.
void ProgramUnderTest::typeAnswer(const PupilInput& input) {
    auto* box = control<QLineEdit>(role::answerBox);
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    if (input.pasted) {
        QApplication::clipboard()->setText(fromUtf8(input.text));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        testing::typeCharacters(box, fromUtf8(input.text));
    }
}

void ProgramUnderTest::typeInRules(const std::string& keys) {
    if (auto* rules = theVisibleWindow<Form2>()) {
        pressKeys(rules, keys);
    }
}

void ProgramUnderTest::typeInScratchpad(const std::string& keys) {
    if (auto* scratchpad = theVisibleWindow<Form3>()) {
        pressKeys(scratchpad->findChild<QPlainTextEdit*>(), keys);
    }
}

void ProgramUnderTest::closeRules() {
    for (Form2* rules : visibleWindows<Form2>()) {
        rules->close();
    }
    settle();
}

void ProgramUnderTest::closeScratchpad() {
    for (Form3* scratchpad : visibleWindows<Form3>()) {
        scratchpad->close();
    }
    settle();
}

void ProgramUnderTest::closeMainWindow() {
    if (form_ && form_->isVisible()) {
        form_->close();
    }
    settle();
}

void ProgramUnderTest::tick(int count) {
    for (int i = 0; form_ && i < count; ++i) {
        form_->clock().tick();
    }
}

ReferenceModel::DrawnOrder ProgramUnderTest::drawnOrder() const {
    ReferenceModel::DrawnOrder order{};
    for (int position = 1; form_ && position <= ReferenceModel::lastPosition; ++position) {
        order[static_cast<std::size_t>(position - 1)] = form_->testRun().state().order.at(position);
    }
    return order;
}

MainWindowView ProgramUnderTest::observeMainWindow() const {
    const auto text = [this](std::string_view name) {
        return control<QLabel>(name)->text().toStdString();
    };
    const auto shown = [this](std::string_view name) { return control(name)->isVisible(); };
    MainWindowView view;
    view.questionText = text(role::questionText);
    view.verdict = text(role::verdict);
    view.errorCount = text(role::errorCount);
    view.position = text(role::questionNumber);
    view.correctionNotice = text(role::correctionNotice);
    view.minutes = text(role::minutes);
    view.seconds = text(role::seconds);
    view.answer = control<QLineEdit>(role::answerBox)->text().toStdString();
    view.answerShown = shown(role::answerBox);
    view.startShown = shown(role::startButton);
    view.checkShown = shown(role::checkButton);
    view.nextShown = shown(role::nextButton);
    view.capitalDigitsHintShown = shown(role::capitalDigitsHint);
    view.keepZerosHintShown = shown(role::keepZerosHint);
    view.checkAt = pointOf(control(role::checkButton));
    view.nextAt = pointOf(control(role::nextButton));
    view.questionTextAt = pointOf(control(role::questionText));
    view.capitalDigitsHintAt = pointOf(control(role::capitalDigitsHint));
    view.keepZerosHintAt = pointOf(control(role::keepZerosHint));
    view.clockRunning = form_->clock().isRunning();
    return view;
}

ProgramView ProgramUnderTest::observe() {
    settle();
    ProgramView view;
    for (const QString& notice : notices_.takeTexts()) {
        view.notices.push_back(notice.toStdString());
    }
    if (form_ && form_->isVisible()) {
        view.main = observeMainWindow();
    }
    const auto rules = visibleWindows<Form2>();
    const auto scratchpads = visibleWindows<Form3>();
    view.rulesWindows = static_cast<int>(rules.size());
    view.scratchpadWindows = static_cast<int>(scratchpads.size());
    if (scratchpads.size() == 1) {
        view.scratchpadText =
            scratchpads.front()->findChild<QPlainTextEdit*>()->toPlainText().toStdString();
    }
    view.ended = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        view.ended = view.ended && !window->isVisible();
    }
    return view;
}

} // namespace windows::model_testing
