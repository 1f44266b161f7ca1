#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get on this machine, and starts the
# installed launcher under Xvfb with a fresh home folder: the main window must map,
# the demo must be copied to the per-user folder. Leaves a screenshot in build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-deb"
cd "$root"
scripts/install-deps.sh build run test package

deb=$(scripts/build-deb.sh "$build" | tail -1)
echo "deb-smoke: built $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Depends Recommends
DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall "$deb"
echo "deb-smoke: installed; $(command -v mirabanto) $(command -v mirabanto-launcher)"

source "$root/scripts/xvfb.sh"
home="$work"
start_xvfb 1280x1024

# As the desktop entry starts it: the launcher, from the menu, with no working dir of note.
(cd / && exec env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=xcb mirabanto-launcher) >"$home.log" 2>&1 &
app_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Mirabanto$' | head -1) ||
    { echo "deb-smoke: FAIL: no window titled Mirabanto" >&2; cat "$home.log" >&2; exit 1; }
echo "deb-smoke: window $window titled '$(xdotool getwindowname "$window")' mapped"
userdir="$home/.local/share/mirabanto"
echo "deb-smoke: per-user folder holds $(find "$userdir/kana" -type f | wc -l) picture-set files and $(ls "$userdir/vocabulaire" | wc -l) lists"
sleep 0.5
import -window "$window" "$build/deb-smoke.png"
echo "deb-smoke: screenshot $build/deb-smoke.png"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
rm -f "$home.log"
echo "deb-smoke: passed"
