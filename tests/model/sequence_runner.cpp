#include "sequence_runner.h"

#include <algorithm>
#include <array>
#include <optional>

#include "program_under_test.h"
#include "pupil_inputs.h"
#include "shrink.h"
#include "step_generator.h"

namespace windows::model_testing {
namespace {

using StepSource = std::function<std::optional<Step>(const ReferenceModel&)>;

// Clicks the button in the program, then lets the model do what it expects.
template <typename Expectation>
std::string click(ProgramUnderTest& program, std::string_view button, const char* caption,
                  Expectation expect) {
    program.click(button);
    expect();
    return std::string("click «") + caption + "»";
}

// Does the step to the program and to the model alike, and says what it did.
std::string perform(const Step& step, ProgramUnderTest& program, ReferenceModel& model) {
    switch (step.action) {
    case Action::ClickStart:
        // The model reads the order the program drew, and nothing else of its state.
        return click(program, role::startButton, "Начать тест",
                     [&] { model.pressStart(program.drawnOrder()); });
    case Action::ClickCheck:
        return click(program, role::checkButton, "Проверить", [&] { model.pressCheck(); });
    case Action::ClickExit:
        return click(program, role::exitButton, "Выход", [&] { model.pressExit(); });
    case Action::ClickNext:
        return click(program, role::nextButton, "Следующий вопрос",
                     [&] { model.pressNext(false); });
    case Action::ClickRules:
        return click(program, role::rulesButton, "Правила", [&] { model.openRules(); });
    case Action::ClickScratchpad:
        return click(program, role::scratchpadButton, "Черновик", [&] { model.openScratchpad(); });
    case Action::SpaceOnNext:
        program.pressSpaceOn(role::nextButton);
        model.pressNext(true);
        return "press Space on «Следующий вопрос»";
    case Action::TypeAnswer: {
        const PupilInput input = answerInput(step.answer, step.detail, model.rightAnswerOnShow());
        program.typeAnswer(input);
        model.typeAnswer(input);
        return std::string(input.pasted ? "paste " : "type ") + quoted(input.text) +
               " into the answer box (" + std::string(input.kind) + ")";
    }
    case Action::TypeInRules: {
        const std::string keys = rulesKeys(step.detail);
        program.typeInRules(keys);
        return "press " + quoted(keys) + " in the rules window";
    }
    case Action::TypeInScratchpad: {
        const std::string text = scratchpadText(step.detail);
        program.typeInScratchpad(text);
        model.typeInScratchpad(text);
        return "type " + quoted(text) + " in the scratchpad";
    }
    case Action::CloseRules:
        program.closeRules();
        model.closeRules();
        return "close the rules window";
    case Action::CloseScratchpad:
        program.closeScratchpad();
        model.closeScratchpad();
        return "close the scratchpad";
    case Action::CloseMainWindow:
        program.closeMainWindow();
        model.closeMainWindow();
        return "close the main window";
    case Action::Tick: {
        const int count = tickCount(step.detail);
        program.tick(count);
        model.tick(count);
        return "the clock ticks " + std::to_string(count) + " time" + (count == 1 ? "" : "s");
    }
    }
    return "nothing";
}

// The drawn order must hold every bank number once.
std::optional<Difference> orderProblem(const ReferenceModel::DrawnOrder& order) {
    std::array<bool, ReferenceModel::lastPosition + 1> seen{};
    for (const int bankNumber : order) {
        if (bankNumber < 1 || bankNumber > ReferenceModel::lastPosition ||
            seen[static_cast<std::size_t>(bankNumber)]) {
            std::string drawn;
            for (const int n : order) {
                drawn += std::to_string(n) + " ";
            }
            return Difference{"drawn order", "each bank number from 1 to 60 once", drawn};
        }
        seen[static_cast<std::size_t>(bankNumber)] = true;
    }
    return std::nullopt;
}

RunResult run(std::uint64_t seed, const StepSource& nextStep, const FaultInjection& fault) {
    RunResult result;
    result.seed = seed;
    ProgramUnderTest program(seed);
    ReferenceModel model;
    result.differences = differences(model.expected(), program.observe());
    while (result.differences.empty() && !model.programOver()) {
        const std::optional<Step> step = nextStep(model);
        if (!step) {
            break;
        }
        model.beginStep();
        const bool startedBefore = model.started();
        StepRecord record{*step, perform(*step, program, model), {}};
        if (fault && program.mainWindow() != nullptr) {
            fault(*program.mainWindow());
        }
        const ProgramView shown = program.observe();
        record.notices = shown.notices;
        result.steps.push_back(*step);
        result.trace.push_back(std::move(record));
        result.differences = differences(model.expected(), shown);
        if (!startedBefore && model.started()) {
            if (auto problem = orderProblem(program.drawnOrder())) {
                result.differences.push_back(*problem);
            }
        }
    }
    result.milestones = model.milestones();
    return result;
}

} // namespace

RunResult explore(std::uint64_t seed, const FaultInjection& fault) {
    StepGenerator generator(seed);
    RunResult result = run(
        seed, [&generator](const ReferenceModel& model) { return generator.next(model); }, fault);
    result.pupil = generator.pupil();
    return result;
}

RunResult replay(std::uint64_t seed, const Sequence& steps, const FaultInjection& fault) {
    std::size_t next = 0;
    const StepSource source = [&](const ReferenceModel&) -> std::optional<Step> {
        if (next == steps.size()) {
            return std::nullopt;
        }
        return steps[next++];
    };
    return run(seed, source, fault);
}

// Keeps to the original failure: a candidate counts only when one of the
// fields that first disagreed disagrees again, so the shrinking does not
// wander off to another fault.
RunResult shrink(const RunResult& failure, const FaultInjection& fault) {
    if (!failure.failed() || failure.steps.empty()) {
        return failure;
    }
    const auto sameFault = [&failure](const Difference& candidate) {
        return std::any_of(
            failure.differences.begin(), failure.differences.end(),
            [&candidate](const Difference& d) { return d.field == candidate.field; });
    };
    const auto stillFails = [&](const Sequence& steps) {
        const RunResult attempt = replay(failure.seed, steps, fault);
        return std::any_of(attempt.differences.begin(), attempt.differences.end(), sameFault);
    };
    RunResult shrunk = replay(failure.seed, shrinkFailing(failure.steps, stillFails), fault);
    shrunk.pupil = failure.pupil;
    return shrunk;
}

} // namespace windows::model_testing
