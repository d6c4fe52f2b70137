#!/usr/bin/env bash
# Builds, once, the static Qt for 64-bit Windows that the Windows program is
# cross-built with: Debian's own qt6-base source (the same 6.4.2 as the host's
# moc, rcc and uic), compiled with MinGW-w64 and its bundled third-party
# libraries, with every part the quiz does not use left out.
#
# It installs into a cache outside the clone, keyed by the Qt version and a
# hash of the configuration, and prints that folder's path on its last line
# (the win32 preset reads it from KRONTHAL_WIN32_QT). A second run with
# the same key does nothing but print it.
#
#   KRONTHAL_CACHE_DIR   where the built Qt is kept (/var/cache/kronthal)
#   KRONTHAL_QT_WORK_DIR where the source is unpacked and built (/var/tmp/kronthal-qt)
#   KRONTHAL_QT_JOBS     parallel compile jobs (the number of cores)
set -euo pipefail
# Only the folder goes to standard output, for $(...): the rest to standard error.
exec 3>&1 1>&2

qt_version=6.4.2
cache_dir=${KRONTHAL_CACHE_DIR:-/var/cache/kronthal}
work_dir=${KRONTHAL_QT_WORK_DIR:-/var/tmp/kronthal-qt}
jobs=${KRONTHAL_QT_JOBS:-$(nproc)}
target=x86_64-w64-mingw32

# The configuration. Bundled libraries, static, and off what the quiz never
# touches; Widgets, Gui, Core, Test, the windows and offscreen platforms and
# the JPEG reader (the rules picture) stay.
qt_flags=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_freetype=ON -DFEATURE_jpeg=ON -DFEATURE_png=ON -DFEATURE_gif=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_vulkan=OFF
  # With OpenGL off, 6.4.2's windows plugin still compiles its software-GL
  # check unless dynamic GL is off as well; no patch to the source is needed.
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_direct2d=OFF
  # Its DirectWrite font database, which the windows plugin of 6.4.2 uses with
  # directwrite3 alone, Qt Gui compiles only with Direct2D: off with it (the
  # plugin's default GDI font database stays).
  -DFEATURE_directwrite3=OFF
  # Debian's source leaves out the Wacom header the windows plugin's tablet
  # support includes.
  -DFEATURE_tabletevent=OFF
)

# The cross compiler's settings, part of the key like the flags.
toolchain="set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER ${target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${target}-g++-posix)
set(CMAKE_RC_COMPILER ${target}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)"

key=$(printf '%s\n' "${qt_flags[@]}" "$toolchain" | sha256sum | cut -c1-12)
prefix=$cache_dir/qt-$qt_version-mingw64-static-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix" >&3
  exit 0
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt_get=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900)

# The cross compiler, the host's Qt tools and what unpacks Debian's source.
tools=(g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev xz-utils python3)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${apt_get[@]}" update -q
  "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi

# Source entries for the Debian archive this machine is configured with: every
# binary entry of the release's suites, repeated as a source entry.
enable_source_entries() {
  local codename list=/etc/apt/sources.list.d/kronthal-deb-src.sources
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  [ -f "$list" ] && return 0
  local entries
  entries=$(python3 - "$codename" <<'EOF'
import glob, re, sys
codename = sys.argv[1]
out = []
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r"\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)", line)
        if m and m.group(3).startswith(codename):
            opts = m.group(1) or ""
            signed = re.search(r"signed-by=(\S+?)[\s\]]", opts)
            stanza = ["Types: deb-src", "URIs: " + m.group(2), "Suites: " + m.group(3),
                      "Components: " + m.group(4).split("#")[0].strip()]
            if signed:
                stanza.append("Signed-By: " + signed.group(1))
            out.append("\n".join(stanza))
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for block in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in block.splitlines():
            if line.startswith("#") or ":" not in line:
                continue
            name, value = line.split(":", 1)
            fields[name.strip().lower()] = value.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes") == "no":
            continue
        suites = [s for s in fields.get("suites", "").split() if s.startswith(codename)]
        if not suites:
            continue
        stanza = ["Types: deb-src", "URIs: " + fields["uris"], "Suites: " + " ".join(suites),
                  "Components: " + fields.get("components", "main")]
        if "signed-by" in fields:
            stanza.append("Signed-By: " + fields["signed-by"])
        out.append("\n".join(stanza))
print("\n\n".join(out))
EOF
)
  [ -n "$entries" ] || { echo "no Debian $codename entry in the apt configuration" >&2; exit 1; }
  printf '# Source entries for building Qt for Windows (tools/build-win32-qt.sh)\n%s\n' \
    "$entries" | "${sudo[@]}" tee "$list" >/dev/null
  "${apt_get[@]}" update -q
}

mkdir -p "$work_dir"
src_dir=$(find "$work_dir" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n1)
if [ -z "$src_dir" ]; then
  enable_source_entries
  (cd "$work_dir" && apt-get source -q qt6-base)
  src_dir=$(find "$work_dir" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n1)
  [ -n "$src_dir" ] || { echo "apt's qt6-base is not Qt $qt_version, the host tools' version" >&2; exit 1; }
fi

# Kept in the prefix: Qt's own qt.toolchain.cmake loads it again for every
# program built with this Qt.
build_dir=$work_dir/build-$key
mkdir -p "$build_dir"
"${sudo[@]}" mkdir -p "$prefix"
printf '%s\n' "$toolchain" | "${sudo[@]}" tee "$prefix/mingw64.cmake" >/dev/null

cmake -G Ninja -S "$src_dir" -B "$build_dir" \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${qt_flags[@]}"
cmake --build "$build_dir" --parallel "$jobs"
"${sudo[@]}" cmake --install "$build_dir"
"${sudo[@]}" touch "$prefix/.complete"
echo "$prefix" >&3
