#!/usr/bin/env bash
# What the Orca screen reader says during a short review: starts, under its own session
# bus, Xvfb, Orca with its debug log and the built program, answers a picture twice
# wrongly then rightly, then a vocabulary word wrongly then rightly, and prints every
# "SPEECH OUTPUT" line of Orca's log. Orca is not needed by the tests; install it with
#   apt-get install --no-install-recommends orca
# Usage: scripts/orca-speech.sh [program]   (default: build/src/mirabanto)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=$(readlink -f "${1:-$root/build/src/mirabanto}")
command -v orca >/dev/null || { echo "orca-speech: Orca is not installed" >&2; exit 1; }
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${ORCA_SPEECH_SESSION:-}" ]; then
    exec env ORCA_SPEECH_SESSION=1 dbus-run-session -- "$0" "$program" 2> >(grep -v "dbus-daemon\|SpiRegistry" >&2)
fi
source "$root/tests/e2e/lib.sh"
start_xvfb 1280x1024 || fail "Xvfb did not start"
export HOME="$work/home"
mkdir -p "$HOME" "$work/dir/kana/Test" "$work/dir/vocabulaire"
cp "$root/demo/kana/Hiragana/a.png" "$work/dir/kana/Test/a.png"
printf '[Mots]\r\na.png=0\r\n[General]\r\nScore=0\r\nNombre=1\r\n' >"$work/dir/kana/Test/infos.ini"
printf '[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nchat*neko=0\r\n' >"$work/dir/vocabulaire/Test.ini"

orca --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
orca_pid=$!
trap 'kill "$orca_pid" 2>/dev/null || true; end_session' EXIT
# Orca writes its log in blocks: wait for it to settle rather than for a line.
sleep 8
kill -0 "$orca_pid" 2>/dev/null || fail "Orca did not start: $(tail -5 "$work/orca.out")"

start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Orca handles each event in turn: give it time to speak before the next key.
answer() {
    xdotool type "$1"
    xdotool key Return
    sleep 2
}
open_review() {
    click "$main" "$1" $((48 + 8))
    click "$main" "$2" $((16 + 424 + 12))
    poll 100 count_titled Mirabanto 2 || fail "the review window did not map"
    review=$(windows_titled Mirabanto | grep -vx "$main")
    xdotool windowfocus --sync "$review"
    sleep 2
}
open_review 60 $((32 + 184 + 64))
answer z
answer z
answer a
click "$review" $((32 + 184 + 64)) $((12 + 192 + 12)) # Arrêter
sleep 1
open_review $((384 + 60)) $((384 + 184 + 64))
answer inu
answer neko
sleep 2
kill "$orca_pid"
wait "$orca_pid" 2>/dev/null || true
grep -o "SPEECH OUTPUT: .*" "$work/orca.log" | sed 's/ *{.*$//'
