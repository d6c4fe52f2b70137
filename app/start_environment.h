#pragma once

namespace app {

// With no session bus to join, nothing may start one on the program's behalf:
// a bus autolaunched for it would outlive it. Call before the application
// object exists.
void keepSessionBusFromAutolaunching();

// Text handed to the system in the locale's encoding (the legacy window name
// is) must be able to carry Cyrillic, also when the locale is plain C. Call
// after the application object has set the locale from the environment.
void useUtf8CharacterType();

// Has Xlib read the user's X resources once. Where the X server holds none
// and the home folder has no .Xdefaults, Xlib keeps no database and reads the
// files again at every look-up: seven times each while the cursor theme is
// found (libX11 1.8), each a round trip on a network home. Call after the
// application object exists and before any window is shown.
void readXResourcesOnce();

// Says on standard error when no installed font can show the program's
// Russian texts; the windows open all the same.
void warnIfNoFontForTexts();

} // namespace app
