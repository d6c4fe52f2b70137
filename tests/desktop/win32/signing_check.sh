#!/usr/bin/env bash
# The optional signing of the Windows files (packaging/win32/sign-windows-file.cmake,
# which the build runs when it is given a certificate):
#
#   tests/desktop/win32/signing_check.sh --signed|--unsigned FILE...
#
# FILE: the built kronthal.exe, installer and MSI package. Checked: each is
# signed or not as the build was configured (--signed: with a certificate;
# --unsigned: without, where nothing may be signed), the program inside the MSI
# too (the program is signed before it is packed); a copy of each, signed by
# the build's step with a throw-away certificate made here with openssl (once
# as PKCS#12 with a password, once as a PEM pair), passes `osslsigncode
# verify` with the throw-away CA; a signed package still reads; a signing that
# fails leaves the file as it was; the .sha256 beside each installer is the
# signed file's. Exit status: 0 all hold, 1 a check failed,
# 2 a wrong call, 77 without osslsigncode, openssl or msitools.
set -euo pipefail

if [ $# -lt 2 ] || { [ "$1" != --signed ] && [ "$1" != --unsigned ]; }; then
  echo "usage: $0 --signed|--unsigned FILE..." >&2
  exit 2
fi
build=${1#--}
shift
here=$(cd "$(dirname "$0")" && pwd)
sign_script=$here/../../../packaging/win32/sign-windows-file.cmake
for tool in osslsigncode openssl msiextract msiinfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "skip: $tool is not installed (bash tools/install-deps.sh)"
    exit 77
  fi
done

workdir=$(mktemp -d "${TMPDIR:-/tmp}/signing-check.XXXXXX")
wm=signing
# shellcheck source=tests/desktop/lib/processes.sh
source "$here/../lib/processes.sh"
# shellcheck source=tests/desktop/lib/check_steps.sh
source "$here/../lib/check_steps.sh"
trap 'rm -rf "$workdir"' EXIT

# How signed a file is: "signed" (with any certificate) or "unsigned".
signature() {
  local report
  report=$(osslsigncode verify -in "$1" 2>&1 || true)
  if grep -Eq 'No signature found|has no signature' <<<"$report"; then
    echo unsigned
  else
    echo signed
  fi
}
is() { [ "$(signature "$2")" = "$1" ]; }
trusted() { osslsigncode verify -CAfile "$workdir/ca.pem" -in "$1" >/dev/null 2>&1; }
# A copy of FILE without the signature the build may have given it.
unsigned_copy() {
  if is signed "$1"; then
    osslsigncode remove-signature -in "$1" -out "$2" >/dev/null
  else
    cp "$1" "$2"
  fi
}
sign() { # sign FILE CMAKE_DEFINITION...
  local file=$1
  shift
  cmake -D FILE="$file" "$@" -P "$sign_script" >"$workdir/sign.log" 2>&1
}

# --- The build's own files.
hash_holds() { (cd "$(dirname "$1")" && sha256sum --quiet -c "$(basename "$1").sha256"); }
for file in "$@"; do
  name=$(basename "$file")
  check "$name is $build, as the build was configured" is "$build" "$file"
  if [[ "$name" == *-setup.exe || "$name" == *.msi ]]; then
    check "the .sha256 beside $name holds for it as shipped" hash_holds "$file"
  fi
  if [[ "$name" == *.msi ]]; then
    msiextract -C "$workdir/unpacked" "$file" >/dev/null
    packed=$(find "$workdir/unpacked" -name kronthal.exe)
    check "the program packed in $name is $build too" is "$build" "$packed"
  fi
done

# --- A throw-away CA, and a code-signing certificate from it for a school.
(
  cd "$workdir"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout ca.key -out ca.pem \
    -subj "/CN=Throw-away test CA" -addext basicConstraints=critical,CA:TRUE \
    -addext keyUsage=critical,keyCertSign,cRLSign
  openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr -utf8 \
    -subj "/O=Школа №1/CN=Школа №1"
  printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
    extendedKeyUsage=codeSigning >signer.ext
  openssl x509 -req -days 2 -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial \
    -extfile signer.ext -out signer.pem
  printf 'throw-away\n' >password
  openssl pkcs12 -export -inkey signer.key -in signer.pem -passout file:password -out signer.p12
) >"$workdir/openssl.log" 2>&1 || {
  cat "$workdir/openssl.log"
  fail "the throw-away certificate could not be made"
  exit 1
}

for file in "$@"; do
  name=$(basename "$file")
  copy=$workdir/pkcs12-$name
  unsigned_copy "$file" "$copy"
  check "$name signed with a PKCS#12 file and its password" \
    sign "$copy" -D CERT="$workdir/signer.p12" -D PASSWORD_FILE="$workdir/password"
  check "verified with the throw-away CA" trusted "$copy"
  copy=$workdir/pem-$name
  unsigned_copy "$file" "$copy"
  check "$name signed with a PEM certificate and key" \
    sign "$copy" -D CERT="$workdir/signer.pem" -D KEY="$workdir/signer.key"
  check "verified with the throw-away CA" trusted "$copy"
  if [[ "$name" == *.msi ]]; then
    check "the signed $name still reads: \"Кронталь\"" \
      bash -c "LC_ALL=C msiinfo export '$copy' Property | grep -q \$'^ProductName\\tКронталь'"
  fi
done

copy=$workdir/wrong-password-$(basename "$1")
cp "$1" "$copy"
check "a signing with the wrong password fails" \
  bash -c "! cmake -D FILE='$copy' -D CERT='$workdir/signer.p12' -D PASSWORD_FILE=/dev/null -P '$sign_script' >/dev/null 2>&1"
check "and leaves the file as it was" cmp -s "$1" "$copy"

finish "of the signing" "the Windows files are signed only when asked, and verifiably"
