# shellcheck shell=bash
# Sourced where the Debian archive that this machine's apt is configured with
# is needed (tools/qt-source.sh, packaging/linux/debian-root.sh): its address is read
# from the apt configuration at run time, never written into the project.

# The binary entries of this machine's apt configuration for its release's
# suites, one a line: URI, suite, components (comma-separated), signing key or "-".
apt_binary_entries() {
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  python3 - "$codename" <<'PY'
import glob, re, sys
codename = sys.argv[1]
def emit(uri, suite, components, signed):
    print(uri, suite, ",".join(components.split()), signed or "-")
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r"\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)", line)
        if m and m.group(3).startswith(codename):
            signed = re.search(r"signed-by=(\S+?)[\s\]]", m.group(1) or "")
            emit(m.group(2), m.group(3), m.group(4).split("#")[0], signed and signed.group(1))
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
        for suite in fields.get("suites", "").split():
            if suite.startswith(codename):
                emit(fields["uris"].split()[0], suite, fields.get("components", "main"), fields.get("signed-by"))
PY
}

# The Debian archive this machine's apt uses for its release itself (not its
# security or updates suites): where an older release is fetched from too.
debian_archive_uri() {
  local codename uri
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  uri=$(apt_binary_entries | awk -v s="$codename" '$2 == s { print $1; exit }')
  [ -n "$uri" ] || { echo "no Debian $codename entry in the apt configuration" >&2; return 1; }
  echo "$uri"
}
