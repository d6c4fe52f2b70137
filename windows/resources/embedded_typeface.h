#pragma once

namespace windows {

// Adds the faces that the program carries inside (the self-contained Linux
// build carries Liberation Sans, drawn to Arial's metrics), read where the
// program is mapped, and lets them stand for the controls' typeface wherever
// the system has no face of that name and does not already draw it with them,
// so that the windows need no font package. A build without them does nothing
// here. Call once the application object exists.
void useEmbeddedTypeface();

} // namespace windows
