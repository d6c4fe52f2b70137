#include "design/scoped_default_font.h"

#include <QGuiApplication>
#include <QtGui/private/qguiapplication_p.h>

namespace windows {

// Qt's private interface, for want of a public one: QGuiApplication::setFont
// would do, but marks the font as the program's own for good, and a font
// change on the desktop would then no longer reach the program (Qt 6.4.2;
// no public call undoes it). What is needed is the application's font object
// itself, QGuiApplicationPrivate::app_font, swapped in place; it is the same
// from Qt 6.4 to 6.11. Without it the answer box is first laid out in the
// desktop's font, a font engine that nothing shows, at every start.
ScopedDefaultFont::ScopedDefaultFont(const QFont& font)
    : desktops_(QGuiApplication::font()) {
    *QGuiApplicationPrivate::app_font = font;
}

ScopedDefaultFont::~ScopedDefaultFont() {
    *QGuiApplicationPrivate::app_font = desktops_;
}

} // namespace windows
