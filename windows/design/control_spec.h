#pragma once

#include <optional>
#include <string_view>

#include <QtGlobal>

#include "design/units.h"

namespace windows {

enum class ControlKind {
    Label,
    LiveLabel,      // a label whose text changes while the program runs
    StandardButton, // an ordinary push button in the system's colours
    FilledButton,   // a flat push button filled with its background colour
    LineEdit,       // a one-line text box
    MultiLineEdit,  // a multi-line text box without scroll bars
};

enum class TextAlignment { Left, Centre, Right };

struct FontSpec {
    qreal points;
    bool bold;
};

// What a screen reader says of a control beyond its caption. A live label's
// name is its text; a prefixed one is announced as "name: text".
struct Spoken {
    std::string_view name;
    std::string_view description;
    bool prefixed = false;
};

// One row of a window's design. Colours are 0x00BBGGRR; none means the
// system's colour for that element.
struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    TwipsRect geometry;
    FontSpec font;
    std::optional<quint32> textColour;
    std::optional<quint32> background;
    TextAlignment alignment;
    bool visibleAtStart;
    int tabIndex;
    std::string_view text; // caption or text at the start, UTF-8
    Spoken spoken = {};
};

// The most characters a text box holds: far more than a pupil types in a
// lesson, yet few enough that laying out even one unbroken line of them
// stays quick. A longer paste is cut to what still fits.
inline constexpr int textBoxCapacity = 32767;

// The text colour of a filled button whose design leaves it to the system:
// black, the system's button text in the colour scheme the fills were chosen
// against. A dark desktop theme's light button text would be barely readable
// on them.
inline constexpr quint32 systemTextOnFill = 0x00000000;

// Every control shows its text in this typeface.
inline constexpr std::string_view controlTypeface = "Arial";

} // namespace windows
