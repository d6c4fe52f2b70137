#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

namespace windows {

// Where a window's client area goes so that the window, its frame included,
// lies wholly inside an area of the screen: at its own place when it fits
// there, else moved the least that brings it inside. A window larger than the
// area keeps the top-left corner of its frame, and so its title bar, inside.
QPoint placeInside(const QRect& client, const QMargins& frame, const QRect& area);

} // namespace windows
