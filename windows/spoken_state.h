#pragma once

#include <string_view>

#include "test_run.h"

namespace windows {

// What a press of each test button does now, in words for a screen reader:
// the same button ends the program, refuses or shows the grade depending on
// how far the test has come.
struct ButtonDescriptions {
    std::string_view check;
    std::string_view exit;
    std::string_view next;
};

ButtonDescriptions describeButtons(const quiz::TestState& state);

// The question on show is the last one of the test.
bool onLastQuestion(const quiz::TestState& state);

} // namespace windows
