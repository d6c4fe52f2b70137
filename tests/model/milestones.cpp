#include "milestones.h"

#include <array>

namespace windows::model_testing {
namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(Milestone::Count)> milestoneNames{
    "test started",
    "right verdict",
    "wrong verdict",
    "huge answer checked",
    "last question reached",
    "Space at the last question",
    "press-start notice",
    "press-check notice",
    "enter-answer notice",
    "grade 2",
    "grade 3",
    "grade 4",
    "grade 5",
    "ended before the start",
    "ended before a grade",
    "ended after the grade",
    "main window closed first",
    "a minute on the clock",
};

} // namespace

std::vector<std::string_view> namesOf(const Milestones& milestones) {
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        if (milestones.test(i)) {
            names.push_back(milestoneNames[i]);
        }
    }
    return names;
}

} // namespace windows::model_testing
