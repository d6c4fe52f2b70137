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

#include "elapsed_clock.h"
#include "form2.h"
#include "form3.h"
#include "seeded_random_source.h"

namespace windows::model_testing {
namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

// One key press and release per character, each carrying its character as a
// keyboard layout delivers Cyrillic ones, with no key code.
void sendCharacter(QWidget* target, QChar character) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// As sendCharacter, with a line break pressed as Return and "\x1B" as Escape.
void pressKeys(QWidget* target, const std::string& keys) {
    for (const QChar character : fromUtf8(keys)) {
        if (character == u'\n') {
            QTest::keyClick(target, Qt::Key_Return);
        } else if (character == u'\x1B') {
            QTest::keyClick(target, Qt::Key_Escape);
        } else {
            sendCharacter(target, character);
        }
    }
}

Point pointOf(const QWidget* widget) {
    return {widget->x(), widget->y()};
}

} // namespace

ProgramUnderTest::ProgramUnderTest(std::uint64_t seed) {
    resetApplication();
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
    resetApplication();
}

void ProgramUnderTest::resetApplication() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->close();
        }
    }
    // Guarded, as deleting one window may delete another with it.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        windows.emplace_back(window);
    }
    for (const QPointer<QWidget>& window : windows) {
        delete window.data();
    }
    settle();
    // An ended program calls QCoreApplication::exit() with no event loop
    // running; that leaves a quit flag which would end the next notice's
    // modal loop at once. One turn of the main loop clears it.
    QTimer::singleShot(0, QApplication::instance(), [] { QCoreApplication::exit(0); });
    QApplication::exec();
}

// Windows closed in the step are deleted, as the event loop would do before
// the pupil's next move.
void ProgramUnderTest::settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename Widget> Widget* ProgramUnderTest::control(const char* name) const {
    return form_ ? form_->findChild<Widget*>(QString::fromLatin1(name)) : nullptr;
}

void ProgramUnderTest::click(const char* button) {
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

void ProgramUnderTest::pressSpaceOn(const char* button) {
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
    auto* box = control<QLineEdit>("Text1");
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    if (input.pasted) {
        QApplication::clipboard()->setText(fromUtf8(input.text));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        for (const QChar character : fromUtf8(input.text)) {
            sendCharacter(box, character);
        }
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
    const auto text = [this](const char* name) {
        return control<QLabel>(name)->text().toStdString();
    };
    const auto shown = [this](const char* name) { return control(name)->isVisible(); };
    MainWindowView view;
    view.questionText = text("Label1");
    view.verdict = text("Label2");
    view.errorCount = text("Label4");
    view.position = text("Label6");
    view.correctionNotice = text("Label7");
    view.minutes = text("Label11");
    view.seconds = text("Label13");
    view.answer = control<QLineEdit>("Text1")->text().toStdString();
    view.answerShown = shown("Text1");
    view.startShown = shown("Command1");
    view.checkShown = shown("Command2");
    view.nextShown = shown("Command4");
    view.capitalDigitsHintShown = shown("Label8");
    view.keepZerosHintShown = shown("Label10");
    view.checkAt = pointOf(control("Command2"));
    view.nextAt = pointOf(control("Command4"));
    view.questionTextAt = pointOf(control("Label1"));
    view.capitalDigitsHintAt = pointOf(control("Label8"));
    view.keepZerosHintAt = pointOf(control("Label10"));
    view.clockRunning = form_->clock().isRunning();
    return view;
}

ProgramView ProgramUnderTest::observe() {
    settle();
    ProgramView view;
    view.notices = notices_.takeSeen();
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
