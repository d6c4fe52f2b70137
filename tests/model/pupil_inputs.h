#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "step.h"

// The texts a pupil types or pastes, worked out from a step's detail so that a
// replayed step types the same thing again.
namespace windows::model_testing {

struct PupilInput {
    std::string text;    // UTF-8
    bool pasted = false; // through the clipboard in one go rather than key by key
    std::string_view kind;
};

inline constexpr std::size_t hugePasteBytes = 100 * 1024;

// What goes into the answer box for a question whose right answer is given.
PupilInput answerInput(AnswerKind kind, std::uint32_t detail, std::string_view rightAnswer);

// A right answer spoilt the way pupils spoil them: one digit changed, a
// trailing zero dropped, lower case, Cyrillic look-alike letters, a full stop
// for the comma, spaces around.
std::string nearMiss(std::string_view rightAnswer, std::uint32_t detail);

// Working in the scratchpad: digits, letters and line breaks.
std::string scratchpadText(std::uint32_t detail);

// Keys pressed while the rules window has the focus; "\x1B" stands for Escape.
std::string rulesKeys(std::uint32_t detail);

// How many times the clock's timer fires in one step: mostly once or twice,
// now and then close to a minute so the minutes roll over.
int tickCount(std::uint32_t detail);

} // namespace windows::model_testing
