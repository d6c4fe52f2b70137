#!/usr/bin/env bash
# Makes the repositories a school's administrator adds once, from the
# program's packages: an APT repository (one suite, "stable", for Debian 10 to
# 13 and Astra Linux 1.7 and 1.8) and an RPM repository for dnf (RED OS and
# its kin), each with the entry to copy onto a computer, and a .sha256 beside
# every package in them:
#
#   packaging/linux/repositories.sh --output DIR --url URL [--gnupg-home DIR --key ID] PACKAGE...
#
# PACKAGE: .deb files for the APT repository, .rpm files for the RPM one (a
# repository is made for each kind given). DIR is made anew: DIR/apt and
# DIR/rpm, to be published at URL/apt and URL/rpm. With a GnuPG home and a
# key id (the distributor's, never kept in the project) the APT repository's
# Release is signed (InRelease, Release.gpg), each RPM with rpmsign and the
# RPM repository's repomd.xml (repomd.xml.asc), and the public key ships
# beside them; without one both repositories are unsigned, and their entries
# and this script's output say so.
set -euo pipefail

usage() {
  echo "usage: $0 --output DIR --url URL [--gnupg-home DIR --key ID] PACKAGE..." >&2
  exit 2
}
output='' url='' gnupg_home='' key=''
while [ $# -gt 0 ]; do
  case $1 in
    --output | --url | --gnupg-home | --key) [ $# -ge 2 ] || usage ;;
    --*) usage ;;
    *) break ;;
  esac
  case $1 in
    --output) output=$2 ;;
    --url) url=${2%/} ;;
    --gnupg-home) gnupg_home=$2 ;;
    --key) key=$2 ;;
  esac
  shift 2
done
{ [ -n "$output" ] && [ -n "$url" ] && [ $# -gt 0 ]; } || usage
if { [ -n "$key" ] && [ -z "$gnupg_home" ]; } || { [ -z "$key" ] && [ -n "$gnupg_home" ]; }; then
  echo "$0: a signing key needs both --gnupg-home and --key" >&2
  exit 2
fi
debs=() rpms=()
for package in "$@"; do
  if [ ! -f "$package" ]; then
    echo "$0: no package $package: make the packages first (the package step or target)" >&2
    exit 1
  fi
  case $package in
    *.deb) debs+=("$(realpath "$package")") ;;
    *.rpm) rpms+=("$(realpath "$package")") ;;
    *) echo "$0: neither a .deb nor an .rpm: $package" >&2; exit 2 ;;
  esac
done

suite=stable
component=main
signing=UNSIGNED
[ -z "$key" ] || signing="signed with $key"
keyring=/etc/apt/keyrings/kronthal.gpg
rpm_key=/etc/pki/rpm-gpg/RPM-GPG-KEY-kronthal

gpg_sign() { # gpg_sign GPG-OPTION... : with the distributor's key, never asking
  gpg --homedir "$gnupg_home" --batch --yes --no-tty --local-user "$key" --digest-algo SHA256 "$@"
}
# "HASH  NAME" beside the file, as `sha256sum -c` reads it in that folder.
write_sha256() {
  (cd "$(dirname "$1")" && sha256sum "$(basename "$1")" >"$(basename "$1").sha256")
}
# The comment that opens an entry file.
entry_comment() {
  if [ -n "$key" ]; then
    echo "# Кронталь, signed with the key $(gpg --homedir "$gnupg_home" --batch --trust-model always \
      --with-colons --fingerprint "$key" | awk -F: '$1 == "fpr" { print $10; exit }')"
  else
    echo "# Кронталь, UNSIGNED: built without the distributor's key, to be tried out only"
  fi
}

rm -rf "$output"
mkdir -p "$output"

