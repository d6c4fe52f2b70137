#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "answering_view.h"
#include "process_memory.h"
#include "question_bank.h"
#include "seeded_random_source.h"
#include "test_run.h"

namespace bench {
namespace {

using quiz::testing::SeededRandomSource;

std::string expectedAnswerAt(const quiz::TestRun& run, int position) {
    return std::string(quiz::findQuestion(run.state().order.at(position))->expectedAnswer);
}

// The logic of one whole test without a window: the order is drawn, each of
// the 60 questions is answered right and checked, then the grade is given.
void testRunAlone(benchmark::State& state) {
    quiz::questionBank(); // built once per program, not per test
    for (auto _ : state) {
        AnsweringView view;
        quiz::TestRun run(view, std::make_unique<SeededRandomSource>());
        view.run = &run;
        run.startTest();
        for (int position = quiz::QuestionOrder::firstPosition;
             position <= quiz::QuestionOrder::lastPosition; ++position) {
            view.answer = expectedAnswerAt(run, position);
            run.checkAnswer();
            run.nextQuestion();
        }
        run.exitTest();
        if (run.state().exitCount != 1 || run.state().errorCount != 0) {
            state.SkipWithError("the test did not end in a grade with no errors");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * quiz::bankSize);
    state.counters["peak_rss_KiB"] = peakResidentKib();
}
BENCHMARK(testRunAlone)->Name("TestRun/complete_test_over_null_view");

} // namespace
} // namespace bench
