#include "platform/read_ahead.h"

#include <sys/mman.h>
#include <unistd.h>

namespace windows {

void readAhead(const void* data, qsizetype size) {
    const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<quintptr>(data) & ~(page - 1);
    const auto end = reinterpret_cast<quintptr>(data) + static_cast<quintptr>(size);
    // Only a hint: where the system does not take it, the pages come as touched.
    posix_madvise(reinterpret_cast<void*>(first), end - first, POSIX_MADV_WILLNEED);
}

} // namespace windows
