#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

#include "reference_model.h"
#include "step.h"

namespace windows::model_testing {

// Draws the next step from the model's state, the way one kind of pupil
// would: a wandering one presses anything, a steady one mostly works through
// the questions and stops early, a diligent one goes on to the last
// question. Which kind, how long and how careless follow from the seed.
class StepGenerator {
public:
    explicit StepGenerator(std::uint64_t seed);

    std::optional<Step> next(const ReferenceModel& model);
    std::string_view pupil() const { return pupil_; }

private:
    std::optional<Step> plannedStep(const ReferenceModel& model);
    Step anyStep(const ReferenceModel& model);
    Step answerStep(AnswerKind kind);
    AnswerKind anyAnswerKind();
    std::uint32_t below(std::uint32_t bound);
    bool chance(double probability);

    std::mt19937_64 engine_;
    std::string_view pupil_;
    int length_ = 0;
    int produced_ = 0;
    double focus_ = 0;     // how often the pupil does the sensible next thing
    double errorRate_ = 0; // how often a sensible answer is a near miss
    double quitRate_ = 0;  // how often a steady pupil stops after a checked question
};

} // namespace windows::model_testing
