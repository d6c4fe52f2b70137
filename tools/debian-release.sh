# The Debian release this machine runs, and what differs between the releases
# the project builds on; sourced by the install script and the Qt builders.
#
#   debian_release   bookworm (Debian 12), trixie (Debian 13) or sid
#                    (unstable), read from /etc/os-release
#   debian_clang     the clang of that release (the self-contained program's
#                    compiler); its lld has the same version
#
# On another system debian_release is empty, and debian_supported says which
# releases are known.
debian_supported='Debian 12 (bookworm) and Debian 13 (trixie), and Debian unstable (sid) with --build'
debian_release=''
debian_clang=''
if [ -r /etc/os-release ]; then
  # Unstable and testing both name the next release (and testing has no
  # VERSION_ID either); only unstable says "sid" in its pretty name.
  debian_release=$(. /etc/os-release
    case "${ID-}:${VERSION_CODENAME-}:${PRETTY_NAME-}" in
      debian:bookworm:*) echo bookworm ;;
      debian:trixie:*) echo trixie ;;
      debian:*:*sid*) echo sid ;;
    esac)
fi
case $debian_release in
  bookworm) debian_clang=clang-14 ;;
  trixie) debian_clang=clang-19 ;;
  sid) debian_clang=clang ;;
esac
