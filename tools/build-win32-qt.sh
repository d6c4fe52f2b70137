#!/usr/bin/env bash
# Builds, once, the static Qt for 64-bit Windows that the Windows program is
# cross-built with: Debian's own qt6-base source (the same version as the
# host's moc, rcc and uic: 6.4.2 on Debian 12, 6.8.2 on Debian 13), compiled
# with MinGW-w64 and its bundled third-party libraries, with every part the
# quiz does not use left out.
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
# shellcheck source=tools/qt-source.sh
. "$(dirname "$0")/qt-source.sh"

qt_version=$(host_qt_version)
cache_dir=${KRONTHAL_CACHE_DIR:-/var/cache/kronthal}
work_dir=${KRONTHAL_QT_WORK_DIR:-/var/tmp/kronthal-qt}
jobs=${KRONTHAL_QT_JOBS:-$(nproc)}
target=x86_64-w64-mingw32

# The configuration. Bundled libraries, static, and off what the quiz never
# touches; Widgets, Gui, Core, Test, the windows and offscreen platforms and
# the JPEG reader (the rules picture) stay.
qt_flags=(
  "${qt_static_flags[@]}"
  -DFEATURE_system_freetype=OFF
  -DFEATURE_freetype=ON -DFEATURE_jpeg=ON -DFEATURE_png=ON -DFEATURE_dbus=OFF
)
case $qt_version in
  6.4.*) qt_flags+=(
    # With OpenGL off, 6.4.2's windows plugin still compiles its software-GL
    # check unless dynamic GL is off as well; no patch to the source is needed.
    -DFEATURE_dynamicgl=OFF -DFEATURE_direct2d=OFF
    # Its DirectWrite font database, which the windows plugin of 6.4.2 uses with
    # directwrite3 alone, Qt Gui compiles only with Direct2D: off with it (the
    # plugin's default GDI font database stays).
    -DFEATURE_directwrite3=OFF
  ) ;;
  *) qt_flags+=(
    -DFEATURE_dynamicgl=OFF
    # Qt Gui 6.8 compiles its GDI font database only with DirectWrite, and
    # DirectWrite's font file loader only with Direct2D: both stay. The
    # DirectWrite font database stays off: the windows plugin keeps the GDI
    # one, as with 6.4.2.
    -DFEATURE_directwrite3=OFF
    # The style plugin of 6.8, which gives the system's look, builds its
    # Windows 11 style with a drop shadow effect, the command link button's
    # header and the application's style sheet, unguarded: graphics view
    # (whose part the effects are), the command link button and style sheets
    # on again.
    -DFEATURE_graphicsview=ON -DFEATURE_commandlinkbutton=ON -DFEATURE_style_stylesheet=ON
  ) ;;
esac
qt_flags+=(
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

# The cross compiler, the host's Qt tools and what unpacks Debian's source.
install_host_packages g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools cmake ninja-build \
  dpkg-dev xz-utils python3
src_dir=$(qt_source_dir "$qt_version" "$work_dir")

build_static_qt "$src_dir" "$work_dir/build-$key" "$prefix" mingw64.cmake "$toolchain" \
  "$jobs" "${qt_flags[@]}"
echo "$prefix" >&3
