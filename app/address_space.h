#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The least address space, in KiB as `ulimit -v` counts it, that the program
// is started in. Measured under `ulimit -v` on Debian 12 and 13 (Qt 6.4 and
// 6.8), with Qt's own style and with GTK's theme, it needs about 140 MiB; the
// rest is room for other machines' libraries, graphics drivers above all.
inline constexpr std::uint64_t leastAddressSpaceKiB = 192 * 1024;

// The line that refuses a start whose address space is limited to
// LIMIT_BYTES, or nothing when the limit leaves room enough or there is none.
std::optional<std::string> addressSpaceRefusal(std::optional<std::uint64_t> limitBytes);

// Readies the program for a limit on its address space (`ulimit -v`, which
// kiosk and terminal-server set-ups set) before any thread exists. With no
// limit, nothing changes. Under one, glibc would give every thread that
// allocates a heap of its own, reserving 64 MiB of address space for each;
// where that reservation fails, each of the thread's allocations takes pages
// of its own, and the limit runs out at once inside Qt's, GLib's or
// fontconfig's code, which does not survive a failed allocation. So every
// thread allocates from the one main heap instead, and a limit below what
// the program needs even then is refused in one line on standard error:
// false, and the program ends with status 1.
bool fitIntoAddressSpace();

} // namespace app
