#!/usr/bin/env bash
# What "scripts/install-deps.sh <purpose...>" would install on a minimal Debian 12 (the
# packages of priority required and important, as debootstrap installs them), simulated
# against this machine's package lists without installing anything: how many packages,
# the download, and the room they take once unpacked.
# Usage: scripts/install-size.sh [purpose...]   (default: build run, as scripts/run.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
purposes=("$@")
[ ${#purposes[@]} -gt 0 ] || purposes=(build run)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/archives/partial"

apt-cache dumpavail >"$tmp/available"
# The minimal system: the packages of those priorities with everything they depend on,
# as apt would install them on an empty system, said installed.
awk '/^Package:/ { p = $2 } /^Priority: (required|important)$/ { print p }' "$tmp/available" |
    sort -u >"$tmp/priority"
: >"$tmp/empty"
apt-get -o Dir::State::status="$tmp/empty" -o Dir::Cache::archives="$tmp/archives" \
    -o Debug::NoLocking=1 -s install --no-install-recommends $(cat "$tmp/priority") 2>/dev/null |
    awk '/^Inst / { print $2 }' | sort -u >"$tmp/minimal"
python3 - "$tmp/available" "$tmp/minimal" "$tmp/status" <<'PY'
import subprocess, sys
wanted = set(open(sys.argv[2]).read().split())
best = {}
for record in open(sys.argv[1], encoding="utf-8", errors="replace").read().split("\n\n"):
    fields = dict(line.split(": ", 1) for line in record.splitlines() if ": " in line and not line.startswith(" "))
    name = fields.get("Package")
    if name not in wanted or fields.get("Architecture") not in ("amd64", "all"):
        continue
    old = best.get(name)
    if old is None or subprocess.run(["dpkg", "--compare-versions", fields["Version"], "gt",
                                       old[0]["Version"]]).returncode == 0:
        best[name] = (fields, record)
with open(sys.argv[3], "w", encoding="utf-8") as out:
    for fields, record in best.values():
        lines = [l for l in record.splitlines() if not l.startswith(("Filename:", "Size:", "MD5sum:", "SHA256:", "Description-md5:"))]
        lines.insert(1, "Status: install ok installed")
        out.write("\n".join(lines) + "\n\n")
PY

# The packages and options that install-deps.sh gives apt for these purposes.
# shellcheck source=/dev/null
lean=() full=()
eval "$(sed -n '/^build=(/,/^)/p;/^run=(/,/^)/p;/^test=(/,/^)/p;/^package=(/,/^)/p;/^sanitize=(/,/^)/p' "$root/scripts/install-deps.sh")"
for purpose in "${purposes[@]}"; do
    declare -n list="$purpose"
    if [ "$purpose" = build ] || [ "$purpose" = run ]; then lean+=("${list[@]}"); else full+=("${list[@]}"); fi
    unset -n list
done
apt=(apt-get -o Dir::State::status="$tmp/status" -o Dir::Cache::archives="$tmp/archives" -o Debug::NoLocking=1 -y)
{
    [ ${#lean[@]} -eq 0 ] || "${apt[@]}" --print-uris install --no-install-recommends "${lean[@]}"
    [ ${#full[@]} -eq 0 ] || "${apt[@]}" --print-uris install "${full[@]}"
} | awk -F"'" '/^'"'"'/ { split($3, f, " "); name[f[1]] = f[2] } END { for (n in name) { s += name[n]; c++ } printf "%d packages, %.0f MB to download\n", c, s / 1e6 }'
{
    [ ${#lean[@]} -eq 0 ] || "${apt[@]}" -s install --no-install-recommends "${lean[@]}"
    [ ${#full[@]} -eq 0 ] || "${apt[@]}" -s install "${full[@]}"
} | awk '/^Inst / { print $2 }' | sort -u >"$tmp/new"
python3 - "$tmp/available" "$tmp/new" <<'PY'
import sys
new = set(open(sys.argv[2]).read().split())
size = {}
for record in open(sys.argv[1], encoding="utf-8", errors="replace").read().split("\n\n"):
    fields = dict(line.split(": ", 1) for line in record.splitlines() if ": " in line and not line.startswith(" "))
    name = fields.get("Package")
    if name in new and fields.get("Architecture") in ("amd64", "all"):
        size[name] = max(size.get(name, 0), int(fields.get("Installed-Size", 0)))
print(f"{len(new)} packages installed, {sum(size.values()) * 1024 / 1e6:.0f} MB on disk once unpacked")
PY
