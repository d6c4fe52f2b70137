#include "platform/read_ahead.h"

namespace windows {

// The Windows program carries no faces (it draws with the system's Arial),
// so nothing of its image is asked for ahead.
void readAhead(const void*, qsizetype) {}

} // namespace windows
