#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include "forms/form1.h"
#include "process_memory.h"
#include "question_bank.h"
#include "seeded_random_source.h"
#include "window_driving.h"

namespace bench {
namespace {

using quiz::testing::SeededRandomSource;
using windows::testing::expectedAnswerAt;
using windows::testing::findControl;
namespace role = windows::form1_design::role;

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

void click(const windows::Form1& form, std::string_view button) {
    findControl<QAbstractButton>(form, button)->click();
}

// Key presses carrying each character, as a pupil types the answer.
void type(QLineEdit& box, const QString& answer) {
    box.clear();
    windows::testing::typeCharacters(&box, answer);
}

// One whole test through the main window's handlers: start, every question
// typed right, checked and moved on from, then the grade. The window is made,
// shown and destroyed outside the timed part.
void completeTestThroughWindow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto form = openMainWindow();
        auto* answerBox = findControl<QLineEdit>(*form, role::answerBox);
        state.ResumeTiming();

        click(*form, role::startButton);
        for (int position = quiz::QuestionOrder::firstPosition;
             position <= quiz::QuestionOrder::lastPosition; ++position) {
            type(*answerBox, expectedAnswerAt(*form, position));
            click(*form, role::checkButton);
            click(*form, role::nextButton);
        }
        click(*form, role::exitButton);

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
