#pragma once

#include <QIcon>

namespace windows {

// The one icon that every window of the program carries.
QIcon programIcon();

} // namespace windows
