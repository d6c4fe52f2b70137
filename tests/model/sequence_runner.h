#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "program_view.h"
#include "reference_model.h"
#include "step.h"

namespace windows {
class Form1;
}

namespace windows::model_testing {

// Tampers with the real main window after each step: a planted fault, so a
// test can show that the comparison catches it and the shrinker isolates it.
using FaultInjection = std::function<void(Form1&)>;

struct StepRecord {
    Step step;
    std::string description; // with the text typed, as the step worked it out
    std::vector<std::string> notices;
};

// One sequence run on the real program and the model side by side. It stops
// at the first step after which the two disagree.
struct RunResult {
    std::uint64_t seed = 0;
    std::string pupil;
    Sequence steps;
    std::vector<StepRecord> trace;
    std::vector<Difference> differences; // none when they agreed throughout
    Milestones milestones;

    bool failed() const { return !differences.empty(); }
};

// A fresh sequence drawn step by step for the seed.
RunResult explore(std::uint64_t seed, const FaultInjection& fault = {});

// The given steps, with the seed's order of questions.
RunResult replay(std::uint64_t seed, const Sequence& steps, const FaultInjection& fault = {});

// The failing run cut down to steps that all matter for its first difference.
RunResult shrink(const RunResult& failure, const FaultInjection& fault = {});

} // namespace windows::model_testing
