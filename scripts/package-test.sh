#!/usr/bin/env bash
# Package test: builds the Debian package as the README says (scripts/build-deb.sh, in a
# build folder of its own, without the tests), then
#  - lintian must report nothing at all, informational and pedantic tags included,
#    apart from the tags listed in "explained" below, each with its reason;
#  - the installed AppStream metadata must pass "appstreamcli validate" and the desktop
#    entry "desktop-file-validate";
#  - the control fields: the description is one synopsis line and a body of
#    indented lines, the hardening flags reached the program and its modules, the
#    libraries only the modules link are still depended on.
# Usage: scripts/package-test.sh [build folder]   (default: build-deb)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-deb}"
"$root/scripts/install-deps.sh" build package

# Tags that may remain, one per line, each with why. None remains today.
explained=(
)

fail() { echo "package-test: FAIL: $*" >&2; exit 1; }

started=$(date +%s)
deb=$("$root/scripts/build-deb.sh" "$build" | tail -1)
echo "package-test: built $(basename "$deb") in $(($(date +%s) - started)) s"

# lintian refuses nothing as root but says so on stderr; that line is no finding.
# It exits with 1 when it finds errors (the loop below reports them), above 1 when it
# cannot check at all.
status=0
report=$(lintian --display-info --pedantic --display-experimental "$deb" 2> >(grep -v "running with root" >&2)) ||
    status=$?
[ "$status" -le 1 ] || fail "lintian could not check the package (exit status $status)"
echo "package-test: lintian --display-info --pedantic --display-experimental:"
echo "${report:-  (no tags)}"
while IFS= read -r line; do
    [ -z "$line" ] && continue
    tag=$(echo "$line" | awk '{print $3}')
    known=no
    for allowed in "${explained[@]}"; do [ "$tag" = "$allowed" ] && known=yes; done
    [ "$known" = yes ] || fail "lintian: $line"
done <<<"$report"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net --pedantic "$unpacked"/usr/share/metainfo/*.metainfo.xml ||
    fail "appstreamcli validate"
desktop-file-validate "$unpacked"/usr/share/applications/mirabanto.desktop ||
    fail "desktop-file-validate"
echo "package-test: appstreamcli validate and desktop-file-validate passed"

# The description: one synopsis line, then only lines that start with a blank.
description=$(dpkg-deb -f "$deb" Description)
synopsis=$(head -1 <<<"$description")
body=$(tail -n +2 <<<"$description")
[ -n "$synopsis" ] && [ "${synopsis:0:1}" != " " ] || fail "no synopsis"
if grep -qv '^ ' <<<"$body"; then fail "stray line in the description"; fi
grep -qx ' [.]' <<<"$body" || fail "the description has one paragraph only"

# Hardening: bound at start-up, read-only relocations, position-independent, fortified.
program="$unpacked/usr/bin/mirabanto"
headers=$(readelf -dlhW "$program")
grep -q 'BIND_NOW' <<<"$headers" || fail "not linked with -z now"
grep -q 'GNU_RELRO' <<<"$headers" || fail "not linked with -z relro"
grep -q 'Type:.*DYN' <<<"$headers" || fail "not a position-independent executable"
symbols=$(nm -D "$program")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -q '_chk@' <<<"$symbols" || fail "no fortified libc call"

# The modules: in the private folder, hardened like the program, and what they link is
# in the package's dependencies although the program itself does not link it.
for module in progress-chart speech accent; do
    file=$(ls "$unpacked"/usr/lib/*/mirabanto/$module.so 2>/dev/null) || fail "no $module.so"
    headers=$(readelf -dlW "$file")
    grep -q 'BIND_NOW' <<<"$headers" || fail "$module.so not linked with -z now"
    grep -q 'GNU_RELRO' <<<"$headers" || fail "$module.so not linked with -z relro"
done
if readelf -d "$program" | grep -E 'NEEDED.*(Qt6(Charts|OpenGL|TextToSpeech|Multimedia)|libmecab)'; then
    fail "the program links what only its modules need"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6charts6 libqt6texttospeech6 libqt6multimedia6; do
    grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done

echo "package-test: passed in $(($(date +%s) - started)) s"
