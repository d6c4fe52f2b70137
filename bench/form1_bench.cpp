#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include "form1.h"
#include "process_memory.h"
#include "question_bank.h"
#include "seeded_random_source.h"

namespace bench {
namespace {

std::unique_ptr<windows::Form1> openMainWindow() {
    auto form = std::make_unique<windows::Form1>(std::make_unique<SeededRandomSource>());
    // Owned here: closing must not delete it behind the unique_ptr.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    QCoreApplication::processEvents();
    return form;
}

void closeMainWindow(std::unique_ptr<windows::Form1> form) {
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

template <typename Widget> Widget* child(const windows::Form1& form, const char* name) {
    return form.findChild<Widget*>(QString::fromLatin1(name));
}

void click(const windows::Form1& form, const char* button) {
    child<QAbstractButton>(form, button)->click();
}

// Key presses carrying each character, as a pupil types the answer.
void type(QLineEdit& box, std::string_view answer) {
    box.clear();
    for (const char character : answer) {
        const QString text(QChar::fromLatin1(character));
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(&box, &press);
        QApplication::sendEvent(&box, &release);
    }
}

std::string_view expectedAnswerAt(const windows::Form1& form, int position) {
    return quiz::findQuestion(form.testRun().state().order.at(position))->expectedAnswer;
}

// One whole test through the main window's handlers: start, every question
// typed right, checked and moved on from, then the grade. The window is made,
// shown and destroyed outside the timed part.
void completeTestThroughWindow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto form = openMainWindow();
        auto* answerBox = child<QLineEdit>(*form, "Text1");
        state.ResumeTiming();

        click(*form, "Command1");
        for (int position = quiz::QuestionOrder::firstPosition;
             position <= quiz::QuestionOrder::lastPosition; ++position) {
            type(*answerBox, expectedAnswerAt(*form, position));
            click(*form, "Command2");
            click(*form, "Command4");
        }
        click(*form, "Command3");

        state.PauseTiming();
        const quiz::TestState& end = form->testRun().state();
        const bool gradedAllRight = end.exitCount == 1 && end.errorCount == 0;
        closeMainWindow(std::move(form));
        state.ResumeTiming();
        if (!gradedAllRight) {
            state.SkipWithError("the test did not end in a grade with no errors");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * quiz::bankSize);
    state.counters["peak_rss_KiB"] = peakResidentKib();
}
BENCHMARK(completeTestThroughWindow)
    ->Name("Form1/complete_test_through_handlers")
    ->Unit(benchmark::kMillisecond);

// Building the main window from its control table, again and again without
// showing it. Fonts, style and caches are set up by the first run, so this is
// the program's own share of the window's construction, not its first start.
void constructMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        windows::Form1 form(std::make_unique<SeededRandomSource>());
        benchmark::DoNotOptimize(&form);
    }
    state.counters["peak_rss_KiB"] = peakResidentKib();
}
BENCHMARK(constructMainWindow)->Name("Form1/construct_and_destroy")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bench
