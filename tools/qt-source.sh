# shellcheck shell=bash
# Sourced by the scripts that build a static Qt from Debian's own qt6-base
# source (tools/build-windows-qt.sh, tools/build-linux-qt.sh): apt as root,
# the host packages they need, source entries for the archive this machine's
# apt is configured with, and the unpacked source.
# shellcheck source=tools/apt-archive.sh
. "$(dirname "${BASH_SOURCE[0]}")/apt-archive.sh"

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
  "${apt_get[@]}" update -q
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
