#include "design/scoped_default_font.h"

#include <QGuiApplication>
#include <QtGui/private/qguiapplication_p.h>

namespace windows {

// QGuiApplication::setFont would do, but marks the font as the program's own
// for good: a font change on the desktop would then no longer reach the
// program (Qt 6.4). The font behind QFont() is swapped in place instead.
ScopedDefaultFont::ScopedDefaultFont(const QFont& font)
    : desktops_(QGuiApplication::font()) {
    *QGuiApplicationPrivate::app_font = font;
}

ScopedDefaultFont::~ScopedDefaultFont() {
    *QGuiApplicationPrivate::app_font = desktops_;
}

} // namespace windows
