#pragma once

namespace windows {

// From now on, whenever a screen changes its size or free area, comes or
// goes, every open window that no longer lies wholly on a screen is placed
// again by the rule it opened by (placedOnScreen). Installed once, however
// many windows ask.
void refitWhenScreensChange();

} // namespace windows
