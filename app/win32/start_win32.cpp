// The program's start on Windows. What the Linux start settles before Qt runs
// (display_check.cpp, start_environment.cpp, desktop_session.cpp) has nothing
// to do here: Qt's windows platform is the only one and always has its
// desktop, there is no session bus, window titles reach the system in UTF-16
// whatever the code page, and every Windows has a face with Cyrillic letters
// (and a program without a console has no standard error to say otherwise).
#include "desktop_session.h"
#include "display_check.h"
#include "start_environment.h"

namespace app {

void prepareForDesktop(int, char*[]) {}

void keepSessionBusFromAutolaunching() {}

void exitUnlessADisplayOpens(int, char**) {}

void displayOpened() {}

void useUtf8CharacterType() {}

void warnIfNoFontForTexts() {}

} // namespace app
