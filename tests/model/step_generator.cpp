#include "step_generator.h"

#include <array>
#include <utility>

#include "random_source.h"

namespace windows::model_testing {
namespace {

// How likely each action is when the pupil does something at random.
constexpr std::array<std::pair<Action, int>, 14> randomWeights{{
    {Action::ClickStart, 4},
    {Action::ClickCheck, 8},
    {Action::ClickExit, 2},
    {Action::ClickNext, 7},
    {Action::ClickRules, 2},
    {Action::ClickScratchpad, 2},
    {Action::SpaceOnNext, 2},
    {Action::TypeAnswer, 10},
    {Action::TypeInRules, 2},
    {Action::TypeInScratchpad, 3},
    {Action::CloseRules, 2},
    {Action::CloseScratchpad, 2},
    {Action::CloseMainWindow, 1},
    {Action::Tick, 5},
}};

bool possible(Action action, const ReferenceModel& model) {
    const bool main = model.mainWindowOpen();
    const bool answering = main && !model.resultsShown();
    switch (action) {
    case Action::ClickStart:
        return main && !model.started();
    case Action::ClickCheck:
    case Action::ClickNext:
    case Action::SpaceOnNext:
    case Action::TypeAnswer:
        return answering;
    case Action::TypeInRules:
    case Action::CloseRules:
        return model.rulesOpen();
    case Action::TypeInScratchpad:
    case Action::CloseScratchpad:
        return model.scratchpadOpen();
    case Action::ClickExit:
    case Action::ClickRules:
    case Action::ClickScratchpad:
    case Action::CloseMainWindow:
    case Action::Tick:
        return main;
    }
    return false;
}

// The other actions are the same whatever their detail; a zero keeps a
// printed sequence short.
bool usesDetail(Action action) {
    return action == Action::TypeInRules || action == Action::TypeInScratchpad ||
           action == Action::Tick;
}

} // namespace

StepGenerator::StepGenerator(std::uint64_t seed)
    // A stream of its own: the program draws the order from the same seed.
    : engine_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
    constexpr std::array<double, 4> errorRates{0.0, 0.1, 0.25, 0.5};
    errorRate_ = errorRates[below(static_cast<std::uint32_t>(errorRates.size()))];
    const std::uint32_t kind = below(20);
    if (kind < 9) {
        pupil_ = "wandering pupil";
        focus_ = 0.1;
        length_ = 20 + static_cast<int>(below(41));
    } else if (kind < 17) {
        pupil_ = "steady pupil";
        focus_ = 0.7;
        quitRate_ = 0.08;
        length_ = 20 + static_cast<int>(below(41));
    } else {
        pupil_ = "diligent pupil";
        focus_ = 0.9;
        length_ = 200 + static_cast<int>(below(121));
    }
}

std::optional<Step> StepGenerator::next(const ReferenceModel& model) {
    if (produced_ >= length_ || model.programOver()) {
        return std::nullopt;
    }
    ++produced_;
    if (chance(focus_)) {
        if (auto step = plannedStep(model)) {
            return step;
        }
    }
    return anyStep(model);
}

// Start, answer, check, go on; exit at the end or, for a steady pupil, when
// tired of it.
std::optional<Step> StepGenerator::plannedStep(const ReferenceModel& model) {
    if (!model.mainWindowOpen()) {
        return std::nullopt;
    }
    if (!model.started()) {
        return Step{Action::ClickStart};
    }
    if (model.resultsShown()) {
        return Step{Action::ClickExit};
    }
    if (!model.questionChecked()) {
        if (model.answer().empty()) {
            return answerStep(chance(errorRate_) ? AnswerKind::NearMiss : AnswerKind::Right);
        }
        return Step{Action::ClickCheck};
    }
    if (model.position() == ReferenceModel::lastPosition) {
        return Step{chance(0.3) ? Action::SpaceOnNext : Action::ClickExit};
    }
    if (chance(quitRate_)) {
        return Step{Action::ClickExit};
    }
    return Step{chance(0.1) ? Action::SpaceOnNext : Action::ClickNext};
}

Step StepGenerator::anyStep(const ReferenceModel& model) {
    int total = 0;
    for (const auto& [action, weight] : randomWeights) {
        total += possible(action, model) ? weight : 0;
    }
    int pick = static_cast<int>(below(static_cast<std::uint32_t>(total)));
    for (const auto& [action, weight] : randomWeights) {
        if (!possible(action, model)) {
            continue;
        }
        if (pick < weight) {
            if (action == Action::TypeAnswer) {
                return answerStep(anyAnswerKind());
            }
            return Step{action, usesDetail(action) ? static_cast<std::uint32_t>(engine_()) : 0u};
        }
        pick -= weight;
    }
    return Step{Action::Tick, 1}; // not reached while the program is open
}

Step StepGenerator::answerStep(AnswerKind kind) {
    return Step{Action::TypeAnswer, static_cast<std::uint32_t>(engine_()), kind};
}

AnswerKind StepGenerator::anyAnswerKind() {
    const std::uint32_t roll = below(100);
    if (roll < 30) {
        return AnswerKind::Right;
    }
    if (roll < 65) {
        return AnswerKind::NearMiss;
    }
    if (roll < 75) {
        return AnswerKind::Empty;
    }
    if (roll < 83) {
        return AnswerKind::SpacesOnly;
    }
    if (roll < 97) {
        return AnswerKind::ControlCharacters;
    }
    return AnswerKind::HugePaste;
}

// Plain modulo and scaling rather than the standard distributions, whose
// results differ between libraries: a seed replays the same everywhere.
std::uint32_t StepGenerator::below(std::uint32_t bound) {
    return static_cast<std::uint32_t>(engine_() % bound);
}

bool StepGenerator::chance(double probability) {
    return quiz::unitInterval(engine_()) < probability;
}

} // namespace windows::model_testing
