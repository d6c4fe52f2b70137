#pragma once

#include "design/control_spec.h"
#include "design/window_setup.h"

// The scratchpad as designed: a sizable window with one multi-line text box.
namespace windows::form3_design {

inline constexpr WindowSpec window{.name = "Form3",
                                   .title = "Черновик для вычислений",
                                   .clientArea = {9705, 6315, 5415, 1695},
                                   .fixedSize = false,
                                   .dialogFrame = false};

// The window's font, which the text box takes over.
inline constexpr FontSpec font{14.25, false};

// The text box keeps its place and size when the window is resized.
inline constexpr ControlSpec text{
    .name = "Text1",
    .kind = ControlKind::MultiLineEdit,
    .geometry = {120, 120, 5175, 1455},
    .font = font,
    .textColour = {},
    .background = {},
    .alignment = TextAlignment::Left,
    .visibleAtStart = true,
    .tabIndex = 0,
    .text = {},
    .spoken = {"Черновик", "Поле для записей и вычислений"},
};

} // namespace windows::form3_design
