#pragma once

#include <string_view>

#include <QString>
#include <QtGlobal>

#include "design/units.h"

class QWidget;

namespace windows {

// UTF-8 text of a design as Qt's string.
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What every window of the program states about itself.
struct WindowSpec {
    std::string_view name;
    std::string_view title;
    TwipsRect clientArea; // the client area's place on the screen and its size
    bool fixedSize;
    bool dialogFrame; // presented as a dialog, though no window owns it
};

// Names, titles and places a top-level window that deletes itself when it
// closes, with the program's icon: at its designed place wherever it fits on
// the screen, else moved the least that brings it onto the screen, its size
// kept. Returns the logical dpi it was laid out for. Whenever a screen
// changes its size, comes or goes, every open window that no longer lies
// wholly on a screen is placed again by the same rule.
// The window is an ordinary top-level window even with a dialog frame: a
// dialog without an owner is made transient for the whole program by the
// toolkit, and window managers then keep it above the main window.
qreal setUpWindow(QWidget& window, const WindowSpec& spec);

// Whether a widget is one of the windows set up above, and one with a dialog
// frame: the program's own, as against Qt's notices and menus.
bool isProgramWindow(const QWidget& widget);
bool hasDialogFrame(const QWidget& widget);

} // namespace windows
