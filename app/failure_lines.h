#pragma once

namespace app {

// The failures a teacher meets on a broken machine, each told on standard
// error in one Russian line with Qt's own words after it: no display could be
// opened, the display went away, or memory was too short for Qt's helper
// threads or for an allocation nothing catches. The program then ends with
// status 1; Qt's other messages pass on unchanged. Call before the application object is made.
void tellFailuresInOneLine();

// The application object is built: Qt's messages held back meanwhile pass on,
// and a later fatal error that is none of the above is Qt's own again.
void applicationBuilt();

} // namespace app
