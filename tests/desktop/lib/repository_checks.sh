# shellcheck shell=bash
# shellcheck disable=SC2034  # build, built and package: the sourcing check's
# What the checks of the signed repositories (apt_repository_check.sh,
# rpm_repository_check.sh) share: throw-away OpenPGP signing keys, each in a
# GnuPG home of its own below the check's workdir, standing for the
# distributor's key or for somebody else's; a signature checked with a
# keyring; the .sha256 files beside packages; their arguments; and the APT
# repository added to a Debian root and published there (also for
# debian13_check.sh, which installs the program from the build's).

# Reads a check's arguments into build (signed or unsigned: what the build's
# repository is to be), built (that repository) and package; a wrong call
# ends the check with status 2.
repository_check_arguments() { # repository_check_arguments deb|rpm ARGUMENT...
  local kind=$1
  shift
  if [ $# -ne 3 ] || { [ "$1" != --signed ] && [ "$1" != --unsigned ]; }; then
    echo "usage: $0 --signed|--unsigned REPOSITORY PACKAGE.$kind" >&2
    exit 2
  fi
  build=${1#--}
  built=$(realpath "$2")
  package=$(realpath "$3")
}

# Makes a key; prints its fingerprint.
throwaway_key() { # throwaway_key GNUPGHOME NAME
  install -d -m 700 "$1"
  gpg --homedir "$1" --batch --passphrase '' \
    --quick-gen-key "$2 <throw-away@kronthal.invalid>" rsa3072 sign 2d >/dev/null 2>&1
  gpg --homedir "$1" --batch --trust-model always --with-colons --list-secret-keys |
    awk -F: '$1 == "fpr" { print $10; exit }'
}

# Ends the agents that gpg started for the homes below the folder.
end_key_agents() { # end_key_agents FOLDER
  local home
  for home in "$1"/*/; do
    if [ -e "$home/pubring.kbx" ]; then
      gpgconf --homedir "$home" --kill gpg-agent 2>/dev/null || true
    fi
  done
}

# A signature that the keyring's keys make good: verifies KEYRING SIGNATURE [FILE]
verifies() { gpgv --keyring "$1" "${@:2}" >/dev/null 2>&1; }

# Every .sha256 in the folder holds for the file it names.
hashes_hold() { (cd "$1" && sha256sum --quiet -c ./*.sha256); }

# What an entry of an APT repository names: entry_field FILE FIELD.
entry_field() { awk -v field="$2:" '$1 == field { print $2 }' "$1"; }

# Adds the APT repository to a root as the administrator's document says:
# the keyring where the entry names it (a signed repository's), then the
# entry. An entry whose address is no folder (file://) is given the root's
# /srv/kronthal/apt instead, for publish_apt_repository.
add_apt_repository() { # add_apt_repository ROOT REPOSITORY
  local keyring entry=$1/etc/apt/sources.list.d/kronthal.sources
  keyring=$(entry_field "$2/kronthal.sources" Signed-By)
  [ -z "$keyring" ] || install -D -m 644 "$2/kronthal.gpg" "$1$keyring"
  install -m 644 "$2/kronthal.sources" "$entry"
  case $(entry_field "$entry" URIs) in
    file:///*) ;;
    *) sed -i 's|^URIs: .*|URIs: file:///srv/kronthal/apt|' "$entry" ;;
  esac
}

# Publishes the repository where the root's entry points, in place of the
# one there before.
publish_apt_repository() { # publish_apt_repository ROOT REPOSITORY
  local folder
  folder=$1$(entry_field "$1/etc/apt/sources.list.d/kronthal.sources" URIs)
  folder=${folder/file:\/\//}
  rm -rf "$folder"
  mkdir -p "$(dirname "$folder")"
  cp -a "$2" "$folder"
}
