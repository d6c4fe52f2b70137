// The program's start on Windows. What the Linux start settles before Qt runs
// (address_space_linux.cpp, desktop_session.cpp, start_environment.cpp,
// failure_lines.cpp) has nothing to do here: Windows limits no program's
// address space as ulimit -v does, and its heap reserves nothing per thread,
// Qt's windows platform is the only one and always has its desktop, there is
// no session bus, window titles reach the system in UTF-16 whatever the code
// page, every Windows has a face with Cyrillic letters, a program without a
// console has no standard error to tell a failure on, and there are no X
// resources.
#include "address_space.h"
#include "desktop_session.h"
#include "failure_lines.h"
#include "start_environment.h"

namespace app {

bool fitIntoAddressSpace() {
    return true;
}

void prepareForDesktop() {}

void keepSessionBusFromAutolaunching() {}

void tellFailuresInOneLine() {}

void applicationBuilt() {}

void useUtf8CharacterType() {}

void readXResourcesOnce() {}

void warnIfNoFontForTexts() {}

} // namespace app
