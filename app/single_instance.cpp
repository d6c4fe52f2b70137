#include "single_instance.h"

#include <cstdio>

#include <QtGlobal>

namespace app {
namespace {

using namespace std::chrono_literals;

static_assert(firstStartPatience == 30s, "unansweredClaim names the patience in seconds");

// How often a waiting start looks again whether the holder has ended or
// shows its window.
constexpr std::chrono::milliseconds lookAgain = 50ms;

// For the checks of starts made while another starts (tests/desktop), which
// must know where a start stands: with KRONTHAL_CHECK_START_STEPS set, a
// start says "waiting" on standard output when another start holds the test,
// and "held" once it holds it itself; it then waits, before it builds its
// window, until its standard input gives a character or ends.
const bool checksFollowSteps = qEnvironmentVariableIsSet("KRONTHAL_CHECK_START_STEPS");

void tellChecks(const char* step) {
    if (checksFollowSteps) {
        std::puts(step);
        std::fflush(stdout);
    }
}

Claim held() {
    tellChecks("held");
    if (checksFollowSteps) {
        std::getchar();
    }
    return Claim::held;
}

} // namespace

Claim SingleInstance::claim() {
    if (door_->enter()) {
        return held();
    }
    tellChecks("waiting");
    const QDeadlineTimer deadline(firstStartPatience);
    for (;;) {
        if (door_->askHolder(deadline)) {
            return Claim::broughtForward;
        }
        if (door_->takeOver(lookAgain)) {
            return held();
        }
        if (deadline.hasExpired()) {
            return Claim::unanswered;
        }
    }
}

} // namespace app
