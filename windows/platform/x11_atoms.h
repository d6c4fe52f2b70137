#pragma once

#include <xcb/xcb.h>

namespace windows {

// The X server's atom for a name, interned if it is new; XCB_ATOM_NONE when
// the server does not answer.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

} // namespace windows
