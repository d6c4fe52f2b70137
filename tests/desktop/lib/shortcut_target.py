#!/usr/bin/env python3
"""Prints the file a Windows shortcut (.lnk) opens, as Windows follows it: by
its item list ([MS-SHLLINK] 2.2), the drive and then each folder's and the
file's long name, which the item's extension block keeps in UTF-16, so that a
name outside ASCII stays whole ("Кронталь"; the ANSI names beside it may be
"????????").

    shortcut_target.py SHORTCUT.lnk"""
import struct
import sys

HAS_TARGET_ID_LIST = 0x1


def long_name(item):
    """The long name of a folder's or a file's item: the last UTF-16 string
    of its extension block, which the item's last two bytes find."""
    (at,) = struct.unpack_from("<H", item, len(item) - 2)
    text = item[at:-2]
    if at < 4 or not text.endswith(b"\x00\x00"):
        raise ValueError("an item of the shortcut has no long name")
    end = len(text) - 2
    begin = end - 2
    while begin >= 0 and text[begin:begin + 2] != b"\x00\x00":
        begin -= 2
    return text[begin + 2:end].decode("utf-16-le")


def target(shortcut):
    with open(shortcut, "rb") as stream:
        data = stream.read()
    if data[:4] != b"\x4c\x00\x00\x00":
        raise ValueError("not a shortcut")
    (flags,) = struct.unpack_from("<I", data, 0x14)
    if not flags & HAS_TARGET_ID_LIST:
        raise ValueError("the shortcut has no item list")
    (list_size,) = struct.unpack_from("<H", data, 0x4C)
    items, offset = [], 0x4E
    while offset < 0x4E + list_size:
        (size,) = struct.unpack_from("<H", data, offset)
        if size == 0:
            break
        items.append(data[offset:offset + size])
        offset += size
    # The computer, the drive ("/C:\" after the type byte), then the names.
    drive = items[1][3:].split(b"\x00")[0].decode("ascii")
    return drive + "\\".join(long_name(item) for item in items[2:])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    print(target(sys.argv[1]))
