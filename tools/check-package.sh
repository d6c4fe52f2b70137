#!/usr/bin/env bash
# Builds the Debian package and the RPM and checks them as a distribution's
# packager would, then takes the Debian package through a round trip:
#  1. lintian on the .deb: no error and no warning (info and pedantic tags are
#     shown), and the program built hardened: stack protector, read-only
#     relocations bound at load, no .comment section;
#  2. rpmlint on the RPM: no error; the RPM owns no directory but its own, and
#     installed into a scratch root it holds the same files as the .deb;
#  3. the .deb installed with apt, the guides in place as built and the menu
#     entry's action opening the teacher's, the program started from its menu
#     entry's Exec line under a private X server, the main window seen, the
#     package removed and none of its files left behind.
# With the linux-static preset (tools/check-package.sh linux-static, after
# that preset's build) it checks the self-contained program's packages the
# same way, and that they need no Qt and no font package, only the system
# libraries every X11 desktop has.
# Needs root (or sudo) for the installs.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
entry=/usr/share/applications/org.kronthal.Kronthal.desktop
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target package
deb=$(ls -t "build/$preset"/kronthal_*.deb | head -n 1)
rpm=$(ls -t "build/$preset"/kronthal-*.rpm | head -n 1)

for package in "$deb" "$rpm"; do
  (cd "$(dirname "$package")" && sha256sum --quiet -c "$(basename "$package").sha256") \
    || fail "the .sha256 beside $package does not hold"
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/check-package.XXXXXX")
trap '"${sudo[@]}" rm -rf "$scratch"' EXIT

# 1. The Debian package.
echo "== lintian $deb"
lintian --display-info --pedantic --fail-on error,warning "$deb" | tee "$scratch/lintian.log"
# The tag itself, not an override that names it (Debian 13's lintian no longer
# reports what Debian 12's needs overridden, and says the override is unused).
! grep -E '^[A-Z]: [^ ]+: (hardening-|binary-has-unneeded-section)' "$scratch/lintian.log" \
  || fail "the program is not built hardened"
dpkg-deb -x "$deb" "$scratch/deb"
binary="$scratch/deb/usr/bin/kronthal"
readelf -lW "$binary" | grep GNU_RELRO >/dev/null || fail "no read-only relocations"
readelf -dW "$binary" | grep 'FLAGS.*BIND_NOW' >/dev/null || fail "relocations not bound at load"
readelf -sW --dyn-syms "$binary" | grep __stack_chk_fail >/dev/null || fail "no stack protector"
echo "lintian is clean and the program is hardened"

# 2. The RPM.
echo "== rpmlint $rpm"
rpmlint -c tools/rpmlint.toml "$rpm" || fail "rpmlint found errors"
owned_dirs=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | awk '/^d/ {print $2}')
[ "$owned_dirs" = "$(printf '%s\n' /usr/share/doc/kronthal /usr/share/doc/kronthal/notices)" ] \
  || fail "the RPM owns directories that are not its own: $(echo "$owned_dirs" | tr '\n' ' ')"
"${sudo[@]}" rpm --root "$scratch/rpm" --nodeps -i "$rpm"
"${sudo[@]}" rpm --root "$scratch/rpm" -V --nodeps kronthal || fail "the RPM's files differ from its list"
files_of() { (cd "$1" && find usr \( -type f -o -type l \) -not -path 'usr/lib/.build-id/*' | sort); }
diff <(files_of "$scratch/deb") <(files_of "$scratch/rpm") \
  || fail "the RPM and the .deb install different files"
echo "rpmlint reports no error, and the RPM installs the .deb's $(files_of "$scratch/deb" | wc -l) files"

# The self-contained packages' dependencies: the system libraries alone.
if [ "$preset" = linux-static ]; then
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  base_packages='^(libc6|libx11-6|libx11-xcb1|libxcb[-a-z0-9]*|libxkbcommon0|libxkbcommon-x11-0|libsm6|libice6|libfontconfig1|libfreetype6|libdbus-1-3)$'
  others=$(tr ',|' '\n' <<<"$depends" | awk '{ print $1 }' | grep -Ev "$base_packages" || true)
  [ -z "$others" ] || fail "the .deb depends on more than the system libraries: $others"
  requires=$(rpm -qp --requires "$rpm")
  echo "Requires: $(paste -sd ' ' <<<"$requires")"
  base_sonames='^(ld-linux-x86-64\.so\.2|lib(c|m)\.so\.6|libdl\.so\.2|libpthread\.so\.0|librt\.so\.1|libX11(-xcb)?\.so\.[0-9]+|libxcb[-a-z0-9]*\.so\.[0-9]+|libxkbcommon(-x11)?\.so\.0|libSM\.so\.6|libICE\.so\.6|libfontconfig\.so\.1|libfreetype\.so\.6|libdbus-1\.so\.3)(\(.*\))?(\(64bit\))?$'
  others=$(grep -Ev "$base_sonames|^rpmlib\(|^rtld\(GNU_HASH\)$" <<<"$requires" || true)
  [ -z "$others" ] || fail "the RPM requires more than the system libraries: $others"
  echo "both packages depend on the system libraries alone"
fi

# 3. The .deb round trip.
"${sudo[@]}" apt-get install -y -q -o DPkg::Lock::Timeout=600 "./$deb"
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Exec=//p' "$entry")
installed=$(dpkg-query -L kronthal)

# The guides, as the build made them, and the menu entry's action that opens
# the teacher's (which of the desktop's browsers opens it is the desktop's).
guide_line=$(sed -n '/^\[Desktop Action teacher-guide\]/,/^\[/ s/^Exec=//p' "$entry")
for guide in teacher-guide.html administrator-guide.html; do
  cmp -s "/usr/share/doc/kronthal/$guide" "build/$preset/guides/$guide" \
    || fail "the package does not hold the guide $guide as built"
done
[ "$guide_line" = "xdg-open /usr/share/doc/kronthal/teacher-guide.html" ] \
  || fail "the menu entry's action does not open the teacher's guide: $guide_line"
echo "the package holds both guides, and its menu entry's action opens the teacher's ($guide_line)"

# From the menu entry's Exec line, in a clean environment on a private display:
# the main window must show (found by its class, since xdotool matches names
# outside ASCII badly, then its title compared).
tests/desktop/lib/run_with_display.sh bash -c '
  # shellcheck disable=SC2086  # the Exec line is split into words, as a desktop does
  env -i DISPLAY="$DISPLAY" PATH=/usr/bin:/bin HOME="$HOME" $1 &
  program=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --class kronthal | head -n 1) || true
  name=$(xdotool getwindowname "$window" 2>/dev/null || true)
  kill "$program"
  source tests/desktop/lib/window_titles.sh
  [ "$name" = "$MAIN_TITLE" ] || { echo "FAIL: the main window did not appear" >&2; exit 1; }
' check-package "$exec_line"
echo "the main window appeared from the menu entry's Exec line ($exec_line)"

"${sudo[@]}" apt-get remove -y -q -o DPkg::Lock::Timeout=600 kronthal
if dpkg-query -W kronthal 2>/dev/null | grep -q .; then
  dpkg-query -W -f='${Status}\n' kronthal | grep -q 'not-installed\|deinstall' || fail "still installed"
fi
while IFS= read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || fail "left behind: $path"
done <<<"$installed"
[ ! -e /usr/share/doc/kronthal ] || fail "left behind: /usr/share/doc/kronthal"
echo "the package installed, started and was removed cleanly"
