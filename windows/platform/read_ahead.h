#pragma once

#include <QtGlobal>

namespace windows {

// Asks the system to read the pages that hold the given bytes of the
// program's own image from the disk now, in long reads, rather than one
// page at a time as they are first touched. Returns at once.
void readAhead(const void* data, qsizetype size);

} // namespace windows
