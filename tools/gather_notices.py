#!/usr/bin/env python3
"""Writes the licence notices of the code that a static Qt and MinGW-w64 put
into the program, from their sources as they ship them, into the folder of
the Debian release those sources are from (packaging/notices/debian-13/):

    tools/gather_notices.py QT_SOURCE MINGW_W64_SOURCE OUT_DIR

QT_SOURCE is Debian's qt6-base source unpacked (tools/build-win32-qt.sh and
tools/build-linux-qt.sh leave it in /var/tmp/kronthal-qt), MINGW_W64_SOURCE
Debian's mingw-w64 source (apt-get source mingw-w64). Each notice of Qt's
bundled code is made from the qt_attribution.json entries Qt keeps beside
that code: their names, versions, copyright lines and licence files,
verbatim. Qt's LGPL text, the same for every Qt 6, goes to OUT_DIR's parent.
Run it again when either source changes version, and give the folder's
base.cmake the versions; which notice goes with which build is
packaging/notices/notices.cmake's.
"""
import json
import pathlib
import re
import sys

# notice file: the Ids of Qt's attribution entries it covers.
QT_NOTICES = {
    "freetype.txt": ["freetype", "freetype-zlib", "freetype-bdf", "freetype-pcf", "grayraster"],
    "harfbuzz.txt": ["harfbuzz-ng"],
    "libpng.txt": ["libpng"],
    "libjpeg-turbo.txt": ["libjpeg"],
    "zlib.txt": ["zlib"],
    "pcre2.txt": ["pcre2", "pcre2-sljit"],
    "md4c.txt": ["md4c"],
    "double-conversion.txt": ["doubleconversion"],
    "tinycbor.txt": ["tinycbor"],
    "blake2.txt": ["blake2"],
    "sha3-keccak.txt": ["sha3_keccak", "sha3_endian"],
    "sha2-rfc6234.txt": ["rfc6234"],
    "sha1.txt": ["sha1"],
    "md5.txt": ["md5"],
    "md4.txt": ["md4"],
    "siphash.txt": ["siphash"],
    "easing.txt": ["easing"],
    "unicode.txt": ["unicode-character-database", "unicode-cldr"],
    "image-scaling.txt": ["smooth-scaling-algorithm"],
    "x-region.txt": ["xserverhelper"],
    "srgb-icc-profile.txt": ["icc-sRGB-color-profile"],
    "adobe-glyph-list.txt": ["aglfn"],
    "forkfd.txt": ["forkfd"],
    "xcb-xinput.txt": ["xcb-xinput"],
}

# What a licence asks to be said in so many words in the documentation of a
# program that uses the code; put at the top of its notice.
CREDITS = {
    # The year is the newest of FreeType's own copyright lines.
    "freetype.txt": "Portions of this software are copyright © {year} The FreeType Project "
                    "(www.freetype.org). All rights reserved.",
    "libjpeg-turbo.txt": "This software is based in part on the work of the Independent JPEG Group.",
}

# MinGW-w64's runtime, linked into every program it builds: notice file, its
# title and the files of the mingw-w64 source it is made of.
MINGW_NOTICES = {
    "mingw-w64-runtime.txt": ("The MinGW-w64 runtime (start-up code and C library parts)",
                              ["COPYING.MinGW-w64-runtime/COPYING.MinGW-w64-runtime.txt"]),
    "winpthreads.txt": ("winpthreads, MinGW-w64's POSIX threads library",
                        ["mingw-w64-libraries/winpthreads/COPYING"]),
}


def attributions(qt_source):
    """Every qt_attribution.json entry of Qt's library code, by its Id in
    lower case (Qt 6.8 spells the sRGB profile's Id in lower case, 6.4 not)."""
    entries = {}
    for path in sorted(qt_source.glob("src/**/qt_attribution.json")):
        # Qt's files hold line breaks inside strings and repeat keys: the
        # lenient parser keeps the last value, as Qt's own tool does.
        data = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            entries[entry["Id"].lower()] = (path.parent, entry)
    return entries


def licence_files(entry):
    if "LicenseFiles" in entry:
        return entry["LicenseFiles"]
    return [entry["LicenseFile"]] if entry.get("LicenseFile") else []


def copyright_text(entry):
    """An entry's copyright lines: a text, or from Qt 6.8 on also a list of lines."""
    lines = entry.get("Copyright", "")
    return "\n".join(lines) if isinstance(lines, list) else lines


def qt_notice(qt_source, entries, name, ids):
    first_dir, first = entries[ids[0].lower()]
    version = first.get("Version", "")
    # A version is a release or a commit of the upstream repository.
    kind = "commit" if re.fullmatch(r"[0-9a-f]{40}", version) else "version"
    title = first["Name"] + (f", {kind} {version}" if version else "")
    parts = [title, "", f"In Debian's {qt_source.resolve().name} source, "
             f"{first_dir.relative_to(qt_source)}: {first.get('QtUsage', '').strip()}"]
    if name in CREDITS:
        years = re.findall(r"\b(?:19|20)[0-9][0-9]\b", copyright_text(first))
        parts += ["", CREDITS[name].format(year=max(years, default=""))]
    for entry_id in ids:
        folder, entry = entries[entry_id.lower()]
        parts += ["", "=" * 72, entry["Name"]]
        if entry.get("Homepage"):
            parts.append(entry["Homepage"])
        copyright_lines = copyright_text(entry)
        if entry.get("CopyrightFile"):
            copyright_lines = (folder / entry["CopyrightFile"]).read_text(encoding="utf-8")
        if copyright_lines.strip():
            parts += ["", copyright_lines.strip()]
        if entry.get("License"):
            parts += ["", "Licence: " + entry["License"]]
        for licence in licence_files(entry):
            parts += ["", "-" * 72, f"{licence}:", "",
                      (folder / licence).read_text(encoding="utf-8").strip()]
    return "\n".join(parts) + "\n"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    qt_source, mingw_source, out = (pathlib.Path(arg) for arg in sys.argv[1:])
    entries = attributions(qt_source)
    for name, ids in QT_NOTICES.items():
        (out / name).write_text(qt_notice(qt_source, entries, name, ids), encoding="utf-8")
    lgpl = (qt_source / "LICENSES" / "LGPL-3.0-only.txt").read_text(encoding="utf-8")
    (out.parent / "qt-lgpl-3.0.txt").write_text(lgpl.replace("\r\n", "\n"), encoding="utf-8")
    for name, (title, files) in MINGW_NOTICES.items():
        texts = [(mingw_source / f).read_text(encoding="utf-8").strip() for f in files]
        where = f"In {mingw_source.resolve().name}, the source of Debian's mingw-w64: " + ", ".join(files) + "."
        (out / name).write_text("\n\n".join([title, where] + texts) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
