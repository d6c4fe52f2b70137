#pragma once

#include <string_view>

#include <QString>
#include <QWidget>

#include "forms/form1_design.h"

namespace windows {
class Form1;
}

// What tests, benchmarks and tools do to the program's windows, as a pupil or
// a clean application would.
namespace windows::testing {

namespace role = form1_design::role;

// A control of a window by its name: a role of the main window, or a design
// name in the rules and scratchpad windows.
template <typename Widget = QWidget>
Widget* findControl(const QWidget& window, std::string_view name) {
    return window.findChild<Widget*>(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

// One key press and release per character, each carrying its character with
// no key code, as a keyboard layout delivers Cyrillic letters.
void typeCharacters(QWidget* target, const QString& text);

// The right answer to the question at a position of the drawn order.
QString expectedAnswerAt(const Form1& form, int position);

// A program that ended called QCoreApplication::exit() with no event loop
// running here; the quit request it leaves would end the next notice's modal
// loop at once. One turn of the main loop clears it.
void clearQuitRequest();

// Closes and deletes every top-level window, then clears what an ended
// program left, so the next test starts from a clean application.
void resetApplication();

} // namespace windows::testing
