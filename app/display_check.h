#pragma once

namespace app {

// Ends the program with one plain line on standard error and status 1 when
// none of the displays that the platform choice names can be opened: no
// DISPLAY, or one with no server behind it, and no reachable Wayland
// compositor where Wayland is among the choices. Platforms it cannot judge
// (offscreen, framebuffer and the like) are left to Qt. Call it before the
// application object exists, after any default platform choice is made.
void exitUnlessADisplayOpens(int argc, char** argv);

// Until this is called, a fatal failure to open the display that slipped
// past the check still ends the program with the plain line and status 1,
// not with Qt's abort.
void displayOpened();

} // namespace app
