#!/usr/bin/env bash
# Builds, once, the static Qt that the self-contained Linux program is built
# with: Debian's own qt6-base source (the same version as the host's moc, rcc
# and uic: 6.4.2 on Debian 12, 6.8.2 on Debian 13), compiled by the release's
# own clang (clang-14 on Debian 12, clang-19 on Debian 13) against a Debian 11
# root, so that the program needs no newer glibc than that release's and no
# Qt on the machine.
# libstdc++ and libgcc come from the root's GCC 10 and are linked in
# statically; the X11, xkbcommon, fontconfig, FreeType and D-Bus libraries
# stay the system's, which every X11 desktop has.
#
# The root and the built Qt are kept in a cache outside the clone, keyed by
# the packages, the Qt version and a hash of the configuration; the last line
# printed is Qt's folder (the linux-static preset reads it from
# KRONTHAL_LINUX_QT). A second run with the same key does nothing but print it.
#
#   KRONTHAL_CACHE_DIR   where the root and the built Qt are kept (/var/cache/kronthal)
#   KRONTHAL_QT_WORK_DIR where the source is unpacked and built (/var/tmp/kronthal-qt)
#   KRONTHAL_QT_JOBS     parallel compile jobs (the number of cores)
set -euo pipefail
# Only the folder goes to standard output, for $(...): the rest to standard error.
exec 3>&1 1>&2
[ "$(id -u)" -eq 0 ] || { echo "run as root: debootstrap, chroot and mount need it" >&2; exit 1; }
here=$(dirname "$0")
# shellcheck source=tools/qt-source.sh
. "$here/qt-source.sh"
# shellcheck source=packaging/linux/debian-root.sh
. "$here/../packaging/linux/debian-root.sh"
# shellcheck source=tools/debian-release.sh
. "$here/debian-release.sh"
[ -n "$debian_clang" ] || { echo "not a Debian release this script knows: $debian_supported" >&2; exit 1; }

qt_version=$(host_qt_version)
cache_dir=${KRONTHAL_CACHE_DIR:-/var/cache/kronthal}
work_dir=${KRONTHAL_QT_WORK_DIR:-/var/tmp/kronthal-qt}
jobs=${KRONTHAL_QT_JOBS:-$(nproc)}

# The old base: Debian 11 (glibc 2.31, GCC 10), the oldest release Debian's
# archive still has. Its development packages are what Qt is compiled and
# the program linked against.
suite=bullseye
root_packages=(
  libc6-dev libstdc++-10-dev libgcc-10-dev
  libx11-dev libx11-xcb-dev libxcb1-dev libxcb-icccm4-dev libxcb-image0-dev
  libxcb-keysyms1-dev libxcb-randr0-dev libxcb-render-util0-dev libxcb-shape0-dev
  libxcb-shm0-dev libxcb-sync-dev libxcb-xfixes0-dev libxcb-xinerama0-dev
  libxcb-xkb-dev libxcb-render0-dev libxcb-util-dev libxcb-cursor-dev libxcb-xinput-dev
  libxkbcommon-dev libxkbcommon-x11-dev libfontconfig1-dev libfreetype6-dev
  libdbus-1-dev libsm-dev libice-dev
  # Qt's AT-SPI bridge is built only where it finds this: without it a screen reader hears nothing.
  libatspi2.0-dev
  # dpkg-shlibdeps, run inside the root, takes the Debian package's dependencies
  # from these libraries' own records (cmake/self-contained.cmake).
  dpkg-dev
)

