#!/usr/bin/env bash
# What the Orca screen reader says: starts, under its own session bus, Xvfb, a silent
# speech server, Orca with its debug log and the built program; chooses sets and lists
# with the arrows, opens the message box and "Nouvelle liste", deletes a list, goes through
# the menu bar, an item's menu and the words window's "Réviser" menu, answers a
# picture twice wrongly then rightly, then a vocabulary word wrongly then rightly, and
# prints every "SPEECH OUTPUT" line of Orca's log, with a "===" line before each step. Orca is not needed by the tests; install it with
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
mkdir -p "$HOME" "$work/dir/kana/Test" "$work/dir/kana/Zeta" "$work/dir/vocabulaire"
cp "$root/demo/kana/Hiragana/a.png" "$work/dir/kana/Test/a.png"
printf '[Mots]\r\na.png=0\r\n[General]\r\nScore=0\r\nNombre=1\r\n' >"$work/dir/kana/Test/infos.ini"
printf '[Mots]\r\nu.png=5\r\n[General]\r\nScore=5\r\nNombre=1\r\n' >"$work/dir/kana/Zeta/infos.ini"
printf '[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nchat*neko=0\r\n' >"$work/dir/vocabulaire/Test.ini"
printf '[General]\r\nNombre=0\r\nScore=0\r\n' >"$work/dir/vocabulaire/Vide.ini"

# A speech server of our own that speaks nowhere: with no sound device, the usual one
# blocks, and Orca, waiting on it, gives up and kills itself.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$work/speechd/modules"
printf '%s\n' 'AddModule "silent" "sd_generic" "silent.conf"' 'DefaultModule silent' \
    'AudioOutputMethod "alsa"' 'AudioALSADevice "null"' >"$work/speechd/speechd.conf"
printf '%s\n' 'GenericExecuteSynth "true"' 'AddVoice "en" "MALE1" "x"' 'AddVoice "fr" "MALE1" "x"' \
    >"$work/speechd/modules/silent.conf"
speech-dispatcher -d -t 0 -C "$work/speechd" >"$work/speechd.out" 2>&1
poll 300 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || fail "the speech server did not start"

# Orca, with its log written line by line: it ends by killing itself, which loses a
# buffered log.
/usr/bin/python3 - --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 <<'PY' &
import builtins, sys
plain_open = builtins.open
def line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if "w" in mode and "b" not in mode and buffering == -1:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)
builtins.open = line_buffered
sys.argv[0] = "orca"
exec(compile(plain_open("/usr/bin/orca").read(), "/usr/bin/orca", "exec"))
PY
orca_pid=$!
trap 'kill "$orca_pid" 2>/dev/null || true; kill "$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)" 2>/dev/null || true; end_session' EXIT
poll 300 grep -q "ORCA: Launching" "$work/orca.log" || fail "Orca did not start: $(tail -5 "$work/orca.out")"
sleep 3
kill -0 "$orca_pid" 2>/dev/null || fail "Orca did not start: $(tail -5 "$work/orca.out")"

start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Each step is marked in the log with the time, as Orca's lines are.
mark() { echo "$(date +%H:%M:%S.%N | cut -c1-15) - SPEECH OUTPUT: '=== $1'" >>"$work/marks"; }
# Orca handles each event in turn: give it time to speak before the next key.
key() {
    xdotool key "$1"
    sleep 2
}
# Alt held down around the letter, with time between: Orca sees each key before the
# program, and a quick Alt+letter reached it as the letter alone.
alt_key() {
    xdotool keydown alt
    sleep 0.5
    xdotool key "$1"
    sleep 0.5
    xdotool keyup alt
    sleep 2
}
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
sleep 2
mark "arrows in the sets, nothing selected at first"
click "$main" 60 248
sleep 2
key Down
key Down
key Up
mark "Réviser with no list selected"
click "$main" $((368 + 184 + 64)) $((16 + 424 + 12))
sleep 3
key Return
mark "arrows in the lists"
click "$main" $((368 + 16 + 44)) 248
sleep 2
key Down
key Down
mark "Supprimer liste (Vide)"
click "$main" $((368 + 16 + 64)) $((16 + 360 + 12))
sleep 3
mark "Nouvelle liste, then zz"
click "$main" $((368 + 184 + 64)) $((16 + 392 + 12))
sleep 3
xdotool type zz
key Return
mark "menu bar: Alt+R on the set Test, down through its entries"
click "$main" 60 $((48 + 8))
sleep 2
alt_key r
for _ in 1 2 3 4 5 6 7 8; do key Down; done
key Escape
key Escape
mark "the item's menu: Shift+F10 on the set Test"
key shift+F10
for _ in 1 2 3 4 5 6; do key Down; done
key Escape
mark "the words window's Réviser menu (Alt+V)"
key Return
sleep 2
alt_key v
for _ in 1 2 3 4; do key Down; done
key Escape
key Escape
sleep 1
mark "picture review"
open_review 60 $((32 + 184 + 64))
answer z
answer z
answer a
click "$review" $((32 + 184 + 64)) $((12 + 192 + 12)) # Arrêter
sleep 1
mark "vocabulary review"
open_review $((384 + 60)) $((384 + 184 + 64))
answer inu
answer neko
sleep 2
kill "$orca_pid" 2>/dev/null || true
wait "$orca_pid" 2>/dev/null || true
cat "$work/orca.log" "$work/marks" | grep "^[0-9:.]* - SPEECH OUTPUT" | sort | grep -o "SPEECH OUTPUT: .*" |
    sed 's/ *{.*$//'
