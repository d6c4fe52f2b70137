#pragma once

#include <QFont>
#include <QWidget>

#include "design/control_spec.h"

namespace windows {

// The typeface at a size and weight of the design.
QFont designFont(const FontSpec& spec);

// Creates one control of a design as a child of the window, at its place in
// pixels for the given logical dpi, with its font, colours, text and
// visibility at the start. The caller sets the tab order.
QWidget* createControl(const ControlSpec& spec, QWidget* window, qreal dpi);

} // namespace windows