if [ ${#debs[@]} -gt 0 ]; then
  apt=$output/apt
  pool=$apt/pool/$component/k/kronthal
  index=$apt/dists/$suite/$component/binary-amd64
  mkdir -p "$pool" "$index"
  for deb in "${debs[@]}"; do
    cp "$deb" "$pool/"
    write_sha256 "$pool/$(basename "$deb")"
  done
  (cd "$apt" && apt-ftparchive packages pool) >"$index/Packages"
  gzip -9nk "$index/Packages"
  release=(
    -o APT::FTPArchive::Release::Origin=Kronthal -o APT::FTPArchive::Release::Label=Kronthal
    -o "APT::FTPArchive::Release::Suite=$suite" -o "APT::FTPArchive::Release::Codename=$suite"
    -o APT::FTPArchive::Release::Architectures=amd64
    -o "APT::FTPArchive::Release::Components=$component"
    -o "APT::FTPArchive::Release::Description=Кронталь for Debian 10-13 and Astra Linux 1.7, 1.8"
  )
  # Written aside first: the Release lists the files of its folder.
  apt-ftparchive "${release[@]}" release "$apt/dists/$suite" >"$output/Release"
  mv "$output/Release" "$apt/dists/$suite/Release"
  if [ -n "$key" ]; then
    gpg_sign --clearsign -o "$apt/dists/$suite/InRelease" "$apt/dists/$suite/Release"
    gpg_sign --armor --detach-sign -o "$apt/dists/$suite/Release.gpg" "$apt/dists/$suite/Release"
    gpg --homedir "$gnupg_home" --batch --export "$key" >"$apt/kronthal.gpg"
    options="signed-by=$keyring"
    trust="Signed-By: $keyring"
  else
    options="trusted=yes"
    trust="Trusted: yes"
  fi
  {
    entry_comment
    printf 'Types: deb\nURIs: %s/apt\nSuites: %s\nComponents: %s\nArchitectures: amd64\n%s\n' \
      "$url" "$suite" "$component" "$trust"
  } >"$apt/kronthal.sources"
  {
    entry_comment
    echo "deb [arch=amd64 $options] $url/apt $suite $component"
  } >"$apt/kronthal.list"
  echo "APT repository: $apt (${#debs[@]} package(s), $signing)"
fi

if [ ${#rpms[@]} -gt 0 ]; then
  rpm=$output/rpm
  mkdir -p "$rpm"
  for package in "${rpms[@]}"; do
    cp "$package" "$rpm/"
    if [ -n "$key" ]; then
      # The header signed with the key (it holds the payload's digest), as
      # `rpm -K` checks it. Debian 12's rpm calls gpg2, which its gnupg no
      # longer installs; without a GPG_TTY rpmsign warns that it has no
      # terminal, which gpg in batch mode never asks anything on.
      GPG_TTY=${GPG_TTY:-/dev/null} rpmsign --define "__gpg $(command -v gpg)" \
        --define "_gpg_path $gnupg_home" --define "_gpg_name $key" --define "_gpg_digest_algo sha256" \
        --define "_gpg_sign_cmd_extra_args --batch --no-tty" --addsign "$rpm/$(basename "$package")" >/dev/null
    fi
    write_sha256 "$rpm/$(basename "$package")"
  done
  # gzip'd metadata, which the oldest dnf of the systems reads too.
  createrepo_c --quiet --general-compress-type=gz "$rpm"
  if [ -n "$key" ]; then
    gpg_sign --armor --detach-sign -o "$rpm/repodata/repomd.xml.asc" "$rpm/repodata/repomd.xml"
    gpg --homedir "$gnupg_home" --batch --armor --export "$key" >"$rpm/RPM-GPG-KEY-kronthal"
    checks="gpgcheck=1\nrepo_gpgcheck=1\ngpgkey=file://$rpm_key"
  else
    checks="gpgcheck=0\nrepo_gpgcheck=0"
  fi
  {
    entry_comment
    printf '[kronthal]\nname=Кронталь\nbaseurl=%s/rpm\nenabled=1\n' "$url"
    printf '%b\n' "$checks"
  } >"$rpm/kronthal.repo"
  echo "RPM repository: $rpm (${#rpms[@]} package(s), $signing)"
fi
