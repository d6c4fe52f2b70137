#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "design/control_spec.h"
#include "design/window_setup.h"
#include "forms/form1_texts.h"

// The main window as designed: every control in creation order, which is also
// the stacking order from top to bottom.
namespace windows::form1_design {

inline constexpr quint32 green = 0x00008000;
inline constexpr quint32 buttonGreen = 0x0000C000;
inline constexpr quint32 lightGreen = 0x00C0FFC0;
inline constexpr quint32 white = 0x00FFFFFF;
inline constexpr quint32 darkGreen = 0x00004000;

inline constexpr WindowSpec window{.name = "Form1",
                                   .title = form1_texts::title,
                                   .clientArea = {3780, 825, 7470, 5520},
                                   .fixedSize = true,
                                   .dialogFrame = false};
inline constexpr quint32 background = green;

using enum ControlKind;
using enum TextAlignment;
namespace t = form1_texts;

// The timer is not a control here: the clock owns it (elapsed_clock.h).
// clang-format off
inline constexpr auto controls = std::to_array<ControlSpec>({
 // name        kind            left  top   width height  font(pt, bold)  text colour   background   align   shown tab  text, spoken
    {"Command6", StandardButton, {360, 5160, 1335, 255}, {8.25, true},   {},          {},          Centre, true, 21, t::scratchpad, t::scratchpadSpoken},
    {"Command5", StandardButton, {360, 4800, 1335, 255}, {8.25, true},   {},          {},          Centre, true, 11, t::rules, t::rulesSpoken},
    {"Text1",    LineEdit,     {1320, 2520, 4815, 615}, {20.25, true},  darkGreen,   white,       Centre, true, 10, {}, t::answerSpoken},
    {"Command4", FilledButton, {4080, 3840, 3015, 495}, {12, true},     {},          buttonGreen, Centre, true,  8, t::next, t::nextSpoken},
    {"Command3", FilledButton, {2760, 4800, 1935, 495}, {12, true},     {},          buttonGreen, Centre, true,  5, t::exit, t::exitSpoken},
    {"Command2", FilledButton,  {360, 3840, 3015, 495}, {12, true},     {},          buttonGreen, Centre, true,  3, t::check, t::checkSpoken},
    {"Command1", FilledButton, {2160, 1560, 3015, 495}, {12, true},     {},          buttonGreen, Centre, true,  1, t::start, t::startSpoken},
    {"Label15",  Label,        {1200,  120, 5295, 615}, {12, true},     white,       green,       Centre, true, 20, t::heading},
    {"Label14",  Label,        {2880,  840, 1815, 255}, {9.75, false},  lightGreen,  green,       Centre, true, 19, t::clockHeading},
    {"Label13",  LiveLabel,    {4080, 1080,  855, 375}, {12, true},     lightGreen,  green,       Left,   true, 18, {}, t::secondsSpoken},
    {"Label12",  Label,        {3600, 1080,  375, 375}, {14.25, true},  lightGreen,  green,       Centre, true, 17, t::clockSeparator},
    {"Label11",  LiveLabel,    {2640, 1080,  855, 375}, {12, true},     lightGreen,  green,       Right,  true, 16, {}, t::minutesSpoken},
    {"Label10",  Label,        {1320, 2160, 4695, 375}, {11.25, false}, white,       green,       Centre, false, 15, t::keepZerosHint},
    {"Label8",   Label,         {240, 2160, 6975, 375}, {11.25, false}, white,       green,       Centre, false, 14, t::capitalDigitsHint},
    {"Label7",   Label,        {1320, 3240, 4935, 495}, {11.25, false}, white,       green,       Centre, true, 13, t::correctionNotice},
    {"Label2",   LiveLabel,    {2040, 4440, 3375, 375}, {12, true},     white,       green,       Centre, true, 12, {}, t::verdictSpoken},
    {"Label9",   Label,        {5640, 4560, 1695, 855}, {9, false},     white,       green,       Left,   true,  9, t::credit},
    {"Label6",   LiveLabel,    {1800,  840,  615, 375}, {12, true},     lightGreen,  green,       Left,   true,  7, {}, t::questionNumberSpoken},
    {"Label5",   Label,         {360,  840, 1335, 375}, {12, true},     lightGreen,  green,       Right,  true,  6, t::question},
    {"Label4",   LiveLabel,    {6480,  840,  615, 255}, {12, true},     lightGreen,  green,       Left,   true,  4, {}, t::errorCountSpoken},
    {"Label3",   Label,        {5040,  840, 1335, 255}, {12, true},     lightGreen,  green,       Right,  true,  2, t::errors},
    {"Label1",   LiveLabel,     {480, 1440, 6495, 855}, {15.75, false}, white,       green,       Centre, true,  0, {}, t::questionSpoken},
});
// clang-format on

// The row of a named control; a name not in the table does not compile.
consteval std::size_t indexOf(std::string_view name) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].name == name) {
            return i;
        }
    }
    throw "no control of that name";
}

// The row of a control by its name or role, for code that reads the design
// (tests and tools compare the window with it).
constexpr const ControlSpec& designOf(std::string_view name) {
    for (const ControlSpec& spec : controls) {
        if (spec.name == name) {
            return spec;
        }
    }
    throw std::invalid_argument("no control of that name");
}

// A control's name, checked against the table as it compiles.
consteval std::string_view row(std::string_view name) {
    static_cast<void>(indexOf(name));
    return name;
}

// What each control is for. The table keeps the window's own names; the rest
// of the program, its tests and tools name a control by its role.
namespace role {
inline constexpr std::string_view questionText = row("Label1");
inline constexpr std::string_view verdict = row("Label2");
inline constexpr std::string_view errorsCaption = row("Label3");
inline constexpr std::string_view errorCount = row("Label4");
inline constexpr std::string_view questionCaption = row("Label5");
inline constexpr std::string_view questionNumber = row("Label6");
inline constexpr std::string_view correctionNotice = row("Label7");
inline constexpr std::string_view capitalDigitsHint = row("Label8");
inline constexpr std::string_view creditLine = row("Label9");
inline constexpr std::string_view keepZerosHint = row("Label10");
inline constexpr std::string_view minutes = row("Label11");
inline constexpr std::string_view clockSeparator = row("Label12");
inline constexpr std::string_view seconds = row("Label13");
inline constexpr std::string_view clockHeading = row("Label14");
inline constexpr std::string_view heading = row("Label15");
inline constexpr std::string_view answerBox = row("Text1");
inline constexpr std::string_view startButton = row("Command1");
inline constexpr std::string_view checkButton = row("Command2");
inline constexpr std::string_view exitButton = row("Command3");
inline constexpr std::string_view nextButton = row("Command4");
inline constexpr std::string_view rulesButton = row("Command5");
inline constexpr std::string_view scratchpadButton = row("Command6");
} // namespace role

} // namespace windows::form1_design
