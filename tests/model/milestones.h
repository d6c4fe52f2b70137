#pragma once

#include <bitset>
#include <cstddef>
#include <string_view>
#include <vector>

namespace windows::model_testing {

// Places a random run should pass through; a run that never reaches them
// tests little, whatever it compares.
enum class Milestone {
    TestStarted,
    RightVerdict,
    WrongVerdict,
    HugeAnswerChecked,
    LastQuestionReached,
    SpaceAtLastQuestion,
    PressStartNotice,
    PressCheckNotice,
    EnterAnswerNotice,
    Grade2,
    Grade3,
    Grade4,
    Grade5,
    EndedBeforeStart,
    EndedBeforeGrade,
    EndedAfterGrade,
    MainWindowClosedFirst,
    MinuteRolledOver,
    Count,
};

using Milestones = std::bitset<static_cast<std::size_t>(Milestone::Count)>;

std::vector<std::string_view> namesOf(const Milestones& milestones);

} // namespace windows::model_testing
