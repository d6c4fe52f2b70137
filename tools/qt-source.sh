# shellcheck shell=bash
# Sourced by the scripts that build a static Qt from Debian's own qt6-base
# source (tools/build-win32-qt.sh, tools/build-linux-qt.sh): apt as root,
# the host packages they need, source entries for the archive this machine's
# apt is configured with, and the unpacked source.
# shellcheck source=packaging/linux/apt-archive.sh
. "$(dirname "${BASH_SOURCE[0]}")/../packaging/linux/apt-archive.sh"

# The settings both static Qts start with: the libraries alone, static, with
# Qt's own copies of zlib, PCRE2, libpng, libjpeg and HarfBuzz built in.
# shellcheck disable=SC2034  # the sourcing scripts' to use
qt_static_flags=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF
  # Off what the quiz never uses: fewer files to compile on a new machine (CI
  # builds both Qts within its time) and a smaller program. Turning a feature
  # off also turns off every feature that needs it; the message box, line
  # edit, plain text edit, labels, buttons, menus and accessibility stay. In
  # 6.4.2 the main window must stay too: Widgets' compat/removed_api.cpp
  # includes the tool bar's header unguarded.
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_vulkan=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_gif=OFF
  -DFEATURE_mimetype=OFF -DFEATURE_pdf=OFF -DFEATURE_movie=OFF -DFEATURE_picture=OFF
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_systemtrayicon=OFF -DFEATURE_filesystemmodel=OFF -DFEATURE_proxymodel=OFF
  -DFEATURE_stringlistmodel=OFF
  -DFEATURE_datawidgetmapper=OFF -DFEATURE_graphicsview=OFF
  -DFEATURE_mdiarea=OFF -DFEATURE_style_stylesheet=OFF -DFEATURE_textbrowser=OFF
  -DFEATURE_syntaxhighlighter=OFF -DFEATURE_colordialog=OFF -DFEATURE_progressdialog=OFF
  -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF -DFEATURE_toolbox=OFF
  -DFEATURE_keysequenceedit=OFF -DFEATURE_splashscreen=OFF
  -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_splitter=OFF -DFEATURE_commandlinkbutton=OFF
)

# The Qt version of this release's qt6-base, which the host's moc, rcc and uic
# are (6.4.2 on Debian 12, 6.8.2 on Debian 13): the static Qt is built from
# the same source, since its build runs those tools. Read from the installed
# tools, else from apt's candidate.
host_qt_version() {
  local version
  version=$(dpkg-query -W -f='${Status} ${Version}' qt6-base-dev-tools 2>/dev/null |
    sed -n 's/^install ok installed //p')
  [ -n "$version" ] ||
    version=$(apt-cache show --no-all-versions qt6-base-dev-tools 2>/dev/null | sed -n 's/^Version: //p')
  version=${version#*:}
  version=${version%%[+~-]*}
  [ -n "$version" ] || { echo "no qt6-base-dev-tools in this machine's apt" >&2; return 1; }
  echo "$version"
}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt_get=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900)

# Installs those of the given host packages that are missing.
install_host_packages() {
  local p missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  "${apt_get[@]}" update -q
  "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

# Source entries for the Debian archive this machine is configured with: every
# binary entry of the release's suites, repeated as a source entry.
enable_source_entries() {
  local list=/etc/apt/sources.list.d/kronthal-deb-src.sources entries
  [ -f "$list" ] && return 0
  entries=$(apt_binary_entries | while read -r uri suite components signed; do
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' "$uri" "$suite" "${components//,/ }"
    [ "$signed" = - ] || printf 'Signed-By: %s\n' "$signed"
    echo
  done)
  [ -n "$entries" ] || { echo "no Debian entry in the apt configuration" >&2; return 1; }
  printf '# Source entries for building Qt from Debian'"'"'s source (tools/qt-source.sh)\n%s\n' \
    "$entries" | "${sudo[@]}" tee "$list" >/dev/null
  # Its progress to standard error: qt_source_dir's output is captured.
  "${apt_get[@]}" update -q >&2
}

# Unpacks Debian's qt6-base source of the given version into the given folder
# once, under a lock so that two builds started together fetch it once, and
# prints the source folder.
qt_source_dir() {
  local version=$1 work_dir=$2 src_dir
  mkdir -p "$work_dir"
  exec 9>"$work_dir/.source-lock"
  flock 9
  src_dir=$(find "$work_dir" -maxdepth 1 -type d -name "qt6-base-$version*" | head -n1)
  if [ -z "$src_dir" ]; then
    enable_source_entries
    (cd "$work_dir" && apt-get source -q qt6-base) >&2
    src_dir=$(find "$work_dir" -maxdepth 1 -type d -name "qt6-base-$version*" | head -n1)
    [ -n "$src_dir" ] || { echo "apt's qt6-base is not Qt $version, the host tools' version" >&2; return 1; }
  fi
  exec 9>&-
  echo "$src_dir"
}

# Configures, builds and installs Qt into the prefix with the given toolchain
# settings, kept in the prefix as TOOLCHAIN_FILE (Qt's own qt.toolchain.cmake
# loads it again for every program built with this Qt), keeps there the
# Debian version of the source (the program's source offer names it,
# packaging/notices/notices.cmake), then marks the prefix complete. Two
# builds of the same Qt started together would compile into one build folder
# at once and break each other's files: the second waits under a lock for
# the first, and then finds the prefix complete.
build_static_qt() { # build_static_qt SOURCE BUILD PREFIX TOOLCHAIN_FILE TOOLCHAIN JOBS FLAG...
  local src=$1 build=$2 prefix=$3 toolchain_file=$3/$4 toolchain=$5 jobs=$6
  shift 6
  mkdir -p "$build"
  exec 8>"$build.lock"
  flock 8
  if [ -f "$prefix/.complete" ]; then exec 8>&-; return 0; fi
  "${sudo[@]}" mkdir -p "$prefix"
  printf '%s\n' "$toolchain" | "${sudo[@]}" tee "$toolchain_file" >/dev/null
  cmake -G Ninja -S "$src" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "$@"
  cmake --build "$build" --parallel "$jobs"
  "${sudo[@]}" cmake --install "$build"
  dpkg-parsechangelog -l "$src/debian/changelog" -S Version |
    "${sudo[@]}" tee "$prefix/qt6-base-source-version" >/dev/null
  "${sudo[@]}" touch "$prefix/.complete"
  exec 8>&-
}
