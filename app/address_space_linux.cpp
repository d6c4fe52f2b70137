#include "address_space.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>

namespace app {

std::optional<std::string> addressSpaceRefusal(std::optional<std::uint64_t> limitBytes) {
    if (!limitBytes || *limitBytes / 1024 >= leastAddressSpaceKiB) {
        return std::nullopt;
    }
    return "kronthal: не хватает памяти: адресное пространство программы ограничено " +
           std::to_string(*limitBytes / 1024) + " КиБ (ulimit -v), а ей нужно не меньше " +
           std::to_string(leastAddressSpaceKiB) + " КиБ.\n";
}

bool fitIntoAddressSpace() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return true;
    }
    if (const auto refusal = addressSpaceRefusal(limit.rlim_cur)) {
        std::fputs(refusal->c_str(), stderr);
        return false;
    }
    mallopt(M_ARENA_MAX, 1);
    return true;
}

} // namespace app
