#pragma once

#include <string_view>

#include <QString>

#include "test_state.h"

class QWidget;

namespace windows {

// What a press of each test button does now (quiz::checkPress and its
// neighbours decide it), in words for a screen reader: the same button ends
// the program, refuses or shows the grade depending on how far the test has
// come.
struct ButtonDescriptions {
    std::string_view check;
    std::string_view exit;
    std::string_view next;
};

ButtonDescriptions describeButtons(const quiz::TestState& state);

struct TestButtons {
    QWidget* check;
    QWidget* exit;
    QWidget* next;
};

// Gives each button its description for the state, telling assistive
// technology only of those that change.
void describeButtons(const quiz::TestState& state, const TestButtons& buttons);

// What the main window shows, as a screen reader says it.
struct OnShow {
    QString question;
    QString hint;
    QString minutes;
    QString seconds;
};

// The question on show with its hint, the error count and the time, for
// Orca's "where am I" in the answer box; empty before the test starts.
QString describeSituation(const quiz::TestState& state, const OnShow& shown);

} // namespace windows
