"""A minimal X11 client, standard library only, that watches a display for the
moment a new top-level window has been mapped and painted.

It speaks the core protocol and the DAMAGE extension over the display's Unix
socket. The damage object sits on the root window and is created before the
measured program starts, so no paint can slip past it: the server reports every
rectangle drawn anywhere on the screen, a client's put-image into its window
included, as soon as it executes the request.
"""

import socket
import struct

# Core protocol numbers.
_CHANGE_WINDOW_ATTRIBUTES = 2
_QUERY_EXTENSION = 98
_CW_EVENT_MASK = 0x800
_SUBSTRUCTURE_NOTIFY_MASK = 0x80000
_CREATE_NOTIFY = 16
_MAP_NOTIFY = 19
_CONFIGURE_NOTIFY = 22

# DAMAGE extension numbers.
_DAMAGE_QUERY_VERSION = 0
_DAMAGE_CREATE = 1
_REPORT_RAW_RECTANGLES = 0


def _pad(length):
    return (4 - length % 4) % 4


class Rect:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def clipped_to(self, other):
        left, top = max(self.x, other.x), max(self.y, other.y)
        right = min(self.x + self.width, other.x + other.width)
        bottom = min(self.y + self.height, other.y + other.height)
        if right <= left or bottom <= top:
            return None
        return Rect(left, top, right - left, bottom - top)


class Coverage:
    """Which pixels of a window's rectangle have been drawn at least once."""

    def __init__(self, area):
        self.area = area
        self._rows = [bytearray(area.width) for _ in range(area.height)]
        self._missing = area.width * area.height

    def add(self, rect):
        part = rect.clipped_to(self.area)
        if part is None:
            return
        left = part.x - self.area.x
        for row in self._rows[part.y - self.area.y : part.y - self.area.y + part.height]:
            newly = row.count(0, left, left + part.width)
            row[left : left + part.width] = b"\x01" * part.width
            self._missing -= newly

    @property
    def complete(self):
        return self._missing == 0


class DamageWatcher:
    """Connects to a display and reports screen events as small tuples."""

    def __init__(self, display_number):
        self._socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._socket.connect(f"/tmp/.X11-unix/X{display_number}")
        self._buffer = b""
        self._set_up_connection()
        self._damage_opcode, self._damage_event = self._query_extension(b"DAMAGE")
        self._request(self._damage_opcode, _DAMAGE_QUERY_VERSION, struct.pack("<II", 1, 1))
        self._read_reply()
        damage_id = self._id_base | 1
        self._request(self._damage_opcode, _DAMAGE_CREATE,
                      struct.pack("<IIB3x", damage_id, self.root, _REPORT_RAW_RECTANGLES))
        self._request(_CHANGE_WINDOW_ATTRIBUTES, 0,
                      struct.pack("<III", self.root, _CW_EVENT_MASK, _SUBSTRUCTURE_NOTIFY_MASK))
        # A round trip, so the server holds both before the program starts.
        self._query_extension(b"DAMAGE")

    def fileno(self):
        return self._socket.fileno()

    def close(self):
        self._socket.close()

    def pending_events(self):
        """Reads what has arrived and returns its events: ('geometry', window, Rect),
        ('map', window) for top-level windows and ('damage', Rect) in screen
        coordinates."""
        chunk = self._socket.recv(65536)
        if not chunk:
            raise ConnectionError("the X server closed the connection")
        self._buffer += chunk
        events = []
        while len(self._buffer) >= 32:
            packet, self._buffer = self._buffer[:32], self._buffer[32:]
            event = self._decode(packet)
            if event is not None:
                events.append(event)
        return events

    def _decode(self, packet):
        code = packet[0] & 0x7F
        if code == self._damage_event:
            x, y, width, height = struct.unpack_from("<hhHH", packet, 16)
            return ("damage", Rect(x, y, width, height))
        if code in (_CREATE_NOTIFY, _CONFIGURE_NOTIFY):
            window_offset, rect_offset = (8, 12) if code == _CREATE_NOTIFY else (8, 16)
            (window,) = struct.unpack_from("<I", packet, window_offset)
            x, y, width, height = struct.unpack_from("<hhHH", packet, rect_offset)
            return ("geometry", window, Rect(x, y, width, height))
        if code == _MAP_NOTIFY:
            event_window, window, override_redirect = struct.unpack_from("<IIB", packet, 4)
            if event_window == self.root and not override_redirect:
                return ("map", window)
        return None

    def _set_up_connection(self):
        self._socket.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        head = self._read_exactly(8)
        status, _, _, _, length = struct.unpack("<BBHHH", head)
        body = self._read_exactly(length * 4)
        if status != 1:
            raise ConnectionError(f"X connection refused: {body!r}")
        self._id_base = struct.unpack_from("<I", body, 4)[0]
        vendor_length, _, _, format_count = struct.unpack_from("<HHBB", body, 16)
        screens = 32 + vendor_length + _pad(vendor_length) + 8 * format_count
        (self.root,) = struct.unpack_from("<I", body, screens)

    def _query_extension(self, name):
        payload = struct.pack("<Hxx", len(name)) + name + b"\0" * _pad(len(name))
        self._request(_QUERY_EXTENSION, 0, payload)
        reply = self._read_reply()
        present, opcode, first_event = struct.unpack_from("<BBB", reply, 8)
        if not present:
            raise RuntimeError(f"the X server lacks the {name.decode()} extension")
        return opcode, first_event

    def _request(self, opcode, data, payload):
        length = 1 + len(payload) // 4
        self._socket.sendall(struct.pack("<BBH", opcode, data, length) + payload)

    def _read_reply(self):
        while True:
            packet = self._read_exactly(32)
            if packet[0] == 0:
                raise RuntimeError(f"X error {packet[1]} for request {packet[10]}")
            if packet[0] == 1:
                (extra,) = struct.unpack_from("<I", packet, 4)
                return packet + self._read_exactly(extra * 4)

    def _read_exactly(self, size):
        while len(self._buffer) < size:
            chunk = self._socket.recv(65536)
            if not chunk:
                raise ConnectionError("the X server closed the connection")
            self._buffer += chunk
        data, self._buffer = self._buffer[:size], self._buffer[size:]
        return data
