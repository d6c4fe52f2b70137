#pragma once

#include <QRect>

namespace windows {

// A window's client area at its designed place wherever it fits there with
// its frame, else at the nearest place where it does, on the screen of the
// designed place or the primary one, panels excluded; its size kept.
QRect placedOnScreen(const QRect& designed);

} // namespace windows