# The configuration: static, bundled zlib, PCRE2, PNG, JPEG and HarfBuzz
# (qt_static_flags); the system's FreeType (Qt's fontconfig support needs
# it), fontconfig, D-Bus (the accessibility bridge and the ibus input method
# talk over it), xcb and xkbcommon (keyboard layouts, compose keys); off what
# the quiz never touches.
qt_flags=(
  "${qt_static_flags[@]}"
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=ON -DFEATURE_fontconfig=ON
  -DFEATURE_jpeg=ON -DFEATURE_png=ON
  -DFEATURE_xcb=ON -DFEATURE_xkbcommon=ON -DFEATURE_xkbcommon_x11=ON
  -DFEATURE_dbus=ON -DFEATURE_dbus_linked=ON -DFEATURE_accessibility_atspi_bridge=ON
  -DFEATURE_glib=OFF -DFEATURE_gtk3=OFF -DFEATURE_eglfs=OFF -DFEATURE_vnc=OFF
  -DFEATURE_libudev=OFF -DFEATURE_evdev=OFF -DFEATURE_tslib=OFF -DFEATURE_mtdev=OFF
  -DFEATURE_libinput=OFF -DFEATURE_journald=OFF -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF
  -DFEATURE_linuxfb=OFF
  # Views, tab widgets and spin boxes too (the combo box and the input dialog
  # go with them). The Windows Qt keeps them: its 6.4.2 style plugin, which
  # gives the system's look, uses them unguarded.
  -DFEATURE_listview=OFF -DFEATURE_tableview=OFF -DFEATURE_treeview=OFF
  -DFEATURE_tabwidget=OFF -DFEATURE_spinbox=OFF
)

key_of() { printf '%s\n' "$@" | sha256sum | cut -c1-12; }
sysroot=$cache_dir/debian11-sysroot-$(key_of "$suite" "${root_packages[@]}")

# Every C and C++ file of Qt and of the program reads this first: it keeps
# them to the symbols of glibc 2.28 (Astra Linux 1.7's). Kept in the cache
# under a name of its contents, so that a change to it builds Qt anew.
floor_header=$cache_dir/glibc-2.28-symbols-$(sha256sum <"$here/glibc-2.28-symbols.h" | cut -c1-12).h

# The compiler's settings: the release's clang with the root as its sysroot and
# the root's GCC 10 for libstdc++ (the host's libstdc++.a was built on a newer
# glibc and would raise the program's floor).
toolchain="set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_SYSROOT $sysroot)
set(CMAKE_C_COMPILER $debian_clang)
set(CMAKE_CXX_COMPILER ${debian_clang/clang/clang++})
set(CMAKE_C_COMPILER_TARGET x86_64-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET x86_64-linux-gnu)
set(CMAKE_C_FLAGS_INIT \"--gcc-toolchain=$sysroot/usr -include $floor_header\")
set(CMAKE_CXX_FLAGS_INIT \"--gcc-toolchain=$sysroot/usr -include $floor_header\")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_\${kind}_LINKER_FLAGS_INIT \"--gcc-toolchain=$sysroot/usr -static-libstdc++ -static-libgcc\")
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} $sysroot)
set(ENV{PKG_CONFIG_LIBDIR} $sysroot/usr/lib/x86_64-linux-gnu/pkgconfig:$sysroot/usr/share/pkgconfig)"

key=$(key_of "${qt_flags[@]}" "$toolchain")
prefix=$cache_dir/qt-$qt_version-linux-static-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix" >&3
  exit 0
fi

# The compiler, debootstrap, the host's Qt tools and what unpacks Debian's source.
install_host_packages "$debian_clang" "${debian_clang/clang/lld}" debootstrap qt6-base-dev qt6-base-dev-tools cmake ninja-build \
  dpkg-dev xz-utils python3 util-linux

if [ ! -f "$sysroot.complete" ]; then
  minbase_root=$(cached_minbase_root "$cache_dir/debian11" "$suite")
  remove_root "$sysroot"
  cp -a "$minbase_root" "$sysroot"
  install_in_root "$sysroot" "${root_packages[@]}"
  relative_links "$sysroot"
  touch "$sysroot.complete"
fi

mkdir -p "$cache_dir"
[ -f "$floor_header" ] || cp "$here/glibc-2.28-symbols.h" "$floor_header"
src_dir=$(qt_source_dir "$qt_version" "$work_dir")

build_static_qt "$src_dir" "$work_dir/build-linux-$key" "$prefix" debian11-clang.cmake "$toolchain" \
  "$jobs" "${qt_flags[@]}"
echo "$prefix" >&3
