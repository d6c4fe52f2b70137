#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace windows::model_testing {

// Everything a pupil can do to the program, one step of a random sequence.
enum class Action : std::uint8_t {
    ClickStart,
    ClickCheck,
    ClickExit,
    ClickNext,
    ClickRules,
    ClickScratchpad,
    SpaceOnNext, // Space on the next button once it has the focus
    TypeAnswer,  // into the answer box, replacing what was there
    TypeInRules,
    TypeInScratchpad,
    CloseRules,
    CloseScratchpad,
    CloseMainWindow,
    Tick, // the clock's timer fires
};

// What goes into the answer box.
enum class AnswerKind : std::uint8_t {
    Right,
    NearMiss,
    Empty,
    SpacesOnly,
    HugePaste,
    ControlCharacters,
};

// A step is symbolic: a typed answer is worked out when the step runs, from
// the question then on show, so a step keeps its meaning when a shrunk
// sequence drops the steps around it.
struct Step {
    Action action;
    std::uint32_t detail = 0; // picks the variant: which near miss, how many ticks, what text
    AnswerKind answer = AnswerKind::Right;

    friend bool operator==(const Step&, const Step&) = default;
};

using Sequence = std::vector<Step>;

// The step as C++ that rebuilds it, for pasting a failing sequence into a test.
std::string codeOf(const Step& step);

// A text for a message: quoted, control characters escaped, long texts cut.
std::string quoted(const std::string& text);

} // namespace windows::model_testing
